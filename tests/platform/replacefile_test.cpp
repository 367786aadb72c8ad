/*
 * Checks that a file is replaced by way of a hidden temporary, and that the clean-up of left-over
 * temporaries takes only those whose writer was a process of this host that has ended. The
 * temporary's name carries the evidence: target, host, process id and six random characters. The
 * tests fill in the random part of a name made by the library, put such files in a scratch
 * directory, and compare the number removed with what is left. Others cover the cutting of long
 * names and the directory chosen for a target behind a symbolic link.
 */
#include "platform/replacefile.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

// The id of a process that has ended (and been waited for).
long EndedPid() {
  const pid_t pid = fork();
  if (pid == 0) _exit(0);
  // Without the wait the child would remain as a zombie, whose id still counts as an existing
  // process.
  waitpid(pid, nullptr, 0);
  return pid;
}

// Replaces the last six characters of the library's name with `random`. A string of another length
// is allowed and gives a malformed name: "a1B2c" leaves an ending of five.
std::string Temporary(const std::string& file, const std::string& host, long pid,
                      const std::string& random = "a1B2c3") {
  std::string name = plat::TemporaryName(file, host, pid);
  return name.replace(name.size() - 6, 6, random);
}

// A directory is listed in no particular order, so the names are sorted. Hidden files are
// included.
std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// The temporary holds the host and id of the process writing it, and a
// clean-up while it is being written leaves it alone.
TEST(ReplaceFile, TemporaryNamesItsWriterAndSurvivesACleanUp) {
  TempDir dir;
  WriteFile("VALVE.LST", "old");
  std::vector<std::string> seen;
  const int rc = plat::ReplaceFile("./VALVE.LST", [&](int fd) {
    EXPECT_EQ(plat::RemoveStaleTemporaries("."), 0);
    // Taken inside the callback, as the temporary is gone once ReplaceFile returns.
    seen = Names(".");
    return plat::WriteAll(fd, "new");
  });
  ASSERT_EQ(rc, 0);
  EXPECT_EQ(ReadFile("VALVE.LST"), "new");
  EXPECT_EQ(Names("."), std::vector<std::string>{"VALVE.LST"});
  ASSERT_EQ(seen.size(), 2u);
  // The dot of the hidden name sorts before the V of VALVE.LST, so the temporary comes first.
  const std::string& temp = seen[0];
  // The last six characters differ from run to run; only what stands before them is compared.
  EXPECT_EQ(temp.substr(0, temp.size() - 6),
            Temporary("VALVE.LST", plat::TemporaryHostName(), getpid()).substr(0, temp.size() - 6));
  const plat::TemporaryWriter writer = plat::WriterOfTemporary(temp);
  EXPECT_EQ(writer.host, plat::TemporaryHostName());
  EXPECT_EQ(writer.pid, static_cast<long>(getpid()));
}

// Dots separate the fields of a temporary's name, so a dot in the host would blur where it ends,
// and a slash cannot be part of a file name.
TEST(TemporaryHostName, HoldsNoDot) {
  EXPECT_FALSE(plat::TemporaryHostName().empty());
  EXPECT_EQ(plat::TemporaryHostName().find('.'), std::string::npos);
  EXPECT_EQ(plat::TemporaryHostName().find('/'), std::string::npos);
}

// Init is process 1, which runs as long as the system does: a living process that is not the test
// itself.
enum class Writer { Ended, ThisProcess, Init };

struct StaleCase {
  const char* name;
  std::string file;  // the target's name
  bool thisHost;
  Writer writer;
  const char* random;
  bool removed;
};
// GoogleTest calls this to show the parameter in its messages; without it the struct would be
// printed as raw bytes.
void PrintTo(const StaleCase& c, std::ostream* os) {
  *os << c.name;
}

class StaleTemporaries : public ::testing::TestWithParam<StaleCase> {
 protected:
  TempDir dir;
};

TEST_P(StaleTemporaries, OnlyThoseOfEndedProcessesOfThisHostGo) {
  const StaleCase& c = GetParam();
  // The table holds only the kind of writer. The id is made here, when the test runs, because the
  // system may give an ended process's id to a new one later.
  const long pid = c.writer == Writer::Ended         ? EndedPid()
                   : c.writer == Writer::ThisProcess ? static_cast<long>(getpid())
                                                     : 1L;
  const std::string host = c.thisHost ? plat::TemporaryHostName() : "other-host";
  const std::string name = Temporary(c.file, host, pid, c.random);
  WriteFile(name, "half written");
  WriteFile("VALVE.LST", "data");
  // VALVE.LST lies beside the temporary as a bystander, so both the count and the files themselves
  // show that nothing else was taken.
  EXPECT_EQ(plat::RemoveStaleTemporaries("."), c.removed ? 1 : 0);
  EXPECT_EQ(fs::exists(name), !c.removed);
  EXPECT_EQ(ReadFile("VALVE.LST"), "data");
}

