// The real rux and valve binaries in an 80x25 tmux session on a copy of the
// demo installation: VALVE from the main menu, a valve number changed and
// saved, and the files on disk after Esc has led back to rux.
#include "tests/terminal/tmux_session.h"

namespace {

using tmux_session::FileText;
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

}  // namespace
