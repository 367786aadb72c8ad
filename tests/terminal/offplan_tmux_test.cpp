// The real offplan, started by the real rux from its main menu in tmux on
// a copy of the demo: a field edited and saved, back on rux's main screen,
// the record on disk and both programs' lines in USER.LOG.  And the
// refusal of a missing or wrong mode argument.
#include <ostream>

#include "tests/terminal/tmux_session.h"

namespace {

using tmux_session::Output;
using tmux_session::RuxInTmux;
namespace fs = std::filesystem;

// The two tmux tests drive a program by keys and wait for a text on the screen before going on,
// then check the fixed-length records on disk, which RecordOf cuts out by number, counted from 1.
// The refusal cases need no tmux: a shell runs the program once per bad argument list, and its
// error output and exit status are read back as text.
std::string RecordOf(const fs::path& file, long n, int length) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes(std::istreambuf_iterator<char>(in), {});
  // Record 1 of length 780 starts at byte 0, record 2 at byte 780. A start past the end of the
  // file makes substr throw, and a file cut short gives a shorter string.
  return bytes.substr(static_cast<size_t>((n - 1) * length), static_cast<size_t>(length));
}

TEST_F(RuxInTmux, UnscheduledTasksFromTheMainMenuEditSaveAndReturn) {
  Start();
  ASSERT_TRUE(WaitFor("Version : 5.00")) << Screen();
  Send("x");
  ASSERT_TRUE(WaitFor("Press F1 for Menu - Press ESC to Quit")) << Screen();

  Send("F1 Right Enter Down Down Enter");  // EQUIPMENT / Uscheduled Tasks
  ASSERT_TRUE(WaitFor("Unscheduled Maintenance Tasks")) << Screen();
  ASSERT_TRUE(WaitFor("P-101, PROCESS WATER PUMP NO. 1")) << Screen();
  Send("Down");     // Task 1
  Send("X Enter");  // the typed character replaces the first one
  ASSERT_TRUE(WaitFor("XEPLACE MECHANICAL SEAL")) << Screen();
  Send("Escape");
  ASSERT_TRUE(WaitFor("Should Record Be Saved.   [YES / No]")) << Screen();
  Send("y");
  ASSERT_TRUE(WaitFor("Press F1 for Menu - Press ESC to Quit")) << Screen();

  const std::string record = RecordOf(install_ / "DATA" / "OFFPLAN.LST", 1, 780);
  EXPECT_EQ(record.substr(9, 40), "XEPLACE MECHANICAL SEAL                 ");
  // The edit must leave the status byte and the eight-byte number before the description as they
  // were.
  EXPECT_EQ(record.substr(0, 9), "FP-101   ");
  const std::string log = UserLog();
  const auto entered = log.find(" Entered System At ");
  const auto shell = log.find("  SHELL to Unscheduled Maintenance Tasks At ");
  const auto exit = log.find("  EXIT From Unscheduled Maintenance Tasks At ");
  // npos is the largest size_t, so without these checks a missing exit line would still pass as
  // later than the shell line.
  ASSERT_NE(entered, std::string::npos) << log;
  ASSERT_NE(shell, std::string::npos) << log;
  ASSERT_NE(exit, std::string::npos) << log;
  EXPECT_LT(entered, shell);
  EXPECT_LT(shell, exit);

  Send("Escape");
  ASSERT_TRUE(WaitForClosingScreen()) << Screen();
  EXPECT_NE(UserLog().find(" Exited System At "), std::string::npos);
}

TEST_F(RuxInTmux, OffplanInATooSmallTerminalAsksToEnlargeAndThenShowsTheForm) {
  const std::string before = RecordOf(install_ / "DATA" / "OFFPLAN.VLV", 1, 780);
  StartProgram("offplan 2", 70, 20);
  ASSERT_TRUE(WaitFor("Please enlarge")) << Screen();
  Tmux("resize-window -t rux -x 80 -y 25");
  ASSERT_TRUE(WaitFor("Unsheduled Valve Maintenance Tasks")) << Screen();
  EXPECT_TRUE(WaitFor("V-1002, ")) << Screen();
  Send("Escape");
  // Polls for at most 100 times 50 ms, about five seconds, until the pane's dead flag reads 1.
  for (int i = 0; i < 100 && Tmux("display -p -t rux '#{pane_dead}'").find('1') != 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(Tmux("display -p -t rux '#{pane_dead}'").substr(0, 1), "1");
  EXPECT_EQ(RecordOf(install_ / "DATA" / "OFFPLAN.VLV", 1, 780), before);
}

struct Refusal {
  const char* name;
  // Pasted unquoted into a shell command, so quotes in it are shell syntax: ' 1' is one argument
  // with a leading blank, 1 2 is two.
  const char* arguments;
};

std::ostream& operator<<(std::ostream& os, const Refusal& r) {
  return os << r.name;
}

class OffplanArguments : public ::testing::TestWithParam<Refusal> {};

TEST_P(OffplanArguments, AreRefusedOnStandardErrorWithoutOpeningAnything) {
  const fs::path dir = fs::temp_directory_path() / ("offplanargs" + std::to_string(getpid()));
  fs::create_directories(dir);
  // The order of the redirections matters: standard error goes to the captured pipe first, then
  // standard output alone to /dev/null. The echo comes after both and is captured too.
  const std::string command = "cd '" + dir.string() + "' && '" + RUX_BIN_DIR + "/offplan' " +
                              GetParam().arguments + " 2>&1 >/dev/null </dev/null; echo \"rc=$?\"";
  const std::string out = Output(command);
  EXPECT_NE(out.find("offplan: give one argument, 1 (equipment) or 2 (valves)"), std::string::npos)
      << out;
  EXPECT_EQ(out.find("rc=0"), std::string::npos) << out;
  EXPECT_TRUE(fs::is_empty(dir)) << "nothing is opened or created";
  fs::remove_all(dir);
}

// GoogleTest takes only letters, digits and underscores here, and each name must be unique in the
// suite.
std::string RefusalName(const ::testing::TestParamInfo<Refusal>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Offplan, OffplanArguments,
                         ::testing::Values(Refusal{"None", ""}, Refusal{"Three", "3"},
                                           Refusal{"OneWithBlank", "' 1'"},
                                           Refusal{"TwoArguments", "1 2"}),
                         RefusalName);

}  // namespace
