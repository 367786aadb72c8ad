/*
 * Runs the text file calls of `plat` on real files: whole-file reads, the line-by-line reader,
 * replacing writes and appends. A test puts exact bytes on disk, makes the call, then compares the
 * lines, the error code or the bytes left behind. Names are relative, and several tests compare
 * the full listing of a directory, so a stray temporary file fails them just as wrong contents do.
 */
#include "platform/textfile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/errors.h"
#include "platform/filelock.h"
#include "tests/platform/process_fixtures.h"
#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;
using Lines = std::vector<std::string>;

class TextFileTest : public ::testing::Test {
 protected:
  // No test uses this by name. The tests rely on a fresh, empty working directory, since they
  // expect "." to list only the file they made.
  TempDir dir;
};

TEST_F(TextFileTest, LineEndingsAndTheEndMarkAreAllAccepted) {
  const struct {
    const char* what;
    std::string bytes;
    // A line end closes a line and does not open another: "\r\n" gives one empty line, and no
    // bytes at all give no lines.
    Lines lines;
  } cases[] = {
      {"CR LF", "ACME\r\nMAIN ST\r\n", {"ACME", "MAIN ST"}},
      {"LF only", "ACME\nMAIN ST\n", {"ACME", "MAIN ST"}},
      {"lone CR at the end", "ACME\r\nMAIN ST\r", {"ACME", "MAIN ST"}},
      {"no final line end", "ACME\r\nMAIN ST", {"ACME", "MAIN ST"}},
      {"empty lines kept", "ACME\r\n\r\n\nZIP\r\n", {"ACME", "", "", "ZIP"}},
      {"one empty line", "\r\n", {""}},
      {"empty file", "", {}},
      {"Ctrl-Z ends the text",
       "ACME\r\n\x1a"
       "GARBAGE\r\n",
       {"ACME"}},
      {"Ctrl-Z inside a line", "ACME\r\nMAIN\x1aST\r\n", {"ACME", "MAIN"}},
      {"only Ctrl-Z", "\x1a", {}},
      {"blanks kept", "  12.5  \r\n", {"  12.5  "}},
      {"CP437 bytes kept", "\xb0\xcd\x82\r\n", {"\xb0\xcd\x82"}},
  };
  for (const auto& c : cases) {
    WriteFile("MASTER.CFG", c.bytes);
    // Written in upper case and read in lower case, so each case also needs the name to be matched
    // without regard to case.
    EXPECT_EQ(plat::ReadTextLines("master.cfg"), c.lines) << c.what;
  }
}

// Text after the end mark is told apart from a mark that only ends the
// file (as DOS editors leave it), so a caller can refuse to lose it.
TEST_F(TextFileTest, TextPastTheEndMarkIsReported) {
  const struct {
    const char* what;
    // A `std::string` can hold a zero byte, but a plain literal would be cut at it; the last case
    // therefore passes its length, 5, with the zero as fifth byte.
    std::string bytes;
    Lines lines;
    // Line ends and further marks after the first mark do not count as text; a single blank or a
    // zero byte does.
    bool textPastEndMark;
  } cases[] = {
      {"no mark", "A\r\nB\r\n", {"A", "B"}, false},
      {"mark ends the file", "A\r\nB\r\n\x1a", {"A", "B"}, false},
      {"line ends and marks after the mark", "A\r\n\x1a\r\n\x1a\x1a\n", {"A"}, false},
      {"a line after the mark", "A\x1a\r\nB\r\n", {"A"}, true},
      {"one blank after the mark", "A\r\n\x1a ", {"A"}, true},
      {"a zero byte after the mark", std::string("A\r\n\x1a\0", 5), {"A"}, true},
  };
  for (const auto& c : cases) {
    WriteFile("MASTER.CFG", c.bytes);
    const plat::TextContent text = plat::ReadTextContent("MASTER.CFG");
    EXPECT_EQ(text.lines, c.lines) << c.what;
    EXPECT_EQ(text.textPastEndMark, c.textPastEndMark) << c.what;
  }
}

TEST_F(TextFileTest, MissingFilesAndDirectories) {
  // An ordinary file, used below as if it were a directory: that must give the path error, not
  // "file not found".
  WriteFile("FILE.TXT", "x");
  EXPECT_EQ(ErrorOf([] { plat::ReadTextLines("MASTER.CFG"); }), plat::kFileNotFound);
  EXPECT_EQ(ErrorOf([] { plat::ReadTextLines("NODIR\\MASTER.CFG"); }), plat::kPathNotFound);
  EXPECT_EQ(ErrorOf([] { plat::ReadTextLines("FILE.TXT\\MASTER.CFG"); }), plat::kPathNotFound);
  EXPECT_EQ(ErrorOf([] { plat::WriteTextLines("NODIR\\USER.TMP", {"4"}); }), plat::kPathNotFound);
  EXPECT_EQ(ErrorOf([] { plat::AppendTextLine("NODIR\\USER.LOG", "x"); }), plat::kPathNotFound);
  EXPECT_EQ(ErrorOf([] { plat::TextReader("SORT.001"); }), plat::kFileNotFound);
  fs::create_directory("USER.1");
  EXPECT_EQ(ErrorOf([] { plat::ReadTextLines("USER.1"); }), plat::kPathFileAccessError);
  EXPECT_FALSE(fs::exists("NODIR"));
}

