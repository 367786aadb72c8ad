/*
 * Exercises the command layer from the text of a line to a running program. A line is split into
 * words at blanks; SORT and COPY are carried out by built-in code, and other names are looked up
 * without regard to case and started directly, with no shell in between. The tests work on real
 * files in the current directory and check both the outcome reported in CommandResult and what is
 * left on disk, above all after failures. The last test covers the recording runner that the
 * scenario tests use in place of the real one.
 */
#include "platform/command.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "platform/keys.h"
#include "tests/platform/process_fixtures.h"
#include "tests/support/harness.h"

namespace {

using namespace testing_support;
using plat::CommandResult;

// Splits at the line feed only, so a carriage return stays at the end of each line; a last line
// without a line feed is kept as well.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    out.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

// ---- Splitting ----

struct SplitCase {
  std::string line;
  std::vector<std::string> words;
};

// Quotes do not group words either: "q r" in quotes comes out as two words that keep their quote
// marks.
TEST(SplitCommandLine, BlanksSeparateWordsAndNothingElseIsSpecial) {
  const SplitCase cases[] = {
      {"", {}},
      {"   ", {}},
      {"OFFPLAN 2", {"OFFPLAN", "2"}},
      {"  COPY\ta   b ", {"COPY", "a", "b"}},
      {"REPORTS OFFPLANC12", {"REPORTS", "OFFPLANC12"}},
      {"X a;b $(x) `y` \"q r\" |z", {"X", "a;b", "$(x)", "`y`", "\"q", "r\"", "|z"}},
  };
  for (const auto& c : cases) EXPECT_EQ(plat::SplitCommandLine(c.line), c.words) << c.line;
}

// ---- SORT ----

class SortTest : public ScenarioTest {};

struct OrderCase {
  const char* what;
  std::vector<std::string> in, out;
};

// The line is compared as text from its first byte, so record number 12 comes before 3, and a
// blank before any digit. Letters are folded only for the comparison; the output keeps them as
// they were. Equal keys must stay in input order, which calls for a stable sort.
TEST_F(SortTest, OrdersWholeLinesWithLettersFoldedToCapitals) {
  const OrderCase cases[] = {
      {"letters without regard to case",
       {"apple", "Banana", "APPLE2"},
       {"apple", "APPLE2", "Banana"}},
      {"record numbers compare as text",
       {"\"B\",\"x\",3", "\"B\",\"x\",12"},
       {"\"B\",\"x\",12", "\"B\",\"x\",3"}},
      {"first item before second",
       {"\"B\",\"a\",1", "\"A\",\"z\",2"},
       {"\"A\",\"z\",2", "\"B\",\"a\",1"}},
      {"a blank orders before digits", {" 4", " 12", "12"}, {" 12", " 4", "12"}},
      {"a prefix comes first", {"AB", "A", ""}, {"", "A", "AB"}},
      // 'a' counts as 'A' (0x41), so it precedes '[' and '_' which lie
      // between the capitals and the small letters.
      {"other bytes by value", {"_", "[", "a"}, {"a", "[", "_"}},
      {"bytes above 127 after the letters", {"\x82x", "zz", "\x80"}, {"zz", "\x80", "\x82x"}},
      {"keys differing only after their eighth byte",
       {"ABCDEFGHzb", "abcdefghZA", "ABCDEFGH"},
       {"ABCDEFGH", "abcdefghZA", "ABCDEFGHzb"}},
      {"a NUL byte still orders after the end of a shorter key",
       {std::string("AB\0", 3), "AB", std::string("AB\0\0", 4)},
       {"AB", std::string("AB\0", 3), std::string("AB\0\0", 4)}},
      {"equal keys keep input order",
       {"x1", "abc", "ABC", "X1", "Abc", "aBC"},
       {"abc", "ABC", "Abc", "aBC", "x1", "X1"}},
  };
  for (const auto& c : cases) {
    WriteFile("SORT.000", CrLf(c.in));
    CommandResult r = plat::BuiltinSort("SORT.000", "SORT.001");
    EXPECT_TRUE(r.ran) << c.what;
    EXPECT_EQ(r.status, 0) << c.what;
    EXPECT_EQ(ReadFile("SORT.001"), CrLf(c.out)) << c.what;
  }
}

// A lone line feed, a CR LF pair and the end of the file all end a line, and every line is written
// with CR LF. The byte 0x1A ends the text, so what follows it is dropped. An empty file gives an
// empty one, while a blank line is kept.
TEST_F(SortTest, ReadsTextLinesInAnyEndingAndWritesCrLf) {
  const std::pair<std::string, std::string> cases[] = {
      {"b\na\r\nc", "a\r\nb\r\nc\r\n"},
      {"b\r\na\r\n\x1a"
       "zzz junk after the end mark\r\n",
       "a\r\nb\r\n"},
      {"", ""},
      {"\r\n", "\r\n"},
  };
  for (const auto& [in, out] : cases) {
    WriteFile("in.txt", in);
    EXPECT_TRUE(plat::BuiltinSort("in.txt", "out.txt").ran);
    EXPECT_EQ(ReadFile("out.txt"), out);
  }
}

// Blanks around the redirections are optional, their order is free, the input may be a plain
// argument, and IN.TXT finds in.txt.
TEST_F(SortTest, CommandLineFormsOfTheRedirections) {
  const char* lines[] = {
      "SORT /+1 <in.txt >out.txt", "sort /+1 < in.txt > out.txt", "Sort /+1 <IN.TXT >out.txt",
      "SORT /+1<in.txt>out.txt",   "SORT <in.txt >out.txt",       "SORT in.txt >out.txt",
      "SORT >out.txt /+1 <in.txt",
  };
  for (const char* line : lines) {
    WriteFile("in.txt", CrLf({"b", "C", "a"}));
    // Removed before each form, so that the output of the one before cannot pass for this one's.
    std::filesystem::remove("out.txt");
    CommandResult r;
    // The return value says only that the line named a built-in command; how it went is in r.
    ASSERT_TRUE(plat::RunBuiltin(line, r)) << line;
    EXPECT_TRUE(r.ran) << line;
    EXPECT_EQ(ReadFile("out.txt"), CrLf({"a", "b", "C"})) << line;
  }
}

TEST_F(SortTest, ColumnReverseAndAppendSwitches) {
  WriteFile("in.txt", CrLf({"zzb", "aac", "mma"}));
  CommandResult r;
  // /+3 compares from the third column on, so the keys are b, c and a, and mma comes first.
  ASSERT_TRUE(plat::RunBuiltin("SORT /+3 <in.txt >out.txt", r));
  EXPECT_EQ(ReadFile("out.txt"), CrLf({"mma", "zzb", "aac"}));
  ASSERT_TRUE(plat::RunBuiltin("SORT /R <in.txt >out.txt", r));
  EXPECT_EQ(ReadFile("out.txt"), CrLf({"zzb", "mma", "aac"}));
  ASSERT_TRUE(plat::RunBuiltin("SORT <in.txt >>out.txt", r));
  // The first three lines are left from the /R run; >> adds the ascending ones behind them.
  EXPECT_EQ(ReadFile("out.txt"), CrLf({"zzb", "mma", "aac", "aac", "mma", "zzb"}));
}

// In turn: an unknown switch, no output, no input, a redirection without a name, and two inputs.
// Each is still recognised as SORT, but fails with a message before the output file is created.
TEST_F(SortTest, BadCommandLinesTouchNoFile) {
  WriteFile("in.txt", CrLf({"b", "a"}));
  for (const char* line : {"SORT /X <in.txt >out.txt", "SORT <in.txt", "SORT >out.txt",
                           "SORT /+1 <in.txt >", "SORT a b >out.txt"}) {
    CommandResult r;
    ASSERT_TRUE(plat::RunBuiltin(line, r)) << line;
    EXPECT_NE(r.status, 0) << line;
    EXPECT_FALSE(r.message.empty()) << line;
    EXPECT_FALSE(std::filesystem::exists("out.txt")) << line;
  }
}

TEST_F(SortTest, MissingInputRunsNothingAndLeavesNoOutput) {
  // A SORT.001 of an earlier, interrupted sort must not pass for the result.
  for (bool staleOutput : {false, true}) {
    if (staleOutput) WriteFile("SORT.001", "stale lines of an earlier sort\r\n");
    CommandResult r;
    ASSERT_TRUE(plat::RunBuiltin("SORT /+1 <SORT.000 >SORT.001", r));
    // With no input the sort counts as not run at all, unlike a sort that fails on the way, which
    // has run with a status other than 0.
    EXPECT_FALSE(r.ran) << staleOutput;
    EXPECT_FALSE(r.message.empty()) << staleOutput;
    EXPECT_FALSE(std::filesystem::exists("SORT.001")) << staleOutput;
  }
}

TEST_F(SortTest, FullDiskLeavesNoOutputToBeMistakenForTheResult) {
  // 50 lines of 39 characters and CR LF make 2050 bytes, far above the limit of 100 set below.
  std::vector<std::string> lines(50, "a line of sort keys that is long enough");
  WriteFile("SORT.000", CrLf(lines));
  WriteFile("SORT.001", "stale lines of an earlier sort\r\n");
  CommandResult r;
  {
    // The limit is confined to this block; the checks and later file writes run without it.
    FileSizeLimit limit(100);
    r = plat::BuiltinSort("SORT.000", "SORT.001");
  }
  EXPECT_TRUE(r.ran);
  EXPECT_NE(r.status, 0);
  EXPECT_EQ(r.message, "Insufficient disk space");
  EXPECT_FALSE(std::filesystem::exists("SORT.001"));
  EXPECT_EQ(ReadFile("SORT.000"), CrLf(lines));
  // The input is the only file left: neither the stale output nor any working file remains.
  EXPECT_EQ(EntriesOf("."), (std::set<std::string>{"SORT.000"}));
}

// Input and output are the same file here, so the output must not be opened over the input before
// the new content is complete; a full disk would otherwise cost the only copy.
TEST_F(SortTest, FullDiskKeepsAFileSortedOntoItself) {
  std::vector<std::string> lines(50, "a line of sort keys that is long enough");
  WriteFile("HISSORT.DAT", CrLf(lines));
  CommandResult r;
  {
    FileSizeLimit limit(100);
    ASSERT_TRUE(plat::RunBuiltin("SORT /+1 <HISSORT.DAT >HISSORT.DAT", r));
  }
  EXPECT_NE(r.status, 0);
  EXPECT_EQ(ReadFile("HISSORT.DAT"), CrLf(lines));
}

TEST_F(SortTest, HundredThousandLinesInWellUnderASecond) {
  // A fixed seed gives the same lines on every run.
  std::mt19937 rng(7);
  std::vector<std::string> lines;
  const char* letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ";
  for (int i = 0; i < 100000; ++i) {
    std::string key(30, ' ');
    for (char& c : key) c = letters[rng() % 63];
    // Each line ends with its own record number, as in the key files the program sorts: a quoted
    // key, a second item and the number.
    lines.push_back("\"" + key + "\",\"" + key.substr(0, 8) + "\"," + std::to_string(i + 1));
  }
  WriteFile("SORT.000", CrLf(lines));

  // Only the sort is timed, not the making of the lines or the check of the result.
  auto start = std::chrono::steady_clock::now();
  CommandResult r = plat::BuiltinSort("SORT.000", "SORT.001");
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_TRUE(r.ran);
  EXPECT_LT(seconds, 1.0);

  std::string out = ReadFile("SORT.001");
  auto sorted = Lines(out);
  ASSERT_EQ(sorted.size(), lines.size());
  // Repeats the folding of the sort for the check. The cast matters because toupper is undefined
  // for negative values of char.
  auto folded = [](std::string s) {
    s.pop_back();  // the CR
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
  };
  EXPECT_TRUE(std::is_sorted(
      sorted.begin(), sorted.end(),
      [&](const std::string& a, const std::string& b) { return folded(a) < folded(b); }));
}

// ---- COPY ----

class CopyTest : public ScenarioTest {
 protected:
  // The length of 16 is given because the text holds a NUL, where a plain literal would end. The
  // NUL, the 0x1A end mark and the 0xFF show that a copy treats the file as bytes, not as text.
  const std::string data = std::string("F1234\0\x1a\r\nbinary\xff", 16);
};

// The old target is longer than the source, so leftover bytes at its end would show. The target
// also keeps its own permissions, 0640, and no working file stays behind.
TEST_F(CopyTest, ReplacesTheTargetWithTheSourceBytes) {
  WriteFile("SORT.002", data);
  WriteFile("VALVE.LST", "the old records, longer than the new ones");
  chmod("VALVE.LST", 0640);
  CommandResult r;
  ASSERT_TRUE(plat::RunBuiltin("copy SORT.002 VALVE.LST", r));
  EXPECT_TRUE(r.ran);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(ReadFile("VALVE.LST"), data);
  EXPECT_EQ(ReadFile("SORT.002"), data);
  struct stat st {};
  stat("VALVE.LST", &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(EntriesOf("."), (std::set<std::string>{"SORT.002", "VALVE.LST"}));
}

// Backslashes separate directories and existing names match in any case. A directory as target, or
// no target at all, takes the name of the source as it is spelled on disk; a new file gets the
// name as typed.
TEST_F(CopyTest, DosNamesAndADirectoryAsTarget) {
  WriteFile("data/sort.002", data);
  std::filesystem::create_directory("bak");
  const std::pair<const char*, const char*> cases[] = {
      {"Copy DATA\\SORT.002 DATA\\VALVE.LST", "data/VALVE.LST"},
      {"COPY DATA\\SORT.002 BAK", "bak/sort.002"},
      {"COPY data/sort.002 BAK\\", "bak/sort.002"},
      {"COPY DATA\\SORT.002 /V", "sort.002"},
  };
  for (const auto& [line, made] : cases) {
    // Two cases make the same file, so it is removed before each.
    std::filesystem::remove(made);
    CommandResult r;
    ASSERT_TRUE(plat::RunBuiltin(line, r)) << line;
    EXPECT_EQ(r.status, 0) << line << ": " << r.message;
    EXPECT_EQ(ReadFile(made), data) << line;
  }
}

struct CopyFailure {
  const char* what;
  std::string line;
  std::string message;
};

// Covers failures before the copy starts and one in the middle of it. In each the old target must
// survive whole, so it may be replaced only once the new content is complete.
TEST_F(CopyTest, AFailedCopyLeavesTheTargetAsItWas) {
  const CopyFailure cases[] = {
      {"source missing", "COPY NOSUCH.002 VALVE.LST", "File not found - NOSUCH.002"},
      {"target directory missing", "COPY SORT.002 NODIR\\VALVE.LST", "Path not found"},
      {"disk full", "COPY SORT.002 VALVE.LST", "Insufficient disk space"},
      {"onto itself", "COPY VALVE.LST valve.lst", "File cannot be copied onto itself"},
  };
  const std::string old = "the old records";
  for (const auto& c : cases) {
    WriteFile("SORT.002", std::string(500, 'N'));
    WriteFile("VALVE.LST", old);
    CommandResult r;
    {
      // Only the disk-full case is limited: 100 bytes against a source of 500. The others run
      // without a limit.
      FileSizeLimit limit(c.message == "Insufficient disk space" ? 100 : RLIM_INFINITY);
      ASSERT_TRUE(plat::RunBuiltin(c.line, r)) << c.what;
    }
    EXPECT_TRUE(r.ran) << c.what;
    EXPECT_NE(r.status, 0) << c.what;
    // The count of copied files is added to every failure text.
    EXPECT_EQ(r.message, c.message + " - 0 file(s) copied") << c.what;
    EXPECT_EQ(ReadFile("VALVE.LST"), old) << c.what;
    EXPECT_EQ(EntriesOf("."), (std::set<std::string>{"SORT.002", "VALVE.LST"})) << c.what;
  }
}

TEST_F(CopyTest, ReadOnlyDirectoryLeavesTheTargetAsItWas) {
  // Root may write into a read-only directory, so the failure could not be brought about.
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  WriteFile("SORT.002", data);
  WriteFile("ro/VALVE.LST", "old");
  chmod("ro", 0555);
  CommandResult r = plat::BuiltinCopy("SORT.002", "ro\\VALVE.LST");
  // Made writable again before the checks, so that the directory can be cleared away whatever they
  // find.
  chmod("ro", 0755);
  EXPECT_NE(r.status, 0);
  EXPECT_EQ(r.message, "Access denied - 0 file(s) copied");
  EXPECT_EQ(ReadFile("ro/VALVE.LST"), "old");
  EXPECT_EQ(EntriesOf("ro"), (std::set<std::string>{"VALVE.LST"}));
}

// The target names hold characters a shell would act on. They must be taken as plain names, and
// none of the pieces a shell would split off may turn up as a file.
TEST_F(CopyTest, DirectoriesWithShellCharactersAreJustDirectories) {
  WriteFile("src.txt", data);
  for (const char* dir : {"a;b", "$(x)", "`y`", "c&d|e", "f>g"}) {
    std::filesystem::create_directory(dir);
    CommandResult r;
    ASSERT_TRUE(plat::RunBuiltin(std::string("COPY src.txt ") + dir, r));
    EXPECT_EQ(r.status, 0) << dir;
    EXPECT_EQ(ReadFile(std::filesystem::path(dir) / "src.txt"), data) << dir;
  }
  EXPECT_FALSE(std::filesystem::exists("x"));
  EXPECT_FALSE(std::filesystem::exists("y"));
  EXPECT_FALSE(std::filesystem::exists("b"));
  EXPECT_FALSE(std::filesystem::exists("e"));
  EXPECT_FALSE(std::filesystem::exists("g"));
}

// ---- Program lookup ----

class FindProgramTest : public ScenarioTest {
 protected:
  // Sets up one program, one file without execute permission and one directory, so that only the
  // first may be found. The path is made absolute because it goes into PATH.
  void SetUp() override {
    WriteFile("bin/MyTool", "#!/bin/sh\n");
    chmod("bin/MyTool", 0755);
    WriteFile("bin/plain", "not a program");
    std::filesystem::create_directory("bin/Folder");
    bin = std::filesystem::absolute("bin").string();
  }
  std::string bin;
};

// The endings .exe, .bat and .com are ignored in any case, but another ending such as .TXT is part
// of the name. A name with a directory in it is not looked up, and a PATH entry that does not
// exist is passed over.
TEST_F(FindProgramTest, NamesMatchWithoutRegardToCase) {
  EnvSetting path("PATH", "/nonexistent:" + bin);
  const std::pair<const char*, bool> cases[] = {
      {"MyTool", true},      {"mytool", true},     {"MYTOOL", true}, {"mytool.exe", true},
      {"MyTool.Bat", true},  {"MYTOOL.COM", true}, {"plain", false}, {"folder", false},
      {"bin/MyTool", false}, {"nosuch", false},    {"", false},      {"MYTOOL.TXT", false},
  };
  for (const auto& [name, found] : cases) {
    // The result carries the name as spelled on disk, not as asked for.
    EXPECT_EQ(plat::FindProgram(name), found ? bin + "/MyTool" : "") << name;
  }
}

// A program of the same name lies in PATH, but the one in the test program's own directory must
// win. The two paths are compared as files, since their spelling may differ.
TEST_F(FindProgramTest, OwnDirectoryComesBeforePath) {
  WriteFile("bin/CHILD_ARGS", "#!/bin/sh\n");
  chmod("bin/CHILD_ARGS", 0755);
  EnvSetting path("PATH", bin);
  std::string found = plat::FindProgram("Child_Args");
  ASSERT_FALSE(found.empty());
  EXPECT_TRUE(std::filesystem::equivalent(found, ChildProgram())) << found;
}

// By Unix custom an empty PATH entry means the current directory. Here it must not, or a program
// lying among the data files could be started by its name.
TEST_F(FindProgramTest, EmptyPathEntryIsNotTheCurrentDirectory) {
  WriteFile("HERE", "#!/bin/sh\n");
  chmod("HERE", 0755);
  EnvSetting path("PATH", ":" + bin + ":");
  EXPECT_EQ(plat::FindProgram("HERE"), "");
}

// ---- Running programs ----

class RunTest : public ScenarioTest {
 protected:
  plat::SystemCommandRunner runner;
};

// argc is 12: the program name and eleven words, cut at the blanks alone. Had a shell seen the
// line, files such as x, z or v would lie beside child.out.
TEST_F(RunTest, ArgumentsReachTheProgramVerbatimAndNothingElseRuns) {
  CommandResult r = runner.run("CHILD_ARGS a;b $(touch x) `touch y` |touch z &w >v <u 'q");
  ASSERT_TRUE(r.ran) << r.message;
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(ReadFile("child.out"),
            "argc=12\na;b\n$(touch\nx)\n`touch\ny`\n|touch\nz\n&w\n>v\n<u\n'q\n");
  EXPECT_EQ(EntriesOf("."), (std::set<std::string>{"child.out"}));
  // The terminal is handed to the child once.
  EXPECT_EQ(console.suspends, 1);
}

// The child writes into its current directory and ends with the status named in its environment,
// so the place of child.out and the 3 show that both were inherited.
TEST_F(RunTest, ChildInheritsDirectoryAndEnvironmentAndReturnsItsStatus) {
  EnvSetting exitCode("RUX_CHILD_EXIT", "3");
  std::filesystem::create_directory("work");
  std::filesystem::current_path("work");
  CommandResult r = runner.run("child_args.exe OFFPLAN 2");
  // Goes back before the first check, since a failing ASSERT leaves the test at once.
  std::filesystem::current_path("..");
  ASSERT_TRUE(r.ran);
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(ReadFile("work/child.out"), "argc=3\nOFFPLAN\n2\n");
}

// The message stays on row 25 for 1.5 seconds of the test clock, so the test does not wait.
// Nothing was started, hence the terminal was not handed over.
TEST_F(RunTest, MissingProgramShowsTheInterpreterMessageForAMoment) {
  double before = clock.seconds();
  CommandResult r = runner.run("NOSUCHPROGRAM");
  EXPECT_FALSE(r.ran);
  EXPECT_EQ(r.message, "Bad command or file name");
  EXPECT_EQ(console.rowText(25).substr(0, 24), "Bad command or file name");
  EXPECT_GE(console.flushes, 1);
  EXPECT_NEAR(clock.seconds() - before, 1.5, 0.01);
  EXPECT_EQ(console.suspends, 0);
}

// Lookup finds this file, because it is marked executable, but the system cannot start it. The
// runner must report it like a missing program and not pass it to a shell as a script.
TEST_F(RunTest, AFileThatCannotBeExecutedIsABadCommand) {
  WriteFile("bin/BROKEN", "no interpreter line, not a program");
  chmod("bin/BROKEN", 0755);
  EnvSetting path("PATH", std::filesystem::absolute("bin").string());
  CommandResult r = runner.run("broken");
  EXPECT_FALSE(r.ran);
  EXPECT_EQ(r.message, "Bad command or file name");
  EXPECT_EQ(console.rowText(25).substr(0, 24), "Bad command or file name");
}

// SORT needs no terminal, so the screen is not suspended for it.
TEST_F(RunTest, BuiltinsRunWithoutHandingOverTheTerminal) {
  WriteFile("in.txt", CrLf({"b", "a"}));
  CommandResult r = runner.run("SORT /+1 <in.txt >out.txt");
  EXPECT_TRUE(r.ran);
  EXPECT_EQ(ReadFile("out.txt"), CrLf({"a", "b"}));
  EXPECT_EQ(console.suspends, 0);
}

// A line of blanks has no first word, so there is no program to look for.
TEST_F(RunTest, EmptyLineRunsNothing) {
  CommandResult r = runner.run("   ");
  EXPECT_FALSE(r.ran);
  EXPECT_EQ(console.suspends, 0);
}

// The child program stands in for the shell named by SHELL; argc=1 shows that it is started
// without arguments.
TEST_F(RunTest, InteractiveModeRunsTheUsersShell) {
  EnvSetting shell("SHELL", ChildProgram());
  runner.interactiveShell();
  EXPECT_EQ(ReadFile("child.out"), "argc=1\n");
  EXPECT_EQ(console.suspends, 1);
}

TEST_F(RunTest, TheRunnerInUseCanBeReplaced) {
  EXPECT_EQ(&plat::commandRunner(), &commands);
  // Null brings back the runner that starts real programs; the recording one is put back below for
  // the rest of the fixture.
  plat::setCommandRunner(nullptr);
  EXPECT_NE(dynamic_cast<plat::SystemCommandRunner*>(&plat::commandRunner()), nullptr);
  plat::setCommandRunner(&commands);
}

// ---- The recording runner of the scenario tests ----

TEST_F(RunTest, RecordingRunnerRecordsAndRunsOnlyBuiltins) {
  WriteFile("in.txt", CrLf({"b", "a"}));
  CommandResult sort = commands.run("SORT /+1 <in.txt >out.txt");
  CommandResult child = commands.run("CHILD_ARGS 1");
  commands.interactiveShell();
  EXPECT_TRUE(sort.ran);
  EXPECT_EQ(ReadFile("out.txt"), CrLf({"a", "b"}));
  // CHILD_ARGS does exist, as the tests above run it; the recording runner only notes the line and
  // reports that it did not run.
  EXPECT_FALSE(child.ran);
  EXPECT_FALSE(std::filesystem::exists("child.out"));
  EXPECT_EQ(commands.commands,
            (std::vector<std::string>{"SORT /+1 <in.txt >out.txt", "CHILD_ARGS 1", "<shell>"}));
  EXPECT_EQ(commands.shells, 1);

  // With this switched off, even COPY is only recorded.
  commands.runBuiltins = false;
  EXPECT_FALSE(commands.run("COPY in.txt copy.txt").ran);
  EXPECT_FALSE(std::filesystem::exists("copy.txt"));
  EXPECT_EQ(commands.commands.back(), "COPY in.txt copy.txt");
}

}  // namespace
