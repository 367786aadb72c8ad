// Several users of one installation at once, as a plant meets it: real rux
// logins side by side in one tmux server on a copy of the demo, each
// starting the editors from its main menu, and the files compared byte
// for byte with the demo's afterwards.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/config.h"
#include "platform/filelock.h"
#include "tests/terminal/tmux_session.h"

namespace {

namespace fs = std::filesystem;
using tmux_session::FileText;
using tmux_session::Output;
using tmux_session::WaitUntil;

constexpr const char* kMainMenu = "Press F1 for Menu - Press ESC to Quit";

// One record of a file that differs from the demo's.
struct ChangedRecord {
  long number;
  std::string bytes;
};

// One editor of the suite as two users meet it.
struct Editor {
  const char* name;
  const char* menuKeys;  // from rux's main menu to the editor
  const char* ready;     // shows when the form is up and waiting
  const char* file;      // its record file, from the installation
  int length;            // record length
  int capacityEntry;     // of MASTER.CFG
  long inUse;            // records 1 to inUse of the demo are in use
  const char* addKeys;   // opens the entry window of a new record
  const char* addShown;  // shows while its entries are typed ("": none)
  const char* entryA;    // the first user's entries (the unique text first)
  const char* entryB;    // the second user's
  const char* uniqueA;   // text only the first user's record holds
  const char* uniqueB;
  int moreEnters = 0;      // Enters after the entries when addShown is ""
  const char* deleteKeys;  // deletes the record shown, the question answered
  const char* moveOn;      // from the record shown to the next one
  const char* typeKeys;    // starts the edit of a field of the record shown
  const char* leftOpen;    // an edit of another field, left unfinished
  const char* edited;      // an edit of record 1 ending in the text "QQ-NEW"
  const char* saveKeys;    // saves the record shown
  bool childProgram;       // a program rux starts (else rux's own screen)
};
void PrintTo(const Editor& e, std::ostream* os) {
  *os << e.name;
}

class PlantUsers : public tmux_session::RuxInTmux {
 protected:
  static fs::path Demo() { return fs::path(RUX_SOURCE_DIR) / "demo"; }

