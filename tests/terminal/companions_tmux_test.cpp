// The companion programs as the suite starts them, in tmux on a copy of
// the demo: rux's UTILITIES / Inventory Transactions (Recieved) starts
// "TRANS 2", where a receipt is booked; offplan's PRINT / This Record
// starts "REPORTS OFFPLANC1", which prints the task to the printer file.
#include "tests/terminal/tmux_session.h"

namespace {

using tmux_session::FileText;
using tmux_session::RuxInTmux;
using tmux_session::ThisYear;
namespace fs = std::filesystem;

TEST_F(RuxInTmux, ReceiptBookedInTransStartedFromTheMainMenu) {
  Start();
  ASSERT_TRUE(WaitFor("Version : 5.00")) << Screen();
  Send("x");
  ASSERT_TRUE(WaitFor("Press F1 for Menu - Press ESC to Quit")) << Screen();
  Send("F1 Right Right Right Enter Down Enter");  // UTILITIES / ... (Recieved)
  ASSERT_TRUE(WaitFor("Inventory Transactions (Received)")) << Screen();
  Send("F1 Enter Enter");  // RECEIPT / Book A Receipt
  ASSERT_TRUE(WaitFor("Part Number....:")) << Screen();
  Send("GSK-150-4IN Enter");
  ASSERT_TRUE(WaitFor("GASKET 4 IN 150# SPIRAL WOUND")) << Screen();
  Send("4 Enter Enter Enter");
  ASSERT_TRUE(WaitFor("Book the receipt of 4 GSK-150-4IN?")) << Screen();
  Send("y");
  ASSERT_TRUE(WaitFor("Received 4 of GSK-150-4IN: on hand now 22")) << Screen();
  Send("Escape");
  ASSERT_TRUE(WaitFor("Version : 5.00")) << Screen();

  const std::string year = FileText(install_ / "DATA" / (ThisYear() + ".TRS"));
  const std::string last = year.substr(year.rfind("\r\n", year.size() - 3) + 2);
  EXPECT_EQ(last.substr(14, 11), "GSK-150-4IN") << year;
  EXPECT_EQ(last.substr(42, 1), "R");
  EXPECT_EQ(last.substr(70, 6), " 44.8 ");  // 4 x 11.2
  const std::string log = UserLog();
  EXPECT_NE(log.find("  SHELL to Inventory Transactions At "), std::string::npos) << log;
  EXPECT_NE(log.find("  EXIT From Inventory Transactions At "), std::string::npos) << log;

  Send("Escape");
  ASSERT_TRUE(WaitForClosingScreen()) << Screen();
}

TEST_F(RuxInTmux, ThisRecordFromTheTaskProgramPrintsThroughReports) {
  Start();
  ASSERT_TRUE(WaitFor("Version : 5.00")) << Screen();
  Send("x");
  ASSERT_TRUE(WaitFor("Press F1 for Menu - Press ESC to Quit")) << Screen();
  Send("F1 Right Enter Down Down Enter");  // EQUIPMENT / Uscheduled Tasks
  ASSERT_TRUE(WaitFor("P-101, PROCESS WATER PUMP NO. 1")) << Screen();
  Send("F1 Right Right Right Enter Down Enter");  // PRINT / This Record
  ASSERT_TRUE(WaitFor("Report OFFPLANC1")) << Screen();
  ASSERT_TRUE(WaitFor("Printed: 1 task on 1 page")) << Screen();
  Send("Escape");
  ASSERT_TRUE(WaitFor("P-101, PROCESS WATER PUMP NO. 1")) << Screen();

  const std::string printed = FileText(install_ / "PRINTER.PRN");
  EXPECT_NE(printed.find("EQUIPMENT TASK RECORD LISTING"), std::string::npos) << printed;
  EXPECT_NE(printed.find("Number....: P-101"), std::string::npos) << printed;
  EXPECT_NE(printed.find("Harwick Valley Paper Mill"), std::string::npos);
  EXPECT_NE(UserLog().find("  EXIT From Reports At "), std::string::npos);
}

}  // namespace