// The first three cases are removed. Each of the other five differs from the first in one
// property, and that one is enough to keep the file.
INSTANTIATE_TEST_SUITE_P(
    Names, StaleTemporaries,
    ::testing::Values(
        StaleCase{"EndedProcess", "VALVE.LST", true, Writer::Ended, "a1B2c3", true},
        StaleCase{"EndedProcessOfAConfiguration", "MASTER.CFG", true, Writer::Ended, "Zz09aa",
                  true},
        StaleCase{"NameWithoutExtension", "NOTES", true, Writer::Ended, "q1q1q1", true},
        StaleCase{"ThisProcess", "VALVE.LST", true, Writer::ThisProcess, "a1B2c3", false},
        StaleCase{"AnotherRunningProcess", "VALVE.LST", true, Writer::Init, "a1B2c3", false},
        StaleCase{"OtherHost", "VALVE.LST", false, Writer::Ended, "a1B2c3", false},
        StaleCase{"RandomPartTooShort", "VALVE.LST", true, Writer::Ended, "a1B2c", false},
        StaleCase{"RandomPartNotAlphanumeric", "VALVE.LST", true, Writer::Ended, "a1-2c3", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Files that are not such temporaries stay, whatever they look like.
TEST(StaleTemporariesOtherFiles, AreLeftAlone) {
  TempDir dir;
  const std::string host = plat::TemporaryHostName();
  const std::string ended = std::to_string(EndedPid());
  // Besides the marked entries, the list has a process id of 0 and one with a letter before its
  // digits; neither names a writer.
  const std::vector<std::string> files = {
      "VALVE.LST",
      ".VALVE.LST.a1B2c3",                   // no host or id in it
      "." + host + "." + ended + ".a1B2c3",  // no target name
      ".VALVE.LST." + host + ".0.a1B2c3",
      ".VALVE.LST." + host + ".x" + ended + ".a1B2c3",
      "VALVE.LST." + host + "." + ended + ".a1B2c3",  // not hidden
  };
  for (const std::string& f : files) WriteFile(f, "x");
  // The name is right in every part, but it belongs to a directory, which must stay as well.
  fs::create_directory(Temporary("SUB", host, EndedPid()));
  EXPECT_EQ(plat::RemoveStaleTemporaries("."), 0);
  for (const std::string& f : files) EXPECT_TRUE(fs::exists(f)) << f;
  // A directory that does not exist counts as nothing removed and raises no error.
  EXPECT_EQ(plat::RemoveStaleTemporaries("NO-SUCH-DIR"), 0);
}

// A long target name is cut in its temporary's name, which still names
// the writer and fits in a file name.
TEST(TemporaryName, ALongTargetNameIsCut) {
  // 300 characters exceed the usual limit of 255 for a file name. The cut has to fall on the
  // target's part, since host and id are read back from the name below.
  const std::string name = plat::TemporaryName(std::string(300, 'n'), "host", 123);
  EXPECT_LE(name.size(), 255u);
  const plat::TemporaryWriter writer =
      plat::WriterOfTemporary(Temporary(std::string(300, 'n'), "host", 123));
  EXPECT_EQ(writer.host, "host");
  EXPECT_EQ(writer.pid, 123);
}

// A replaced symbolic link's file gets its temporary beside it.
TEST(ReplacementDirectory, IsTheLinkedFilesDirectory) {
  TempDir dir;
  fs::create_directory("REAL");
  WriteFile("REAL/VALVE.LST", "x");
  fs::create_symlink("REAL/VALVE.LST", "VALVE.LST");
  // An existing link is followed to its file's real directory. The two names below do not exist
  // yet, so their directory comes from the text alone, "." when there is none.
  EXPECT_EQ(plat::ReplacementDirectory("VALVE.LST"), fs::canonical("REAL").string());
  EXPECT_EQ(plat::ReplacementDirectory("NEW.LST"), ".");
  EXPECT_EQ(plat::ReplacementDirectory("REAL/NEW.LST"), "REAL");
}

}  // namespace
