// Two real valve programs side by side on one copy of the demo, each in a
// tmux session of its own, at the same valve's history entry and notes:
// the second user is told the first has them, and neither update is lost.
#include <chrono>
#include <string>
#include <thread>

#include "tests/terminal/tmux_session.h"

namespace {

using tmux_session::FileText;
using tmux_session::Quote;

constexpr size_t kEntryLength = 162;
constexpr size_t kNotesLength = 949;

class TwoValveUsers : public tmux_session::RuxInTmux {
 protected:
  void Start(const std::string& user) {
    LaunchIn(user, install_, "valve");
    ASSERT_TRUE(WaitFor(user, "V-1001")) << Screen(user);
  }
  // Keys with a pause after them, for the program to take them in.
  void Send(const std::string& user, const std::string& keys) {
    RuxInTmux::Send(user, keys);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
  }
  void Type(const std::string& user, const std::string& text) { Send(user, "-l " + Quote(text)); }
  // LOG / Edit Valve History of the valve on the form.
  void EditHistory(const std::string& user) {
    Send(user, "F1 Right Right Right Right Enter Down Enter");
    ASSERT_TRUE(WaitFor(user, "Hit <ENTER> to Edit")) << Screen(user);
  }
  std::string HistoryEntry(size_t n) {
    return FileText(install_ / "DATA" / "V-1001.HST").substr((n - 1) * kEntryLength, kEntryLength);
  }
  // The notes record of V-1001 in NOTES.VLV, or "" when it has none.
  std::string ValveNotes() {
    const std::string all = FileText(install_ / "DATA" / "NOTES.VLV");
    for (size_t at = 0; at + kNotesLength <= all.size(); at += kNotesLength)
      if (all.compare(at, 9, "FV-1001  ") == 0) return all.substr(at, kNotesLength);
    return "";
  }
};

TEST_F(TwoValveUsers, OneHistoryEntryEditedByTwoUsersKeepsBothChanges) {
  Start("u1");
  Start("u2");
  EditHistory("u1");
  EditHistory("u2");
  Send("u2", "Enter");
  ASSERT_TRUE(WaitFor("u2", "IN USE BY ANOTHER USER - VIEW ONLY")) << Screen("u2");
  Send("u2", "x");

  Send("u1", "Enter End");
  Type("u1", "+ONE");
  Send("u1", "Enter Escape");
  ASSERT_TRUE(WaitFor("u1", "Hit F1 for Menu  -  Hit <ESC> to Quit")) << Screen("u1");
  ASSERT_NE(HistoryEntry(1).find("+ONE"), std::string::npos) << HistoryEntry(1);

  // Let go: the second user's edit starts from the first user's entry.
  Send("u2", "Enter");
  ASSERT_TRUE(WaitFor("u2", "+ONE")) << Screen("u2");
  Send("u2", "End");
  Type("u2", "+TWO");
  Send("u2", "Enter Escape");
  ASSERT_TRUE(WaitFor("u2", "Hit F1 for Menu  -  Hit <ESC> to Quit")) << Screen("u2");
  const std::string entry = HistoryEntry(1);
  EXPECT_NE(entry.find("+ONE+TWO"), std::string::npos) << entry;
  EXPECT_EQ(FileText(install_ / "DATA" / "V-1001.HST").size() % kEntryLength, 0u);
}

TEST_F(TwoValveUsers, NotesOpenForTwoUsersAreViewOnlyForTheSecondAndLoseNoLine) {
  Start("u1");
  Start("u2");
  Send("u1", "C-n");
  ASSERT_TRUE(WaitFor("u1", "Hit <ENTER> to Edit Field - Hit ESC to Save & Quit")) << Screen("u1");
  Send("u1", "Enter End");
  Type("u1", " FIRST USER");
  Send("u1", "Enter s");  // written, still shown
  Send("u2", "C-n");
  ASSERT_TRUE(WaitFor("u2", "IN USE BY ANOTHER USER - VIEW ONLY")) << Screen("u2");
  ASSERT_TRUE(WaitFor("u2", "FIRST USER")) << Screen("u2");
  Send("u2", "Enter");
  ASSERT_TRUE(WaitFor("u2", "IN USE BY ANOTHER USER - VIEW ONLY")) << Screen("u2");
  Send("u2", "x");
  Send("u1", "Escape");
  ASSERT_TRUE(WaitFor("u1", "Hit F1 for Menu  -  Hit <ESC> to Quit")) << Screen("u1");

  // The first user has left: the second edits the notes as they stand.
  Send("u2", "Down Enter C-End");
  Type("u2", "SECOND USER");
  Send("u2", "Enter Escape");
  ASSERT_TRUE(WaitFor("u2", "Hit F1 for Menu  -  Hit <ESC> to Quit")) << Screen("u2");
  const std::string notes = ValveNotes();
  EXPECT_NE(notes.find("FIRST USER"), std::string::npos) << notes;
  EXPECT_NE(notes.find("SECOND USER"), std::string::npos) << notes;
  EXPECT_EQ(FileText(install_ / "DATA" / "NOTES.VLV").size() % kNotesLength, 0u);
}

}  // namespace