TEST_F(TextFileTest, WritingReplacesTheFileWithCrLfLines) {
  WriteFile("USER.TMP", "3\r\nOLD NAME\r\nthird\r\n");
  plat::WriteTextLines("user.tmp", {"4", ""});
  EXPECT_EQ(ReadFile("USER.TMP"), "4\r\n\r\n");
  // An empty list empties the file but does not remove it.
  plat::WriteTextLines("USER.TMP", {});
  EXPECT_EQ(ReadFile("USER.TMP"), "");
  // The same file, whatever case the name is given in, and nothing beside it.
  EXPECT_EQ(EntriesOf("."), std::set<std::string>{"USER.TMP"});
}

TEST_F(TextFileTest, AFailedWriteLeavesTheOldFile) {
  const std::string old = CrLf({"ACME", "MAIN ST"});
  WriteFile("MASTER.CFG", old);
  {
    // The old text is 15 bytes and the limit 18, while the new text needs 21. The write thus fails
    // part way, after the old contents would already be lost if they were overwritten in place.
    FileSizeLimit limit(old.size() + 3);
    EXPECT_EQ(ErrorOf([] {
                plat::WriteTextLines("MASTER.CFG", {"ACME PLANT", "MAIN ST"});
              }),
              plat::kDiskFull);
  }
  EXPECT_EQ(ReadFile("MASTER.CFG"), old);
  EXPECT_EQ(EntriesOf("."), std::set<std::string>{"MASTER.CFG"});
}

TEST_F(TextFileTest, AReadOnlyDirectoryLeavesTheOldFile) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  WriteFile("Data/WORK.CFG", CrLf({"1"}));
  // Takes write permission from the directory, not from the file, so no entry can be created or
  // renamed in it.
  chmod("Data", 0555);
  EXPECT_EQ(ErrorOf([] { plat::WriteTextLines("DATA\\WORK.CFG", {"2"}); }),
            plat::kPermissionDenied);
  chmod("Data", 0755);
  EXPECT_EQ(ReadFile("Data/WORK.CFG"), CrLf({"1"}));
  EXPECT_EQ(EntriesOf("Data"), std::set<std::string>{"WORK.CFG"});
}

TEST_F(TextFileTest, AppendingAddsCrLfLinesAtTheEnd) {
  plat::AppendTextLine("USER.LOG", "first");
  // Leaves the last line without an end; the next append must start right at that byte, giving "no
  // endsecond".
  WriteFile("USER.LOG", ReadFile("USER.LOG") + "no end");
  plat::AppendTextLines("user.log", {"second", "third"});
  EXPECT_EQ(ReadFile("USER.LOG"), "first\r\nno endsecond\r\nthird\r\n");
  EXPECT_EQ(EntriesOf("."), std::set<std::string>{"USER.LOG"});
}

TEST_F(TextFileTest, AFailedAppendLeavesNoHalfLine) {
  WriteFile("RUXERR.LOG", "earlier\r\n");
  {
    // Nine bytes are there already, so three of the new line would still fit; they must not stay
    // in the file.
    FileSizeLimit limit(12);
    EXPECT_EQ(ErrorOf([] { plat::AppendTextLine("RUXERR.LOG", "a longer error line"); }),
              plat::kDiskFull);
  }
  EXPECT_EQ(ReadFile("RUXERR.LOG"), "earlier\r\n");
}

// A restore replaces the log while an append waits for the log's lock:
// the line goes into the file now under the name, not into the one
// replaced (which nobody reads any more).
TEST_F(TextFileTest, AnAppendThatWaitedGoesIntoTheFileThatReplacedTheLog) {
  WriteFile("USER.LOG", "before the restore\r\n");
  // The child sends a byte once it holds the lock, so the append below cannot start before that.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t restore = fork();
  if (restore == 0) {
    const int fd = open("USER.LOG", O_RDWR);
    plat::LockRange(fd, plat::kWholeFile, plat::LockKind::Exclusive);
    (void)!write(ready[1], "r", 1);
    // Gives the parent time to reach the lock and wait there before the file is replaced.
    usleep(300 * 1000);
    WriteFile("RESTORED.LOG", "from the archive\r\n");
    rename("RESTORED.LOG", "USER.LOG");
    _exit(0);  // the lock goes with it
  }
  char c;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  plat::AppendTextLine("USER.LOG", "appended meanwhile");
  waitpid(restore, nullptr, 0);
  EXPECT_EQ(ReadFile("USER.LOG"), "from the archive\r\nappended meanwhile\r\n");
}

TEST_F(TextFileTest, TheReaderGivesLinesInOrderThenInputPastEnd) {
  WriteFile("SORT.001", "B\r\nA\nC");
  plat::TextReader reader("sort.001");
  Lines got;
  while (!reader.atEnd()) got.push_back(reader.readLine());
  EXPECT_EQ(got, (Lines{"B", "A", "C"}));
  // Reading on after the last line is an error, not an empty line.
  EXPECT_EQ(ErrorOf([&] { reader.readLine(); }), plat::kInputPastEnd);

  WriteFile("EMPTY.TXT", "");
  plat::TextReader empty("EMPTY.TXT");
  EXPECT_TRUE(empty.atEnd());
}

}  // namespace
