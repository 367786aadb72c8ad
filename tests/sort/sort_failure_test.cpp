// Failures of a sort: the data file stays as it was, the work files stay
// for a later look, the error goes to RUXERR.LOG with the key word.
#include <sys/stat.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/sort/sort_fixture.h"

namespace sort_test {
namespace {

const auto& kValve = common::kValveLayout;

class SortFailure : public SortInstallation {
 protected:
  // Live records in reverse order with a free record after each, so the
  // rebuilt file is half the size of the old one.
  std::vector<common::Record> valves(int live) {
    std::vector<common::Record> records;
    for (int n = live; n >= 1; --n) {
      records.push_back(Valve("F", "V-" + std::to_string(100 + n)));
      records.push_back(Valve("T", ""));
    }
    return records;
  }
  static void expectErrorLogged(const std::string& keyWord, int number) {
    const std::regex line(keyWord + "         Error  = " + (number < 0 ? "" : " ") +
                          std::to_string(number) +
                          " At \\d\\d:\\d\\d:\\d\\d On \\d\\d-\\d\\d-\\d{4}\r\n");
    EXPECT_TRUE(std::regex_match(ReadFile("RUXERR.LOG"), line)) << ReadFile("RUXERR.LOG");
  }
};

// The replacing copy cannot write beside the data file (its directory is
// read-only): every record is still there, in the old order, and the
// sorted records wait in SORT.002.
TEST_F(SortFailure, FailedReplacingCopyKeepsTheDataFileAndWorkFiles) {
  const auto old = valves(3);
  fs::create_directory("LOCKED");
  WriteFile("LOCKED/VALVE.LST", Bytes(old));
  fs::create_symlink("../LOCKED/VALVE.LST", data("VALVE.LST"));
  ASSERT_EQ(chmod("LOCKED", 0555), 0);
  EXPECT_EQ(runSort({"VALVE1"}, {.asUnprivilegedUser = true}), 1);
  EXPECT_EQ(ReadFile("LOCKED/VALVE.LST"), Bytes(old));
  expectErrorLogged("VALVE1", 70);
  EXPECT_TRUE(exists("SORT.000"));
  EXPECT_TRUE(exists("SORT.001"));
  EXPECT_EQ(column("SORT.002", kValve, 2), (std::vector<std::string>{"V-101", "V-102", "V-103"}));
  EXPECT_EQ(configEntry(23), "50");
  chmod("LOCKED", 0755);  // so the directory can be removed
}

// The backup cannot be written whole (a file-size limit between the new
// and the old file's size): nothing is replaced, the old backup stays.
TEST_F(SortFailure, FailedBackupStopsBeforeTheDataFileIsReplaced) {
  config[25] = "1";
  writeConfig();
  const auto old = valves(10);
  writeRecords("VALVE.LST", old);
  WriteFile(data("VALVE.BAK"), "the last backup");
  const long newSize = 10L * kValve.length;
  EXPECT_EQ(runSort({"VALVE1"}, {.fileSizeLimit = newSize + kValve.length}), 1);
  EXPECT_EQ(ReadFile(data("VALVE.LST")), Bytes(old));
  EXPECT_EQ(ReadFile(data("VALVE.BAK")), "the last backup");
  expectErrorLogged("VALVE1", 61);
  EXPECT_EQ(fs::file_size(data("SORT.002")), static_cast<uintmax_t>(newSize));
  EXPECT_EQ(configEntry(23), "50");
}

// A full disk while SORT.002 is written: MASTER.CFG and the data file are
// untouched.
TEST_F(SortFailure, FullDiskWhileRebuildingChangesNothing) {
  const auto old = valves(20);
  writeRecords("VALVE.LST", old);
  const std::string cfg = ReadFile("MASTER.CFG");
  EXPECT_EQ(runSort({"VALVE3"}, {.fileSizeLimit = 5L * kValve.length}), 1);
  EXPECT_EQ(ReadFile(data("VALVE.LST")), Bytes(old));
  EXPECT_EQ(ReadFile("MASTER.CFG"), cfg);
  expectErrorLogged("VALVE3", 61);
}

// The count is stored only once the sorted file is in place; when
// MASTER.CFG cannot be rewritten then (its directory read-only), the old
// count stays, and it covers every record of the sorted file.
TEST_F(SortFailure, ConfigurationThatCannotBeRewrittenKeepsTheOldCount) {
  writeRecords("VALVE.LST", valves(3));
  const std::string cfg = ReadFile("MASTER.CFG");
  WriteFile("USER.LOG", "");
  WriteFile("RUXERR.LOG", "");
  ASSERT_EQ(chmod(".", 0555), 0);
  EXPECT_EQ(runSort({"VALVE1"}, {.asUnprivilegedUser = true}), 1);
  chmod(".", 0755);
  EXPECT_EQ(ReadFile("MASTER.CFG"), cfg);
  EXPECT_EQ(column("VALVE.LST", kValve, 2), (std::vector<std::string>{"V-101", "V-102", "V-103"}));
  expectErrorLogged("VALVE1", 70);
}

TEST_F(SortFailure, MissingConfigurationIsFileNotFound) {
  fs::remove("MASTER.CFG");
  EXPECT_EQ(runSort({"OFFPLAN2"}), 1);
  expectErrorLogged("OFFPLAN2", 53);
  EXPECT_TRUE(fs::is_empty(kDataDir));
}

TEST_F(SortFailure, MissingDataDirectoryIsPathNotFound) {
  config[13] = "NOWHERE\\";
  writeConfig();
  EXPECT_EQ(runSort({"OFFPLAN1"}), 1);
  expectErrorLogged("OFFPLAN1", 76);
  EXPECT_FALSE(fs::exists("NOWHERE"));
}

// The parts, equipment and valve files are opened at the start of every
// run, before the USER.LOG line: a missing directory of any of them stops
// even a sort of another file, which stays as it was.
TEST_F(SortFailure, MissingDirectoryOfAStartFileStopsAnySort) {
  const auto old = valves(3);
  writeRecords("VALVE.LST", old);
  for (int entry : {10, 11, 15}) {
    SCOPED_TRACE(entry);
    config = DefaultConfig();
    config[entry] = "NOWHERE\\";
    writeConfig();
    fs::remove("RUXERR.LOG");
    fs::remove("USER.LOG");
    EXPECT_EQ(runSort({entry == 15 ? "OFFPLAN4" : "VALVE1"}), 1);
    expectErrorLogged(entry == 15 ? "OFFPLAN4" : "VALVE1", 76);
    EXPECT_FALSE(fs::exists("USER.LOG"));
    EXPECT_EQ(ReadFile(data("VALVE.LST")), Bytes(old));
    EXPECT_FALSE(anyWorkFile());
  }
}

}  // namespace
}  // namespace sort_test