  // rux for one user, in a tmux session of that name: the title screen,
  // then the main menu; with security on (it is off in the demo) the login
  // as `name` in between.
  void LogIn(const std::string& user, const std::string& name = "") {
    LaunchIn(user, install_, "rux");
    ASSERT_TRUE(WaitFor(user, "Version : 5.00")) << Screen(user);
    Send(user, "x");
    if (!name.empty()) {
      ASSERT_TRUE(WaitFor(user, "USER NAME:")) << Screen(user);
      Send(user, name + " Enter");
    }
    ASSERT_TRUE(WaitFor(user, kMainMenu)) << Screen(user);
  }
  // From rux's main menu to an editor (anything with its menuKeys and
  // ready text), its form up and waiting.
  template <class Form>
  void Open(const std::string& user, const Form& form) {
    Send(user, form.menuKeys);
    ASSERT_TRUE(WaitFor(user, form.ready)) << Screen(user);
  }
  template <class Form>
  void LogInTo(const std::string& user, const Form& form) {
    ASSERT_NO_FATAL_FAILURE(LogIn(user));
    ASSERT_NO_FATAL_FAILURE(Open(user, form));
  }
  // Out of the editor, back in rux's main menu.
  void LeaveEditor(const std::string& user) {
    Send(user, "Escape");
    ASSERT_TRUE(WaitFor(user, kMainMenu)) << Screen(user);
  }
  // The entry window of a new record opened (an add's or a copy's).
  void OpenEntry(const std::string& user, const Editor& e) {
    Send(user, e.addKeys);
    if (*e.addShown) {
      ASSERT_TRUE(WaitFor(user, e.addShown)) << Screen(user);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  // The rest of the entries, once the unique text is typed, up to the
  // save.
  void FinishEntry(const std::string& user, const Editor& e) {
    if (*e.addShown) {
      ASSERT_NO_FATAL_FAILURE(PressWhileShown(user, e.addShown));
      // a copy's: Enter is yes
      ASSERT_NO_FATAL_FAILURE(PressWhileShown(user, "Should Record Be Saved."));
    } else {
      for (int i = 0; i < e.moreEnters; ++i) {
        Send(user, "Enter");
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    }
  }
  // Presses `key` while `text` shows (the entry window of an add), one
  // key at a time as a user would.
  void PressWhileShown(const std::string& user, const std::string& text,
                       const std::string& key = "Enter") {
    for (int i = 0; i < 60 && Shows(user, text); ++i) {
      Send(user, key);
      std::this_thread::sleep_for(std::chrono::milliseconds(120));
    }
    ASSERT_FALSE(Shows(user, text)) << Screen(user);
  }
  // The records of a file of the installation that differ from the demo's
  // (a record past either end counts as differing).
  std::vector<ChangedRecord> ChangedRecords(const std::string& file, int length) {
    const std::string now = FileText(install_ / file);
    const std::string demo = FileText(Demo() / file);
    std::vector<ChangedRecord> changed;
    const size_t records = (std::max(now.size(), demo.size()) + length - 1) / length;
    for (size_t i = 0; i < records; ++i) {
      const std::string a = i * length < now.size() ? now.substr(i * length, length) : "";
      const std::string b = i * length < demo.size() ? demo.substr(i * length, length) : "";
      if (a != b) changed.push_back({static_cast<long>(i) + 1, a});
    }
    return changed;
  }
  // Every line of the user log whole: the separator, or a line with its
  // time, each ended by CR LF, none cut into or run together.
  void ExpectWholeLogLines() {
    const std::string log = UserLog();
    ASSERT_FALSE(log.empty());
    ASSERT_TRUE(log.ends_with("\r\n")) << log;
    size_t from = 0;
    for (size_t end; (end = log.find("\r\n", from)) != std::string::npos; from = end + 2) {
      const std::string line = log.substr(from, end - from);
      EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
      EXPECT_TRUE(line == std::string(40, '-') || line.find(" At ") != std::string::npos) << line;
    }
  }
  long CapacityEntry(int entry) { return std::stol(ConfigLine(entry)); }
};

const Editor kManufacturers{.name = "Manufacturers",
                            .menuKeys = "F1 Enter Enter",
                            .ready = "MANUFACTURER LISTINGS",
                            .file = "DATA/MANUFACT.LST",
                            .length = 200,
                            .capacityEntry = 16,
                            .inUse = 12,
                            .addKeys = "F1 Right Enter Enter",
                            .addShown = "Add Record Menu",
                            .entryA = "M901 Enter ALPHA-WORKS Enter",
                            .entryB = "M902 Enter BETA-WORKS Enter",
                            .uniqueA = "ALPHA-WORKS",
                            .uniqueB = "BETA-WORKS",
                            .deleteKeys = "F1 Right Enter Down Down Enter y",
                            .moveOn = "",  // the editor goes to the first company itself
                            .typeKeys = "Down Q",
                            .leftOpen = "Down Down ZZ-OLD",
                            .edited = "Down QQ-NEW Enter",
                            .saveKeys = "F1 Right Enter Down Enter",
                            .childProgram = false};
const Editor kParts{.name = "Parts",
                    .menuKeys = "F1 Enter Down Down Enter",
                    .ready = "Hit F1 for Menu  -  Hit <ESC> to Quit",
                    .file = "DATA/PARTS.LST",
                    .length = 416,
                    .capacityEntry = 18,
                    .inUse = 15,
                    .addKeys = "C-a",
                    .addShown = "Add Record to Database",
                    .entryA = "PART-ALPHA Enter",
                    .entryB = "PART-BETA Enter",
                    .uniqueA = "PART-ALPHA",
                    .uniqueB = "PART-BETA",
                    .deleteKeys = "C-d y",
                    .moveOn = "PageDown",
                    .typeKeys = "Q",
                    .leftOpen = "Down Down ZZ-OLD",
                    .edited = "QQ-NEW Enter",
                    .saveKeys = "C-s y",
                    .childProgram = true};
// The number line and Task 1 typed, then the other six lines and the nine
// part lines left blank.
const Editor kOffplanTasks{.name = "OffplanTasks",
                           .menuKeys = "F1 Right Enter Down Down Enter",
                           .ready = "F1 for Menu - <ESC> to Quit",
                           .file = "DATA/OFFPLAN.LST",
                           .length = 780,
                           .capacityEntry = 21,
                           .inUse = 7,
                           .addKeys = "C-a",
                           .addShown = "",
                           .entryA = "P-101 Enter TASK-OF-ALPHA Enter",
                           .entryB = "C-301 Enter TASK-OF-BETA Enter",
                           .uniqueA = "TASK-OF-ALPHA",
                           .uniqueB = "TASK-OF-BETA",
                           .moreEnters = 16,
                           .deleteKeys = "C-d y",
                           .moveOn = "PageDown",
                           .typeKeys = "Q",
                           .leftOpen = "Down Down ZZ-OLD",
                           .edited = "Down QQ-NEW Enter",
                           .saveKeys = "C-s y",
                           .childProgram = true};
// A copy of the valve shown: the number, the serial number, the save
// question answered with Enter.
const Editor kValves{.name = "Valves",
                     .menuKeys = "F1 Right Right Enter Enter",
                     .ready = "Hit F1 for Menu",
                     .file = "DATA/VALVE.LST",
                     .length = 309,
                     .capacityEntry = 23,
                     .inUse = 8,
                     .addKeys = "C-c",
                     .addShown = "Copy Record to Database",
                     .entryA = "V-ALPHA Enter",
                     .entryB = "V-BETA Enter",
                     .uniqueA = "V-ALPHA",
                     .uniqueB = "V-BETA",
                     .deleteKeys = "DC y",
                     .moveOn = "PageDown",
                     .typeKeys = "Down Enter",
                     .leftOpen = "Down Down Enter C-End ZZ-OLD",
                     .edited = "Down Enter C-End QQ-NEW Enter",
                     .saveKeys = "C-s y",
                     .childProgram = true};

// Whether the demo's free records take the new ones, or every record
// within the capacity is in use and each add raises it.
enum class Room { FreeRecords, CapacityRaises };
struct AddsAtOnce {
  Editor editor;
  Room room;
};
void PrintTo(const AddsAtOnce& c, std::ostream* os) {
  *os << c.editor.name << (c.room == Room::FreeRecords ? "IntoFreeRecords" : "ByCapacityRaises");
}

class AddsAtOneMoment : public PlantUsers, public ::testing::WithParamInterface<AddsAtOnce> {};

// Both users open the entry window before either has typed a thing; both
// new records are kept, each in a record of its own, no other record
// touched, and the capacity covers both.
TEST_P(AddsAtOneMoment, BothAreKeptEachInItsOwnRecord) {
  const Editor& e = GetParam().editor;
  if (GetParam().room == Room::CapacityRaises)
    SetConfigLine(e.capacityEntry, std::to_string(e.inUse));
  const std::string config = FileText(install_ / "MASTER.CFG");
  for (const std::string user : {"alpha", "beta"}) ASSERT_NO_FATAL_FAILURE(LogInTo(user, e));
  for (const std::string user : {"alpha", "beta"}) ASSERT_NO_FATAL_FAILURE(OpenEntry(user, e));
  Send("alpha", e.entryA);
  Send("beta", e.entryB);
  for (const std::string user : {"alpha", "beta"}) {
    ASSERT_NO_FATAL_FAILURE(FinishEntry(user, e));
    ASSERT_TRUE(WaitFor(user, e.ready)) << Screen(user);
    EXPECT_FALSE(Shows(user, "BY ANOTHER USER")) << Screen(user);
  }
  for (const std::string user : {"alpha", "beta"}) Send(user, "Escape");
  for (const std::string user : {"alpha", "beta"})
    ASSERT_TRUE(WaitFor(user, kMainMenu)) << Screen(user);

  const std::vector<ChangedRecord> changed = ChangedRecords(e.file, e.length);
  ASSERT_EQ(changed.size(), 2u);
  const bool alphaFirst = changed[0].bytes.find(e.uniqueA) != std::string::npos;
  EXPECT_NE(changed[alphaFirst ? 0 : 1].bytes.find(e.uniqueA), std::string::npos);
  EXPECT_NE(changed[alphaFirst ? 1 : 0].bytes.find(e.uniqueB), std::string::npos);
  for (const ChangedRecord& r : changed) EXPECT_GT(r.number, e.inUse);
  if (GetParam().room == Room::FreeRecords) {
    EXPECT_EQ(FileText(install_ / "MASTER.CFG"), config);
  } else {
    EXPECT_GE(CapacityEntry(e.capacityEntry), changed[1].number);
  }
  ExpectWholeLogLines();
}

// Copies on the record forms and the task editor: the number, then (the
// part's) the fields a copy asks for and its save question, answered with
// Enter; the task's is written once its number is found.
Editor Copying(Editor e, const char* name, const char* addShown, const char* entryA,
               const char* entryB, int moreEnters) {
  e.name = name;
  e.addKeys = "C-c";
  e.addShown = addShown;
  e.entryA = entryA;
  e.entryB = entryB;
  e.uniqueA = entryA;
  e.uniqueB = entryB;
  e.moreEnters = moreEnters;
  return e;
}
const Editor kPartCopies =
    Copying(kParts, "PartCopies", "Copy Record to Database", "PART-ALPHA", "PART-BETA", 0);
const Editor kTaskCopies = Copying(kOffplanTasks, "OffplanTaskCopies", "", "F-501", "H-701", 1);

const Editor kEditors[] = {kManufacturers, kParts, kOffplanTasks, kValves};
std::vector<AddsAtOnce> AllAdds() {
  std::vector<AddsAtOnce> cases;
  for (const Editor& e : kEditors)
    for (Room room : {Room::FreeRecords, Room::CapacityRaises}) cases.push_back({e, room});
  for (const Editor& e : {kPartCopies, kTaskCopies})
    for (Room room : {Room::FreeRecords, Room::CapacityRaises}) cases.push_back({e, room});
  return cases;
}
INSTANTIATE_TEST_SUITE_P(PlantUsers, AddsAtOneMoment, ::testing::ValuesIn(AllAdds()),
                         [](const auto& info) {
                           std::ostringstream name;
                           PrintTo(info.param, &name);
                           return name.str();
                         });

// The first user deletes the record both show and moves on; the second,
// who could only view it, then starts an edit of it: told, and the record
// stays deleted (no company, part, task or valve of blank fields comes
// back with the typed character).
class DeleteWhileViewed : public PlantUsers, public ::testing::WithParamInterface<Editor> {};

TEST_P(DeleteWhileViewed, TheViewerCannotBringTheRecordBack) {
  const Editor& e = GetParam();
  for (const std::string user : {"alpha", "beta"}) {
    ASSERT_NO_FATAL_FAILURE(LogInTo(user, e));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  Send("alpha", e.deleteKeys);
  ASSERT_TRUE(WaitUntil([&] { return FileText(install_ / e.file).substr(0, 1) == "T"; }))
      << Screen("alpha");
  if (*e.moveOn) Send("alpha", e.moveOn);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  Send("beta", e.typeKeys);
  ASSERT_TRUE(WaitFor("beta", "CHANGED BY ANOTHER USER - NOT SAVED")) << Screen("beta");
  Send("beta", "x");
  // Nothing was typed into it: no save question on the way out.
  ASSERT_NO_FATAL_FAILURE(LeaveEditor("beta"));
  ASSERT_NO_FATAL_FAILURE(LeaveEditor("alpha"));
  const std::vector<ChangedRecord> changed = ChangedRecords(e.file, e.length);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].number, 1);
  EXPECT_EQ(changed[0].bytes.substr(0, 1), "T");
}

INSTANTIATE_TEST_SUITE_P(PlantUsers, DeleteWhileViewed, ::testing::ValuesIn(kEditors),
                         [](const auto& info) { return std::string(info.param.name); });

// The program of the user who holds record 1, in the middle of an edit of
// it, is killed or loses its terminal; the user who could only view it
// may then edit and save it, and nothing of the unfinished edit is
// written.
enum class Ending { KilledWithSigkill, TerminalClosed };
struct HolderGone {
  Editor editor;
  Ending ending;
};
void PrintTo(const HolderGone& c, std::ostream* os) {
  *os << c.editor.name << (c.ending == Ending::KilledWithSigkill ? "Killed" : "TerminalClosed");
}

class HolderEnds : public PlantUsers, public ::testing::WithParamInterface<HolderGone> {
 protected:
  // The program that shows the user's editor: rux itself or its child.
  pid_t EditorPid(const std::string& user, bool child) {
    const pid_t rux = PanePid(user);
    if (!child) return rux;
    const std::string children =
        Output("cat /proc/" + std::to_string(rux) + "/task/*/children 2>/dev/null");
    return children.empty() ? 0 : std::stoi(children);
  }
};

TEST_P(HolderEnds, TheViewerThenEditsTheRecordAndNothingUnfinishedIsWritten) {
  const Editor& e = GetParam().editor;
  for (const std::string user : {"alpha", "beta"}) {
    ASSERT_NO_FATAL_FAILURE(LogInTo(user, e));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  Send("alpha", e.leftOpen);
  ASSERT_TRUE(WaitFor("alpha", "ZZ-OLD")) << Screen("alpha");
  if (GetParam().ending == Ending::KilledWithSigkill) {
    const pid_t holder = EditorPid("alpha", e.childProgram);
    ASSERT_GT(holder, 0);
    ASSERT_EQ(kill(holder, SIGKILL), 0);
  } else {
    const pid_t rux = EditorPid("alpha", false);
    Tmux("kill-session -t alpha");
    ASSERT_TRUE(WaitUntil([&] { return kill(rux, 0) != 0; })) << "rux still runs";
    // rux removed its own session file on the way out.
    for (const auto& entry : fs::directory_iterator(install_))
      EXPECT_FALSE(
          entry.path().filename().string().ends_with("." + std::to_string(rux) + ".LOGGED"))
          << entry.path();
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  Send("beta", e.edited);
  ASSERT_TRUE(WaitFor("beta", "QQ-NEW")) << Screen("beta");
  Send("beta", e.saveKeys);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_FALSE(Shows("beta", "BY ANOTHER USER")) << Screen("beta");
  ASSERT_NO_FATAL_FAILURE(LeaveEditor("beta"));
  const std::vector<ChangedRecord> changed = ChangedRecords(e.file, e.length);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].number, 1);
  EXPECT_NE(changed[0].bytes.find("QQ-NEW"), std::string::npos) << changed[0].bytes;
  EXPECT_EQ(changed[0].bytes.find("ZZ-OLD"), std::string::npos) << changed[0].bytes;
  EXPECT_EQ(FileText(install_ / "MASTER.CFG"), FileText(Demo() / "MASTER.CFG"));
  ExpectWholeLogLines();
}

std::vector<HolderGone> AllEndings() {
  std::vector<HolderGone> cases;
  for (const Editor& e : kEditors)
    for (Ending ending : {Ending::KilledWithSigkill, Ending::TerminalClosed})
      cases.push_back({e, ending});
  return cases;
}
INSTANTIATE_TEST_SUITE_P(PlantUsers, HolderEnds, ::testing::ValuesIn(AllEndings()),
                         [](const auto& info) {
                           std::ostringstream name;
                           PrintTo(info.param, &name);
                           return name.str();
                         });

// Another program keeps the installation's update lock (a long posting,
// say) while a user saves: after the wait the user is told, the edits stay
// on the form, nothing is written; once the lock is free the same edits
// are saved.
class FilesBusy : public PlantUsers, public ::testing::WithParamInterface<Editor> {
 protected:
  // The update lock held by this test process, as another program would.
  void HoldUpdateLock() {
    lockFd_ = ::open((install_ / "RUX.LCK").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    ASSERT_GE(lockFd_, 0);
    ASSERT_TRUE(plat::LockRange(lockFd_, plat::kWholeFile, plat::LockKind::Exclusive,
                                std::chrono::milliseconds{0}));
  }
  void LetGo() {
    if (lockFd_ >= 0) ::close(lockFd_);
    lockFd_ = -1;
  }
  void TearDown() override {
    LetGo();
    PlantUsers::TearDown();
  }
  int lockFd_ = -1;
};

TEST_P(FilesBusy, TheEditsStayOnTheFormUntilTheyCanBeSaved) {
  const Editor& e = GetParam();
  ASSERT_NO_FATAL_FAILURE(LogInTo("beta", e));
  HoldUpdateLock();
  Send("beta", e.edited);
  ASSERT_TRUE(WaitFor("beta", "QQ-NEW")) << Screen("beta");
  Send("beta", e.saveKeys);
  ASSERT_TRUE(WaitFor("beta", "FILES BUSY WITH ANOTHER USER - NOT SAVED")) << Screen("beta");
  Send("beta", "x");
  ASSERT_TRUE(WaitGone("beta", "FILES BUSY")) << Screen("beta");
  EXPECT_TRUE(Shows("beta", "QQ-NEW")) << Screen("beta");
  EXPECT_TRUE(ChangedRecords(e.file, e.length).empty());
  LetGo();
  Send("beta", e.saveKeys);
  ASSERT_TRUE(WaitUntil([&] { return !ChangedRecords(e.file, e.length).empty(); }))
      << Screen("beta");
  ASSERT_NO_FATAL_FAILURE(LeaveEditor("beta"));
  const std::vector<ChangedRecord> changed = ChangedRecords(e.file, e.length);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].number, 1);
  EXPECT_NE(changed[0].bytes.find("QQ-NEW"), std::string::npos) << changed[0].bytes;
}

INSTANTIATE_TEST_SUITE_P(PlantUsers, FilesBusy, ::testing::ValuesIn(kEditors),
                         [](const auto& info) { return std::string(info.param.name); });

// Home and End in the company editor with a record changed: the save
// prompt writes the record that was edited, not the one jumped to (End
// would leave a second copy of the company in the last record, Home write
// it over the first company).
struct JumpCase {
  const char* name;
  const char* before;  // from record 1 to the record edited
  long edited;         // its number
  const char* jump;
};
void PrintTo(const JumpCase& c, std::ostream* os) {
  *os << c.name;
}
class CompanyJump : public PlantUsers, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(CompanyJump, SavesTheRecordEdited) {
  ASSERT_NO_FATAL_FAILURE(LogInTo("alpha", kManufacturers));
  if (*GetParam().before) {
    Send("alpha", GetParam().before);
    ASSERT_TRUE(WaitFor("alpha", "FISHER CONTROLS")) << Screen("alpha");
  }
  Send("alpha", "Down QQ-NEW Enter");
  ASSERT_TRUE(WaitFor("alpha", "QQ-NEW")) << Screen("alpha");
  Send("alpha", GetParam().jump);
  ASSERT_TRUE(WaitFor("alpha", "Do You Want To Save Changes")) << Screen("alpha");
  Send("alpha", "y");
  ASSERT_TRUE(WaitUntil([&] { return !ChangedRecords(kManufacturers.file, 200).empty(); }));
  EXPECT_FALSE(Shows("alpha", "BY ANOTHER USER")) << Screen("alpha");
  ASSERT_NO_FATAL_FAILURE(LeaveEditor("alpha"));
  const std::vector<ChangedRecord> changed = ChangedRecords(kManufacturers.file, 200);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].number, GetParam().edited);
  EXPECT_NE(changed[0].bytes.find("QQ-NEW"), std::string::npos) << changed[0].bytes;
  EXPECT_EQ(FileText(install_ / "MASTER.CFG"), FileText(Demo() / "MASTER.CFG"));
}

