// The real rux and valve binaries in an 80x25 tmux session on a copy of
// the demo installation: VALVE / Listings, a history entry added, the
// history and the full listing printed to PRINTER.PRN.
#include "tests/terminal/tmux_session.h"

namespace {

using tmux_session::FileText;
using tmux_session::RuxInTmux;
namespace fs = std::filesystem;

class ValveHistoryInTmux : public RuxInTmux {
 protected:
  void Start() { Launch(install_, "rux", "unset RUX_PRINTER RUX_INSERT_STATE &&"); }
  void Send(const std::string& keys) {
    RuxInTmux::Send(keys);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
  }
  void Type(const std::string& text) { Send("-l " + tmux_session::Quote(text)); }
  // From the valve form: LOG or PRINT (title t), item i.
  void Choose(int title, int item) {
    Send("F1");
    for (int t = 1; t < title; ++t) Send("Right");
    Send("Enter");
    for (int i = 1; i < item; ++i) Send("Down");
    Send("Enter");
  }
  std::string Printed() { return FileText(install_ / "PRINTER.PRN"); }
  // Waits until the printer file holds the text.
  bool WaitForPrinted(const std::string& text) {
    return tmux_session::WaitUntil([&] { return Printed().find(text) != std::string::npos; });
  }
};

TEST_F(ValveHistoryInTmux, AddsAnEntryAndPrintsTheHistoryAndTheFullListing) {
  Start();
  ASSERT_TRUE(WaitFor("Version : 5.00")) << Screen();
  Send("x");
  ASSERT_TRUE(WaitFor("Press F1 for Menu - Press ESC to Quit")) << Screen();
  Send("F1");
  Send("Right");
  Send("Right");
  Send("Enter");
  Send("Enter");  // VALVE / Listings
  ASSERT_TRUE(WaitFor("Hit F1 for Menu  -  Hit <ESC> to Quit")) << Screen();
  ASSERT_TRUE(WaitFor("V-1001")) << Screen();

  Choose(5, 1);  // LOG / Add to Valve History
  ASSERT_TRUE(WaitFor("Task # 1......")) << Screen();
  for (const char* field : {"REPLACE ACTUATOR", "12-15-26", "480.00", "6", "3", "KOWALSKI"}) {
    Type(field);
    Send("Enter");
  }
  ASSERT_TRUE(WaitFor("(S)cheduled or (U)nscheduled Maintenance")) << Screen();
  Send("u");
  ASSERT_TRUE(WaitFor("Hit F1 for Menu  -  Hit <ESC> to Quit")) << Screen();
  const std::string history = FileText(install_ / "DATA" / "V-1001.HST");
  ASSERT_EQ(history.size(), 2u * 162u);
  EXPECT_EQ(history.substr(162, 51), "UV-1001, BOILER FEEDWATER ISOLATION                ");
  EXPECT_EQ(history.substr(162 + 51, 16), "REPLACE ACTUATOR");

  Choose(5, 5);  // LOG / Print Out History Log
  ASSERT_TRUE(WaitForPrinted("VALVE HISTORY FOR #V-1001, BOILER FEEDWATER ISOLATION")) << Printed();
  Choose(4, 1);  // PRINT / 100% Full Printout
  ASSERT_TRUE(WaitForPrinted("* * * * 100% VALVE LISTING * * * *")) << Printed();
  Send("Escape");
  ASSERT_TRUE(WaitFor("Press F1 for Menu - Press ESC to Quit")) << Screen();

  const std::string printed = Printed();
  // The history: both entries under one head, then the job's form feed.
  const size_t head = printed.find("VALVE HISTORY FOR #");
  EXPECT_NE(printed.find("EXERCISE VALVE FULL STROKE", head), std::string::npos);
  const size_t added = printed.find("REPLACE ACTUATOR", head);
  ASSERT_NE(added, std::string::npos);
  EXPECT_EQ(printed.substr(added, 59),
            "REPLACE ACTUATOR                                 12-15-26  ");
  EXPECT_NE(printed.find("480.00     6", added), std::string::npos);
  // The listing follows, with the demo's valves and notes.
  const size_t listing = printed.find("* * * * 100% VALVE LISTING * * * *");
  EXPECT_GT(listing, added);
  EXPECT_NE(printed.find("Valve #...... : V-1001", listing), std::string::npos);
  EXPECT_NE(printed.find("Valve Notes", listing), std::string::npos);
  EXPECT_NE(printed.find("\r\n\f\r\n"), std::string::npos);
}

}  // namespace
