// The real rux, parts, equip and ruxsort binaries in an 80x25 tmux
// session on a copy of the demo installation: Parts and Equipment
// Listings opened from the main menu, a record added in each, found on
// disk and again after a sort.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/terminal/tmux_session.h"

namespace {

namespace fs = std::filesystem;

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Field 2 (from byte 2, `width` wide, trailing blanks cut) of every record
// whose status is one of `statuses`.
std::vector<std::string> Numbers(const fs::path& file, int length, int width,
                                 const std::string& statuses) {
  const std::string bytes = Bytes(file);
  std::vector<std::string> out;
  for (size_t at = 0; at + length <= bytes.size(); at += length) {
    if (statuses.find(bytes[at]) == std::string::npos) continue;
    std::string number = bytes.substr(at + 1, width);
    number.erase(number.find_last_not_of(' ') + 1);
    out.push_back(number);
  }
  return out;
}

int Count(const std::vector<std::string>& list, const std::string& wanted) {
  int n = 0;
  for (const std::string& s : list) n += s == wanted;
  return n;
}

class PartsEquipInTmux : public tmux_session::RuxInTmux {
 protected:
  void Start(const std::string& program = "rux", const std::string& settings = "") {
    const std::string bin = RUX_BIN_DIR;
    const std::string run = "cd " + Quote(install_.string()) + " && " + settings +
                            " PATH=" + Quote(bin) + ":\"$PATH\" exec " + Quote(bin + "/" + program);
    Tmux("new-session -d -s rux -x 80 -y 25 " + Quote(run));
  }
  bool Ended() {
    return Tmux("list-panes -t rux -F '#{pane_dead}'").find('1') != std::string::npos;
  }
  bool WaitEnded() {
    for (int i = 0; i < 200; ++i) {
      if (Ended()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(150)); }
  bool WaitForGone(const std::string& text) {
    for (int i = 0; i < 200; ++i) {
      if (Screen().find(text) == std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  // Enter through `fields` entries of an Add, one key at a time.
  void EnterThrough(int fields) {
    for (int i = 0; i < fields; ++i) {
      Send("Enter");
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  fs::path Data(const std::string& name) { return install_ / "DATA" / name; }
  std::string ConfigEntry(int n) {
    std::ifstream in(install_ / "MASTER.CFG");
    std::string line;
    for (int i = 0; i < n && std::getline(in, line); ++i) {
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
  }
};

constexpr int kPartLength = 416, kEquipLength = 359;
constexpr int kPartAddFields = 23, kEquipAddFields = 18;

TEST_F(PartsEquipInTmux, AddAPartAndAnItemFromTheMainMenuThenSortBoth) {
  const auto partsBefore = Numbers(Data("PARTS.LST"), kPartLength, 25, "FR");
  const auto itemsBefore = Numbers(Data("EQUIP.LST"), kEquipLength, 8, "FC");
  ASSERT_EQ(Count(partsBefore, "TMUX-PART"), 0);

  Start();
  ASSERT_TRUE(WaitFor("Version : 5.00")) << Screen();
  Send("x");
  ASSERT_TRUE(WaitFor("Press F1 for Menu - Press ESC to Quit")) << Screen();

  Send("F1 Enter Down Down Enter");  // DATABASES / Parts
  ASSERT_TRUE(WaitFor("Parts Inventory")) << Screen();
  ASSERT_TRUE(WaitFor("6205-2RS")) << Screen();
  Send("C-a");
  ASSERT_TRUE(WaitFor("Add Record to Database")) << Screen();
  Send("tmux-part");
  EnterThrough(kPartAddFields);
  ASSERT_TRUE(WaitFor("Hit F1 for Menu  -  Hit <ESC> to Quit")) << Screen();
  ASSERT_TRUE(WaitFor("TMUX-PART")) << Screen();
  const auto partsAdded = Numbers(Data("PARTS.LST"), kPartLength, 25, "FR");
  EXPECT_EQ(Count(partsAdded, "TMUX-PART"), 1);
  EXPECT_EQ(partsAdded.size(), partsBefore.size() + 1);

  // From the last part, so the first one showing tells the sort is done.
  Send("End");
  ASSERT_TRUE(WaitForGone("6205-2RS")) << Screen();
  Send("F1 Right Enter Enter");  // SORT / By Part Number
  ASSERT_TRUE(WaitFor("6205-2RS")) << Screen();
  Send("Escape");
  ASSERT_TRUE(WaitFor("Press F1 for Menu - Press ESC to Quit")) << Screen();

  const auto partsSorted = Numbers(Data("PARTS.LST"), kPartLength, 25, "FR");
  EXPECT_EQ(Count(partsSorted, "TMUX-PART"), 1);
  EXPECT_EQ(partsSorted.size(), partsAdded.size());
  EXPECT_TRUE(std::is_sorted(partsSorted.begin(), partsSorted.end()));
  EXPECT_EQ(fs::file_size(Data("PARTS.LST")), partsSorted.size() * kPartLength);
  EXPECT_EQ(ConfigEntry(18), std::to_string(partsSorted.size()));

  Send("F1 Right Enter Enter");  // EQUIPMENT / Listings
  ASSERT_TRUE(WaitFor("Equipment Listings")) << Screen();
  ASSERT_TRUE(WaitFor("P-101")) << Screen();
  Send("C-a");
  ASSERT_TRUE(WaitFor("Add Record to Database")) << Screen();
  Send("a-tmux");
  EnterThrough(kEquipAddFields);
  ASSERT_TRUE(WaitFor("A-TMUX")) << Screen();
  EXPECT_EQ(Count(Numbers(Data("EQUIP.LST"), kEquipLength, 8, "FC"), "A-TMUX"), 1);

  Send("Home");
  ASSERT_TRUE(WaitForGone("A-TMUX")) << Screen();
  Send("F1 Right Enter Enter");                // SORT / By Equipment Number
  ASSERT_TRUE(WaitFor("A-TMUX")) << Screen();  // now the first record
  Send("Escape");
  ASSERT_TRUE(WaitFor("Press F1 for Menu - Press ESC to Quit")) << Screen();

  const auto itemsSorted = Numbers(Data("EQUIP.LST"), kEquipLength, 8, "FC");
  ASSERT_FALSE(itemsSorted.empty());
  EXPECT_EQ(itemsSorted.front(), "A-TMUX");
  EXPECT_EQ(itemsSorted.size(), itemsBefore.size() + 1);
  EXPECT_TRUE(std::is_sorted(itemsSorted.begin(), itemsSorted.end()));
  EXPECT_EQ(ConfigEntry(19), std::to_string(itemsSorted.size()));

  const std::string log = Bytes(install_ / "USER.LOG");
  EXPECT_NE(log.find("  SHELL to Parts Inventory At "), std::string::npos) << log;
  EXPECT_NE(log.find("  EXIT From Parts Inventory At "), std::string::npos) << log;
  EXPECT_NE(log.find("  SHELL to Equipment Listings At "), std::string::npos) << log;
  EXPECT_NE(log.find("  EXIT From Equipment Listings At "), std::string::npos) << log;
}

// A record of a record file, as bytes.
std::string RecordOf(const fs::path& file, int length, long n) {
  return Bytes(file).substr((n - 1) * length, length);
}
std::string FieldOf(const std::string& record, int from, int width) {
  std::string text = record.substr(from - 1, width);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// equip killed right after the first record of a meter update is
// written: the next start finishes the update, once.
TEST_F(PartsEquipInTmux, AMeterUpdateKilledHalfWayIsFinishedOnceByTheNextStart) {
  constexpr int kTaskLength = 791;
  ASSERT_EQ(FieldOf(RecordOf(Data("EQUIP.LST"), kEquipLength, 1), 2, 8), "P-101");
  ASSERT_EQ(FieldOf(RecordOf(Data("EQUIP.LST"), kEquipLength, 9), 240, 25), "P-101");
  ASSERT_EQ(FieldOf(RecordOf(Data("TASKS.LST"), kTaskLength, 1), 2, 8), "P-101");
  ASSERT_EQ(FieldOf(RecordOf(Data("TASKS.LST"), kTaskLength, 1), 750, 10), " 408");

  Start("equip", "RUX_POSTING_KILL_AFTER=1");
  ASSERT_TRUE(WaitFor("Equipment Listings")) << Screen();
  Send("F1 Right Right Right Right Enter Enter");  // METER / Meter Readings
  ASSERT_TRUE(WaitFor("New Reading")) << Screen();
  Send("18600 Enter");
  Pause();
  Send("Escape");
  ASSERT_TRUE(WaitFor("Should Readings Be Posted.")) << Screen();
  Send("y");
  ASSERT_TRUE(WaitEnded()) << Screen();
  EXPECT_TRUE(fs::exists(install_ / "POSTING.JNL"));
  EXPECT_EQ(FieldOf(RecordOf(Data("EQUIP.LST"), kEquipLength, 1), 336, 10), "18600");
  EXPECT_EQ(FieldOf(RecordOf(Data("TASKS.LST"), kTaskLength, 1), 750, 10), " 408");

  Tmux("kill-session -t rux");
  Start("equip");
  ASSERT_TRUE(WaitFor("Equipment Listings")) << Screen();
  Send("Escape");
  ASSERT_TRUE(WaitEnded()) << Screen();
  EXPECT_FALSE(fs::exists(install_ / "POSTING.JNL"));
  EXPECT_EQ(FieldOf(RecordOf(Data("EQUIP.LST"), kEquipLength, 1), 336, 10), "18600");
  EXPECT_EQ(FieldOf(RecordOf(Data("EQUIP.LST"), kEquipLength, 9), 336, 10), "18600");
  const std::string task = RecordOf(Data("TASKS.LST"), kTaskLength, 1);
  EXPECT_EQ(FieldOf(task, 138, 10), "18600");
  EXPECT_EQ(FieldOf(task, 750, 10), " 588");

  // A third start finds nothing left to do.
  Tmux("kill-session -t rux");
  Start("equip");
  ASSERT_TRUE(WaitFor("Equipment Listings")) << Screen();
  Send("Escape");
  ASSERT_TRUE(WaitEnded()) << Screen();
  EXPECT_EQ(FieldOf(RecordOf(Data("TASKS.LST"), kTaskLength, 1), 750, 10), " 588");
}

// parts or equip ended from outside with an edit not saved: a signal to
// the program, or the terminal going away (the tmux server killed, as an
// SSH connection drops).  The program ends in order: its "EXIT From"
// line, the exit status of the signal, and the stored record unchanged.
enum class Ending { Hup, Term, HangUp };
struct OutsideEnd {
  const char* name;
  const char* program;
  const char* title;  // in its header and its USER.LOG lines
  const char* file;
  Ending how;
};
void PrintTo(const OutsideEnd& c, std::ostream* os) {
  *os << c.name;
}

class RecordFormEndedFromOutside : public PartsEquipInTmux,
                                   public ::testing::WithParamInterface<OutsideEnd> {};

TEST_P(RecordFormEndedFromOutside, EndsInOrderWithoutSavingTheEdit) {
  const OutsideEnd& c = GetParam();
  const std::string before = Bytes(Data(c.file));
  LaunchNotingStatus(install_, c.program);
  ASSERT_TRUE(WaitFor(c.title)) << Screen();
  ASSERT_TRUE(WaitFor("Hit F1 for Menu")) << Screen();
  Send("Down Down");    // past the field beside the number, to description 1
  Send("X Y Z Enter");  // changed, not saved
  ASSERT_TRUE(WaitFor(": XYZ ")) << Screen();
  const pid_t pid = ProgramPid(c.program);
  ASSERT_GT(pid, 0);
  switch (c.how) {
    case Ending::Hup:
      kill(pid, SIGHUP);
      EXPECT_EQ(NotedStatus(), std::to_string(128 + SIGHUP));
      break;
    case Ending::Term:
      kill(pid, SIGTERM);
      EXPECT_EQ(NotedStatus(), std::to_string(128 + SIGTERM));
      break;
    case Ending::HangUp:
      Tmux("kill-server");
      break;
  }
  const std::string exitLine = std::string("  EXIT From ") + c.title + " At ";
  ASSERT_TRUE(LogShows(exitLine)) << UserLog();
  const std::string log = UserLog();
  EXPECT_EQ(log.find(exitLine), log.rfind(exitLine)) << log;
  EXPECT_EQ(Bytes(Data(c.file)), before);
  EXPECT_FALSE(fs::exists(install_ / "RUXERR.LOG"));
}

INSTANTIATE_TEST_SUITE_P(
    Endings, RecordFormEndedFromOutside,
    ::testing::Values(
        OutsideEnd{"PartsOnSighup", "parts", "Parts Inventory", "PARTS.LST", Ending::Hup},
        OutsideEnd{"PartsOnSigterm", "parts", "Parts Inventory", "PARTS.LST", Ending::Term},
        OutsideEnd{"PartsOnHangUp", "parts", "Parts Inventory", "PARTS.LST", Ending::HangUp},
        OutsideEnd{"EquipOnSighup", "equip", "Equipment Listings", "EQUIP.LST", Ending::Hup},
        OutsideEnd{"EquipOnHangUp", "equip", "Equipment Listings", "EQUIP.LST", Ending::HangUp}),
    [](const ::testing::TestParamInfo<OutsideEnd>& info) { return std::string(info.param.name); });

}  // namespace