INSTANTIATE_TEST_SUITE_P(PlantUsers, CompanyJump,
                         ::testing::Values(JumpCase{"End", "", 1, "End"},
                                           JumpCase{"Home", "PageDown", 2, "Home"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every part within the capacity is in use; one user adds a part, which
// raises the capacity, while another user's parts form, started before,
// runs on: that form pages to the new part and will not give another part
// its number.
TEST_F(PlantUsers, APartAddedPastTheCapacityCountsInAnotherUsersForm) {
  SetConfigLine(kParts.capacityEntry, std::to_string(kParts.inUse));
  for (const std::string user : {"alpha", "beta"}) ASSERT_NO_FATAL_FAILURE(LogInTo(user, kParts));
  Send("alpha", "C-a");
  ASSERT_TRUE(WaitFor("alpha", kParts.addShown)) << Screen("alpha");
  Send("alpha", "PART-X Enter");
  PressWhileShown("alpha", kParts.addShown);
  ASSERT_EQ(CapacityEntry(kParts.capacityEntry), kParts.inUse + 1);
  Send("beta", "End");
  ASSERT_TRUE(WaitFor("beta", "PART-X")) << Screen("beta");
  Send("beta", "Home");
  ASSERT_TRUE(WaitFor("beta", "6205-2RS")) << Screen("beta");
  Send("beta", "PART-X Enter");
  ASSERT_TRUE(WaitFor("beta", "NUMBER ALREADY EXISTS")) << Screen("beta");
  Send("beta", "x Escape");  // the message, then the number given up
  for (const std::string user : {"alpha", "beta"}) ASSERT_NO_FATAL_FAILURE(LeaveEditor(user));
  const std::vector<ChangedRecord> changed = ChangedRecords(kParts.file, kParts.length);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].number, kParts.inUse + 1);
}

// The same in the company, task and valve editors: End reaches a record another
// user added past the capacity after this editor was opened.
class AddedPastTheCapacity : public PlantUsers, public ::testing::WithParamInterface<Editor> {};

TEST_P(AddedPastTheCapacity, IsShownToAnotherUserAtTheEnd) {
  const Editor& e = GetParam();
  SetConfigLine(e.capacityEntry, std::to_string(e.inUse));
  for (const std::string user : {"alpha", "beta"}) ASSERT_NO_FATAL_FAILURE(LogInTo(user, e));
  ASSERT_NO_FATAL_FAILURE(OpenEntry("alpha", e));
  Send("alpha", e.entryA);
  ASSERT_NO_FATAL_FAILURE(FinishEntry("alpha", e));
  ASSERT_TRUE(WaitUntil([&] { return CapacityEntry(e.capacityEntry) == e.inUse + 1; }));
  ASSERT_TRUE(WaitUntil([&] { return ChangedRecords(e.file, e.length).size() == 1; }));
  // End, then PgDn: the valve editor's End stops one below the capacity.
  Send("beta", "End PageDown");
  ASSERT_TRUE(WaitFor("beta", e.uniqueA)) << Screen("beta");
  for (const std::string user : {"alpha", "beta"}) ASSERT_NO_FATAL_FAILURE(LeaveEditor(user));
}

INSTANTIATE_TEST_SUITE_P(PlantUsers, AddedPastTheCapacity,
                         ::testing::Values(kManufacturers, kOffplanTasks, kValves),
                         [](const auto& info) { return std::string(info.param.name); });

// Two logins at different levels, the clerk's first, so that USER.TMP
// holds the boss's level: each program a login starts keeps its own
// user's level (the clerk's may not delete, the boss's may).
struct ChildProgram {
  const char* name;
  const char* menuKeys;
  const char* ready;
};
void PrintTo(const ChildProgram& c, std::ostream* os) {
  *os << c.name;
}
class LevelsOfChildren : public PlantUsers, public ::testing::WithParamInterface<ChildProgram> {
 protected:
  // Security on, with users BOSS (level 4) and CLERK (level 1), no
  // passwords.
  void Secure() {
    SetConfigLine(common::kSecurity, "Y");
    const std::string noPassword(15, ' ');
    std::ofstream(install_ / "USER.DAT", std::ios::binary)
        << "BOSS" + std::string(11, ' ') + noPassword + "52" + "CLERK" + std::string(10, ' ') +
               noPassword + "49";
  }
};

// The boss logs in after the clerk and leaves first: what the clerk
// starts afterwards still runs at the clerk's level.
TEST_P(LevelsOfChildren, AnotherUsersExitLeavesTheSessionAsItWas) {
  Secure();
  LogIn("clerk", "CLERK");
  LogIn("boss", "BOSS");
  Send("boss", "Escape");
  ASSERT_TRUE(WaitForClosingScreen("boss")) << Screen("boss");
  ASSERT_NO_FATAL_FAILURE(Open("clerk", GetParam()));
  Send("clerk", "C-d");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_FALSE(Shows("clerk", "Should Record Be Deleted.")) << Screen("clerk");
  ASSERT_NO_FATAL_FAILURE(LeaveEditor("clerk"));
}

TEST_P(LevelsOfChildren, EachKeepsTheLevelOfItsOwnLogin) {
  Secure();
  LogIn("clerk", "CLERK");
  LogIn("boss", "BOSS");
  EXPECT_EQ(FileText(install_ / "USER.TMP").substr(0, 1), "4");
  for (const std::string user : {"clerk", "boss"}) ASSERT_NO_FATAL_FAILURE(Open(user, GetParam()));
  // The boss on another record than the clerk's, which the clerk holds.
  Send("boss", "PageDown");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  Send("clerk", "C-d");
  Send("boss", "C-d");
  ASSERT_TRUE(WaitFor("boss", "Should Record Be Deleted.")) << Screen("boss");
  Send("boss", "n");
  EXPECT_FALSE(Shows("clerk", "Should Record Be Deleted.")) << Screen("clerk");
  for (const std::string user : {"clerk", "boss"}) ASSERT_NO_FATAL_FAILURE(LeaveEditor(user));
}

INSTANTIATE_TEST_SUITE_P(
    PlantUsers, LevelsOfChildren,
    ::testing::Values(ChildProgram{"Parts", kParts.menuKeys, kParts.ready},
                      ChildProgram{"Equipment", "F1 Right Enter Enter", "Hit F1 for Menu"},
                      ChildProgram{"ScheduledTasks", "F1 Right Enter Down Enter",
                                   "Hit F1 for Menu"},
                      ChildProgram{"OffplanTasks", kOffplanTasks.menuKeys, kOffplanTasks.ready}),
    [](const auto& info) { return std::string(info.param.name); });

// A sort asked for while another user has the file open is refused and
// leaves the file as it was; once that user has left the editor the same
// sort goes through, the other user coming back finds the sorted file,
// and an edit saved after the sort lands in the record shown.
struct SortCase {
  Editor editor;
  const char* sortKeys;  // a sort item of the editor's menu
  const char* refusal;
};
void PrintTo(const SortCase& c, std::ostream* os) {
  *os << c.editor.name;
}
class SortWhileOpen : public PlantUsers, public ::testing::WithParamInterface<SortCase> {};

TEST_P(SortWhileOpen, RefusedThenDoneOnceTheOtherHasLetGo) {
  const Editor& e = GetParam().editor;
  const std::string demo = FileText(Demo() / e.file);
  for (const std::string user : {"alpha", "beta"}) ASSERT_NO_FATAL_FAILURE(LogInTo(user, e));
  Send("beta", GetParam().sortKeys);
  ASSERT_TRUE(WaitFor("beta", GetParam().refusal)) << Screen("beta");
  Send("beta", "x");
  ASSERT_TRUE(WaitGone("beta", GetParam().refusal)) << Screen("beta");
  EXPECT_EQ(FileText(install_ / e.file), demo);

  ASSERT_NO_FATAL_FAILURE(LeaveEditor("alpha"));
  Send("beta", GetParam().sortKeys);
  ASSERT_TRUE(WaitUntil([&] { return FileText(install_ / e.file) != demo; })) << Screen("beta");
  ASSERT_TRUE(WaitFor("beta", e.ready)) << Screen("beta");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const std::string sorted = FileText(install_ / e.file);
  ASSERT_GE(sorted.size(), static_cast<size_t>(e.length));
  // The number of the sorted file's first record (field 2).
  const std::string first = sorted.substr(1, sorted.find("  ", 1) - 1);
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(Shows("beta", first)) << first << "\n" << Screen("beta");

  ASSERT_NO_FATAL_FAILURE(Open("alpha", e));
  EXPECT_TRUE(Shows("alpha", first)) << first << "\n" << Screen("alpha");

  Send("beta", e.edited);
  ASSERT_TRUE(WaitFor("beta", "QQ-NEW")) << Screen("beta");
  Send("beta", e.saveKeys);
  ASSERT_TRUE(WaitUntil([&] { return FileText(install_ / e.file) != sorted; })) << Screen("beta");
  EXPECT_FALSE(Shows("beta", "BY ANOTHER USER")) << Screen("beta");
  for (const std::string user : {"alpha", "beta"}) ASSERT_NO_FATAL_FAILURE(LeaveEditor(user));
  const std::string now = FileText(install_ / e.file);
  ASSERT_EQ(now.size(), sorted.size());
  EXPECT_NE(now.substr(0, e.length).find("QQ-NEW"), std::string::npos) << now.substr(0, e.length);
  EXPECT_EQ(now.substr(e.length), sorted.substr(e.length));
}

INSTANTIATE_TEST_SUITE_P(PlantUsers, SortWhileOpen,
                         ::testing::Values(SortCase{kManufacturers,
                                                    "F1 Right Right Enter Down Enter",
                                                    "IN USE BY ANOTHER USER - NOT SORTED"},
                                           SortCase{kParts, "F1 Right Enter Down Enter",
                                                    "PARTS.LST IS IN USE BY ANOTHER PROGRAM"},
                                           SortCase{kOffplanTasks, "F1 Right Enter Down Enter",
                                                    "OFFPLAN.LST IS IN USE BY ANOTHER PROGRAM"},
                                           SortCase{kValves, "F1 Right Enter Down Enter",
                                                    "VALVE.LST IS IN USE BY ANOTHER PROGRAM"}),
                         [](const auto& info) { return std::string(info.param.editor.name); });

// A save refused because another program (a posting, a stock booking)
// changed the record since it was shown: while the refusal waits for the
// user's key, another user's save goes through at once.
class RefusalShown : public PlantUsers, public ::testing::WithParamInterface<Editor> {
 protected:
  // Record n changed in place as another program's write would change it.
  void ChangeLastByte(const Editor& e, long n) {
    std::fstream file(install_ / e.file, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(n * e.length - 1);
    file.put('X');
  }
};

TEST_P(RefusalShown, KeepsNoOtherUserWaiting) {
  const Editor& e = GetParam();
  for (const std::string user : {"alpha", "beta"}) ASSERT_NO_FATAL_FAILURE(LogInTo(user, e));
  Send("beta", "PageDown");
  Send("alpha", e.edited);
  ASSERT_TRUE(WaitFor("alpha", "QQ-NEW")) << Screen("alpha");
  ChangeLastByte(e, 1);
  Send("alpha", e.saveKeys);
  ASSERT_TRUE(WaitFor("alpha", "CHANGED BY ANOTHER USER - NOT SAVED")) << Screen("alpha");
  Send("beta", e.edited);
  ASSERT_TRUE(WaitFor("beta", "QQ-NEW")) << Screen("beta");
  Send("beta", e.saveKeys);
  ASSERT_TRUE(WaitUntil(
      [&] {
        const std::vector<ChangedRecord> changed = ChangedRecords(e.file, e.length);
        return changed.size() == 2 && changed[1].bytes.find("QQ-NEW") != std::string::npos;
      },
      40))  // two seconds
      << Screen("beta");
  EXPECT_FALSE(Shows("beta", "FILES BUSY")) << Screen("beta");
  EXPECT_TRUE(Shows("alpha", "CHANGED BY ANOTHER USER - NOT SAVED")) << Screen("alpha");
  Send("alpha", "x");
  for (const std::string user : {"alpha", "beta"}) ASSERT_NO_FATAL_FAILURE(LeaveEditor(user));
  const std::vector<ChangedRecord> changed = ChangedRecords(e.file, e.length);
  ASSERT_EQ(changed.size(), 2u);
  EXPECT_EQ(changed[0].number, 1);
  EXPECT_EQ(changed[0].bytes.find("QQ-NEW"), std::string::npos) << changed[0].bytes;
  EXPECT_EQ(changed[1].number, 2);
}

INSTANTIATE_TEST_SUITE_P(PlantUsers, RefusalShown, ::testing::ValuesIn(kEditors),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
