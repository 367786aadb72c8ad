// Damaged input files: a MASTER.CFG with text past an end mark, a data
// file cut off inside its last record; run through the real program.
#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "tests/sort/sort_fixture.h"

namespace sort_test {
namespace {

const auto& kValve = common::kValveLayout;

std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

struct MarkCase {
  const char* keyWord;
  const char* file;
  const common::Layout* layout;
};
void PrintTo(const MarkCase& c, std::ostream* os) {
  *os << c.keyWord;
}

class ConfigWithEndMark : public SortInstallation,
                          public ::testing::WithParamInterface<MarkCase> {};

// A Ctrl-Z at the end of line 10 would make entries 11 to 36 read as
// empty: the sort would work on files in the wrong directory and write
// MASTER.CFG back without its directories, password and options.  The
// run stops at the start instead, with every file as it was.
TEST_P(ConfigWithEndMark, StopsBeforeTouchingAnyFile) {
  const MarkCase& c = GetParam();
  std::string bytes = ConfigText(config);
  const size_t endOfLine10 = [&] {
    size_t at = 0;
    for (int line = 1; line <= 10; ++line) at = bytes.find("\r\n", at) + 2;
    return at - 2;
  }();
  bytes.insert(endOfLine10, "\x1a");
  WriteFile("MASTER.CFG", bytes);
  const std::string records = Bytes(
      {MakeRecord(*c.layout, {{1, "F"}, {2, "B"}}), MakeRecord(*c.layout, {{1, "F"}, {2, "A"}})});
  WriteFile(data(c.file), records);

  EXPECT_EQ(runSort({c.keyWord}), 1);
  EXPECT_EQ(ReadFile("MASTER.CFG"), bytes);
  EXPECT_EQ(ReadFile(data(c.file)), records);
  const std::regex logLine(
      std::string(c.keyWord) +
      "         Error  =  57 At \\d\\d:\\d\\d:\\d\\d On \\d\\d-\\d\\d-\\d{4}\r\n");
  EXPECT_TRUE(std::regex_match(ReadFile("RUXERR.LOG"), logLine)) << ReadFile("RUXERR.LOG");
  EXPECT_EQ(Names("."), (std::vector<std::string>{"DATA", "MASTER.CFG", "RUXERR.LOG"}));
  EXPECT_EQ(Names(kDataDir), std::vector<std::string>{c.file});
}

INSTANTIATE_TEST_SUITE_P(
    Families, ConfigWithEndMark,
    ::testing::Values(MarkCase{"VALVE1", "VALVE.LST", &kValve},
                      MarkCase{"EQUIP2", "EQUIP.LST", &common::kEquipmentLayout},
                      MarkCase{"TASKS1", "TASKS.LST", &common::kScheduledTaskLayout}),
    [](const auto& info) { return std::string(info.param.keyWord); });

// A Ctrl-Z that only ends the file, as DOS editors leave it, is read as
// before and the count is stored.
TEST_F(SortInstallation, ConfigEndedByAMarkIsSortedAsUsual) {
  WriteFile("MASTER.CFG", ConfigText(config) + "\x1a");
  WriteFile(data("VALVE.LST"), Bytes({Valve("F", "B"), Valve("T", ""), Valve("F", "A")}));
  ASSERT_EQ(runSort({"VALVE1"}), 0);
  std::vector<std::string> expected(config.begin() + 1, config.end());
  expected[22] = "2";
  EXPECT_EQ(ReadFile("MASTER.CFG"), CrLf(expected));
}

struct CutCase {
  const char* name;
  const char* status;  // of the last record
  size_t bytesLeft;    // of the last record
  bool kept;
};
void PrintTo(const CutCase& c, std::ostream* os) {
  *os << c.name;
}

class CutDataFile : public SortInstallation, public ::testing::WithParamInterface<CutCase> {};

// A valve file cut off inside its last record: what is left of the record
// is kept as a record (its status says in use), the missing bytes become
// blank fields, as in a free record, and no zero byte gets into the file.
TEST_P(CutDataFile, LastRecordIsPaddedWithBlanks) {
  const CutCase& c = GetParam();
  common::Record last = Valve(c.status, "V-300");
  last.set(14, "last field");
  const std::string whole = last.bytes();
  WriteFile(data("VALVE.LST"),
            Bytes({Valve("F", "V-200"), Valve("F", "V-100")}) + whole.substr(0, c.bytesLeft));
  ASSERT_EQ(runSort({"VALVE1"}), 0);

  const std::string sorted = ReadFile(data("VALVE.LST"));
  EXPECT_EQ(sorted.find('\0'), std::string::npos);
  const auto records = readRecords("VALVE.LST", kValve);
  ASSERT_EQ(records.size(), c.kept ? 3u : 2u);
  ASSERT_EQ(sorted.size(), records.size() * kValve.length);
  EXPECT_EQ(configEntry(23), std::to_string(records.size()));
  if (!c.kept) return;
  std::string padded = whole.substr(0, c.bytesLeft);
  padded.resize(kValve.length, ' ');
  const auto it = std::find_if(records.begin(), records.end(), [&](const common::Record& r) {
    return r.bytes().substr(0, c.bytesLeft) == whole.substr(0, c.bytesLeft) &&
           r.get(2).substr(0, 5) != "V-100" && r.get(2).substr(0, 5) != "V-200";
  });
  ASSERT_NE(it, records.end());
  EXPECT_EQ(it->bytes(), padded);
}

INSTANTIATE_TEST_SUITE_P(Cuts, CutDataFile,
                         ::testing::Values(CutCase{"OnlyTheStatus", "F", 1, true},
                                           CutCase{"InsideTheNumber", "F", 4, true},
                                           CutCase{"InsideTheLastField", "F",
                                                   size_t(kValve.length) - 1, true},
                                           CutCase{"FreeRecord", "T", 4, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sort_test
