// The real rux and valve binaries in an 80x25 tmux session on a copy of the
// demo installation: VALVE from the main menu, a valve number changed and
// saved, and the files on disk after Esc has led back to rux; valve ended
// from outside (a signal, or the terminal going away) in order.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "tests/terminal/tmux_session.h"

namespace {

using tmux_session::FileText;
using tmux_session::Quote;
using tmux_session::RuxInTmux;
namespace fs = std::filesystem;

// How many records of a file hold `number` (8 bytes, blank-padded) at
// bytes 2-9, as VALVE.LST and the task files do.
int RecordsNaming(const fs::path& file, int length, std::string number) {
  number.resize(8, ' ');
  const std::string bytes = FileText(file);
  int count = 0;
  for (size_t at = 0; at + length <= bytes.size(); at += length)
    count += bytes.compare(at + 1, 8, number) == 0;
  return count;
}

class ValveInTmux : public RuxInTmux {
 protected:
  fs::path Data(const std::string& name) { return install_ / "DATA" / name; }
};

TEST_F(ValveInTmux, NumberChangedInValveFollowsIntoTasksAndHistory) {
  const int offplanBefore = RecordsNaming(Data("OFFPLAN.VLV"), 780, "V-1002");
  const int tasksBefore = RecordsNaming(Data("TASKS.VLV"), 791, "V-1002");
  ASSERT_GT(offplanBefore + tasksBefore, 0);
  const std::string history = FileText(Data("V-1002.HST"));
  ASSERT_FALSE(history.empty());

  Start();
  ASSERT_TRUE(WaitFor("Version : 5.00")) << Screen();
  Send("x");
  ASSERT_TRUE(WaitFor("Press F1 for Menu - Press ESC to Quit")) << Screen();
  Send("F1 Right Right Enter Enter");  // VALVE / Listings
  ASSERT_TRUE(WaitFor("Valve Listings")) << Screen();
  ASSERT_TRUE(WaitFor("V-1001")) << Screen();
  EXPECT_NE(Screen().find("M150, CRANE VALVE"), std::string::npos) << Screen();

  Send("PageDown");
  ASSERT_TRUE(WaitFor("MAIN STEAM HEADER STOP")) << Screen();
  Send("Enter C-End v-2002 Enter");
  ASSERT_TRUE(WaitFor("V-2002")) << Screen();
  Send("Escape");
  ASSERT_TRUE(WaitFor("Should Record Be Saved.   [YES / No]")) << Screen();
  Send("y");
  ASSERT_TRUE(WaitFor("Press F1 for Menu - Press ESC to Quit")) << Screen();

  EXPECT_EQ(RecordsNaming(Data("VALVE.LST"), 309, "V-2002"), 1);
  EXPECT_EQ(RecordsNaming(Data("VALVE.LST"), 309, "V-1002"), 0);
  EXPECT_EQ(RecordsNaming(Data("OFFPLAN.VLV"), 780, "V-2002"), offplanBefore);
  EXPECT_EQ(RecordsNaming(Data("OFFPLAN.VLV"), 780, "V-1002"), 0);
  EXPECT_EQ(RecordsNaming(Data("TASKS.VLV"), 791, "V-2002"), tasksBefore);
  EXPECT_EQ(RecordsNaming(Data("TASKS.VLV"), 791, "V-1002"), 0);
  EXPECT_FALSE(fs::exists(Data("V-1002.HST")));
  EXPECT_EQ(FileText(Data("V-2002.HST")), history);
  const std::string log = FileText(install_ / "USER.LOG");
  EXPECT_NE(log.find("  SHELL to Valve Database At "), std::string::npos) << log;
  EXPECT_NE(log.find("  EXIT Vavle Database At "), std::string::npos) << log;
  const std::string list = FileText(Data("VALVE.HST"));
  EXPECT_EQ(list.rfind("V-1001  \r\nV-1002  \r\n", 0), 0u) << list;  // as it was at the start
}

// valve ended from outside: a signal to it, or the terminal going away (the
// tmux server killed, as an SSH connection drops).  It ends as F10 ends it,
// without its screens: the exit line written, nothing asked and nothing
// half-edited saved.
enum class Ending { Hup, Term, HangUp };

enum class Where {
  Form,          // browsing the form
  SaveQuestion,  // a field changed, PgDn asks "Should Record Be Saved."
  ErrorWindow,   // MASTER.CFG missing: the error window waits for a key
  UnderRux,      // started from rux's main menu (only for HangUp)
  Shell,         // at the command prompt of Drop To DOS (only for HangUp)
};

struct OutsideEnd {
  const char* name;
  Ending how;
  Where where;
};

void PrintTo(const OutsideEnd& c, std::ostream* os) {
  *os << c.name;
}

class ValveEndedFromOutside : public ValveInTmux,
                              public ::testing::WithParamInterface<OutsideEnd> {};

TEST_P(ValveEndedFromOutside, WritesTheExitLineAndSavesNothingUnasked) {
  const OutsideEnd& c = GetParam();
  const std::string valves = FileText(Data("VALVE.LST"));
  if (c.where == Where::ErrorWindow) fs::remove(install_ / "MASTER.CFG");
  if (c.where == Where::UnderRux) {
    Start();
    ASSERT_TRUE(WaitFor("Version : 5.00")) << Screen();
    Send("x");
    ASSERT_TRUE(WaitFor("Press F1 for Menu - Press ESC to Quit")) << Screen();
    Send("F1 Right Right Enter Enter");  // VALVE / Listings
  } else {
    LaunchNotingStatus(install_, "valve", "PATH=" + Quote(RUX_BIN_DIR) + ":\"$PATH\"");
  }
  if (c.where == Where::ErrorWindow) {
    ASSERT_TRUE(WaitFor("ERROR --->  53")) << Screen();
  } else {
    ASSERT_TRUE(WaitFor("V-1001")) << Screen();
  }
  if (c.where == Where::SaveQuestion) {
    Send("Down Enter C-End CHANGED Enter PageDown");
    ASSERT_TRUE(WaitFor("Should Record Be Saved.   [YES / No]")) << Screen();
  }
  if (c.where == Where::Shell) {
    Send("F1 Left Enter Down Enter");  // FILES / Drop To DOS
    ASSERT_TRUE(WaitFor("Type <EXIT> To Return To Program")) << Screen();
  }
  const pid_t pid = c.where == Where::UnderRux ? 0 : ProgramPid("valve");
  switch (c.how) {
    case Ending::Hup:
      ASSERT_GT(pid, 0);
      kill(pid, SIGHUP);
      EXPECT_EQ(NotedStatus(), std::to_string(128 + SIGHUP));
      break;
    case Ending::Term:
      ASSERT_GT(pid, 0);
      kill(pid, SIGTERM);
      EXPECT_EQ(NotedStatus(), std::to_string(128 + SIGTERM));
      break;
    case Ending::HangUp:
      Tmux("kill-server");
      break;
  }
  ASSERT_TRUE(LogShows("  EXIT Vavle Database At ")) << UserLog();
  const std::string log = UserLog();
  EXPECT_EQ(log.find("  EXIT Vavle Database At "), log.rfind("  EXIT Vavle Database At ")) << log;
  if (c.where == Where::UnderRux) {
    EXPECT_TRUE(LogShows(" Exited System At ")) << UserLog();
  }
  EXPECT_EQ(FileText(Data("VALVE.LST")), valves);
  const std::string errors = FileText(install_ / "RUXERR.LOG");
  if (c.where == Where::ErrorWindow) {
    EXPECT_NE(errors.find("VALVE.EXE         Error  =  53 At "), std::string::npos) << errors;
  } else {
    EXPECT_EQ(errors, "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Endings, ValveEndedFromOutside,
    ::testing::Values(OutsideEnd{"SighupOnTheForm", Ending::Hup, Where::Form},
                      OutsideEnd{"SigtermOnTheForm", Ending::Term, Where::Form},
                      OutsideEnd{"SigtermAtTheSaveQuestion", Ending::Term, Where::SaveQuestion},
                      OutsideEnd{"SighupInTheErrorWindow", Ending::Hup, Where::ErrorWindow},
                      OutsideEnd{"HangUpAtTheSaveQuestion", Ending::HangUp, Where::SaveQuestion},
                      OutsideEnd{"HangUpUnderRux", Ending::HangUp, Where::UnderRux},
                      OutsideEnd{"HangUpAtTheCommandPrompt", Ending::HangUp, Where::Shell}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
