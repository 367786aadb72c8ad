/*
 * Checks the session file that carries a user's security level, the lines written to the users log
 * and the error log, the error handler and the shell call. The clock is fixed, so whole lines can
 * be compared, and the files are real ones read back byte for byte. Writing and reading a session
 * both go through the current session file name: USER.TMP by default, or a private file for as
 * long as an OwnSessionFile object lives. The configuration decides whether the level is read at
 * all and whether the users log is written.
 */
#include "common/session.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>

#include "platform/errors.h"
#include "platform/keys.h"
#include "platform/replacefile.h"
#include "tests/support/harness.h"
#include "ui/screen.h"

namespace {

using common::MasterConfig;
using testing_support::CrLf;
using testing_support::ReadFile;
using testing_support::WriteFile;

class SessionTest : public testing_support::ScenarioTest {
 protected:
  // The fraction must not show: the expected texts below all end in second 09.
  SessionTest() { clock.set(1995, 1, 5, 8 * 3600 + 5 * 60 + 9.4); }  // 08:05:09
  MasterConfig cfg;
  int ErrorOfReadLevel() {
    return testing_support::ErrorOf([this] { common::ReadSessionLevel(cfg); });
  }
};

TEST_F(SessionTest, SessionFileHoldsLevelAndName) {
  common::WriteSessionFile("3", "MILLER");
  EXPECT_EQ(ReadFile("USER.TMP"), "3\r\nMILLER\r\n");
  common::WriteSessionFile("4", "");
  EXPECT_EQ(ReadFile("USER.TMP"), "4\r\n\r\n");
}

TEST_F(SessionTest, LevelComesFromLineOneOrIs4WithSecurityOff) {
  WriteFile("USER.TMP", CrLf({"2", "MILLER"}));
  EXPECT_EQ(common::ReadSessionLevel(cfg), 2);
  // Leading blanks and what follows the comma are ignored, so this line reads as 3; a line with no
  // number, as in the next case, gives level 0.
  WriteFile("USER.TMP", CrLf({" 3,x", ""}));
  EXPECT_EQ(common::ReadSessionLevel(cfg), 3);
  WriteFile("USER.TMP", CrLf({"A", ""}));
  EXPECT_EQ(common::ReadSessionLevel(cfg), 0);

  cfg[common::kSecurity] = "N";
  // With the file gone, a level of 4 can only come from the setting.
  std::filesystem::remove("USER.TMP");
  EXPECT_EQ(common::ReadSessionLevel(cfg), 4);
}

TEST_F(SessionTest, AMissingOrEmptySessionFileIsARunTimeError) {
  EXPECT_EQ(ErrorOfReadLevel(), plat::kFileNotFound);
  WriteFile("USER.TMP", "");
  EXPECT_EQ(ErrorOfReadLevel(), plat::kInputPastEnd);
}

// Another rux of the installation logging in rewrites USER.TMP; a session
// with its own file keeps its level for its children all the same.
TEST_F(SessionTest, ASessionsOwnFileOutlivesAnotherLoginToUserTmp) {
  {
    // The inner block sets the object's lifetime: the checks after it depend on its destructor
    // having run.
    const common::OwnSessionFile own;
    common::WriteSessionFile("1", "MILLER");
    EXPECT_EQ(ReadFile(own.path()), "1\r\nMILLER\r\n");
    EXPECT_EQ(ReadFile("USER.TMP"), "1\r\nMILLER\r\n");  // as a single user had it
    WriteFile("USER.TMP", CrLf({"4", "BOSS"}));          // the other login
    // USER.TMP now says 4, so a 1 shows that the private file was read.
    EXPECT_EQ(common::ReadSessionLevel(cfg), 1);
    EXPECT_EQ(common::SessionFileName(), own.path());
  }
  // The run over: its file gone, the variable as before, USER.TMP read.
  EXPECT_EQ(std::getenv(common::kSessionFileVariable), nullptr);
  EXPECT_EQ(common::ReadSessionLevel(cfg), 4);
  // The one entry left in the directory is USER.TMP, so the private file has not been left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
}

TEST_F(SessionTest, AMissingOwnSessionFileIsFileNotFoundNotUserTmp) {
  WriteFile("USER.TMP", CrLf({"4", "BOSS"}));
  const common::OwnSessionFile own;
  // Nothing has been written through the object yet. Falling back to USER.TMP here would hand this
  // session the other login's level 4.
  EXPECT_EQ(ErrorOfReadLevel(), plat::kFileNotFound);
}

// Named like a temporary of this process, so the clean-up that removes
// what killed processes leave recognises it, and leaves a live one alone.
TEST_F(SessionTest, OwnSessionFileIsNamedForItsHostAndProcess) {
  const common::OwnSessionFile own;
  common::WriteSessionFile("2", "");
  const std::string name = std::filesystem::path(own.path()).filename().string();
  const plat::TemporaryWriter writer = plat::WriterOfTemporary(name);
  EXPECT_EQ(writer.pid, getpid());
  EXPECT_EQ(writer.host, plat::TemporaryHostName());
  // The count is of files removed: the writer's process is this one and still runs, so its file
  // has to stay.
  EXPECT_EQ(plat::RemoveStaleTemporaries("."), 0);
  EXPECT_TRUE(std::filesystem::exists(own.path()));
}

TEST_F(SessionTest, LogLinesCharacterForCharacter) {
  EXPECT_EQ(common::EnteredLine("MILLER", "3"),
            "MILLER Entered System At 08:05:09 On 01-05-1995 Level = 3");
  EXPECT_EQ(common::AttemptedAccessLine("MILLER"),
            "MILLER 08:05:09 On 01-05-1995 Atempted Access Using ");
  EXPECT_EQ(common::TimedLine("  Jump To Color Setup Menu At "),
            "  Jump To Color Setup Menu At 08:05:09");
  // 89 seconds are 1.48 minutes, logged as 1. The second blank before the number is the place of
  // its sign.
  const double start = clock.seconds() - 89;
  EXPECT_EQ(common::ExitedLine("MILLER", start),
            "MILLER Exited System At 08:05:09 On 01-05-1995  Total Usage =  1");
  // With the users log off at start the session counts from midnight.
  EXPECT_EQ(common::ExitedLine("", 0),
            " Exited System At 08:05:09 On 01-05-1995  Total Usage =  485");
}

TEST_F(SessionTest, StartUpAppendsTheSeparatorAndTheEnteredLine) {
  WriteFile("USER.LOG", "earlier\r\n");
  common::AppendUserLogLines(cfg, common::EnteredLines("MILLER", "3"));
  EXPECT_EQ(ReadFile("USER.LOG"),
            CrLf({"earlier", std::string(40, '-'),
                  "MILLER Entered System At 08:05:09 On 01-05-1995 Level = 3"}));
}

TEST_F(SessionTest, NothingIsLoggedWithTheUsersLogOff) {
  cfg[common::kUsersLog] = "N";
  common::AppendUserLog(cfg, "  SHELL to Valve Database At 08:05:09");
  common::AppendUserLogLines(cfg, common::EnteredLines("MILLER", "3"));
  EXPECT_FALSE(std::filesystem::exists("USER.LOG"));

  // The switch is compared case by case: only the capital N turns the log off, so a small n still
  // writes.
  cfg[common::kUsersLog] = "n";
  common::AppendUserLog(cfg, "  SHELL to Valve Database At 08:05:09");
  EXPECT_EQ(ReadFile("USER.LOG"), "  SHELL to Valve Database At 08:05:09\r\n");
}

TEST(UsageMinutes, RoundsTheSessionLengthHalfToEven) {
  struct Case {
    double start, now;
    long minutes;
  };
  // Exact halves go to the even neighbour: 30 seconds (0.5) give 0, 90 (1.5) give 2, and 150 (2.5)
  // give 2 as well.
  const Case cases[] = {
      {1000, 1029, 0}, {1000, 1089, 1},    {1000, 1030, 0}, {1000, 1090, 2}, {1000, 1150, 2},
      {0, 0, 0},       {28800, 32400, 60}, {86370, 30, 1},  // across midnight: 60 seconds
  };
  for (const Case& c : cases)
    EXPECT_EQ(common::UsageMinutes(c.start, c.now), c.minutes) << c.start << " -> " << c.now;
}

TEST_F(SessionTest, ErrorLineHasThePrefixTheSignedNumberTimeAndDate) {
  EXPECT_EQ(common::ErrorLogLine(common::kRuxErrorPrefix, 5),
            "RUX.EXE            Error  =  5 At 08:05:09 On 01-05-1995");
  EXPECT_EQ(common::ErrorLogLine(common::EditorErrorPrefix("VENDOR"), 53),
            "VENDOR.EXE         Error  =  53 At 08:05:09 On 01-05-1995");
  EXPECT_EQ(common::ErrorLogLine(common::SortErrorPrefix("VALVE5"), 61),
            "VALVE5         Error  =  61 At 08:05:09 On 01-05-1995");
}

TEST_F(SessionTest, ErrorHandlerBeepsShowsTheRedWindowAndLogs) {
  // Yellow on red is the current colour when the handler starts, so the black background checked
  // further down shows that its clearing doesn't take over the caller's colours.
  console.printForeground = 14;
  console.printBackground = 4;
  common::RunErrorHandler(common::kValveErrorPrefix, 76);

  ASSERT_EQ(speaker.events.size(), 1u);
  EXPECT_EQ(speaker.events[0], "beep");
  // The window: double frame, yellow on red, black shadow on the right.
  EXPECT_EQ(console.ch(20, 17), 201);
  EXPECT_EQ(console.ch(22, 58), 188);
  EXPECT_EQ(console.attr(20, 17), 78);
  EXPECT_EQ(console.attr(21, 50), 78);
  // The shadow lies one row and one column beyond the window's corner at 22, 58. Its shade
  // character has attribute 0, black on black, so the cell looks solid black.
  EXPECT_EQ(console.ch(23, 59), 177);
  EXPECT_EQ(console.attr(23, 59), 0);
  EXPECT_EQ(console.text(21, 29, 14), "ERROR --->  76");
  for (int c = 29; c < 29 + 14; ++c) EXPECT_EQ(console.attr(21, c), 79) << c;
  // The rest of the screen was cleared on black.
  EXPECT_EQ(console.ch(1, 1), ' ');
  EXPECT_EQ(console.attr(1, 1) & 0x70, 0);
  EXPECT_EQ(console.attr(25, 80) & 0x70, 0);

  EXPECT_EQ(ReadFile("RUXERR.LOG"), "VALVE.EXE         Error  =  76 At 08:05:09 On 01-05-1995\r\n");
  // A second error must be added after the first; the log is not started afresh.
  common::RunErrorHandler(common::kValveErrorPrefix, 5);
  EXPECT_EQ(ReadFile("RUXERR.LOG"),
            CrLf({"VALVE.EXE         Error  =  76 At 08:05:09 On 01-05-1995",
                  "VALVE.EXE         Error  =  5 At 08:05:09 On 01-05-1995"}));
}

TEST_F(SessionTest, ErrorHandlerDoesNotFailWhenTheLogCannotBeWritten) {
  // A directory under the log's name makes opening it for writing fail. The handler must swallow
  // that, since an exception from here would hide the error it is reporting, and the number must
  // still reach the screen.
  std::filesystem::create_directory("RUXERR.LOG");
  EXPECT_NO_THROW(common::RunErrorHandler(common::kRuxErrorPrefix, 61));
  EXPECT_EQ(console.text(21, 29, 14), "ERROR --->  61");
}

TEST_F(SessionTest, ShellClearsShowsTheReturnHintAndRunsTheInterpreter) {
  // Fills row 12 beforehand, so that its blanks afterwards prove the screen was cleared.
  ui::PrintAt(std::string(80, 'x'), 12, 1, 30);
  common::ShellToCommandInterpreter(15, 0);
  EXPECT_EQ(commands.shells, 1);
  // The hint takes 32 of the 80 columns and the other 48 are blank. Its attribute of 15 is the
  // colour pair passed in: 0 * 16 + 15.
  EXPECT_EQ(console.rowText(1), "Type <EXIT> To Return To Program" + std::string(48, ' '));
  EXPECT_EQ(console.attr(1, 1), 15);
  EXPECT_EQ(console.rowText(12), std::string(80, ' '));
}

}  // namespace
