// Start-up and exit: the level, the user-log lines, the run-time errors of
// a bad installation with the program's prefix, a short last task record,
// the idle screen saver of the form.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/offplan/offplan_fixture.h"

namespace offplan_test {
namespace {

// Starts the program on installations that are damaged, secured or otherwise unusual and checks
// how it comes up and how it ends. Each broken case installs a working set of files, damages one
// thing and expects its error number both in the error window and in the error log, with the task
// file unchanged. The remaining tests run whole sessions and compare the screen, the user log and
// the bytes of the task file, some of them moving the fixture's clock by hand.
struct BrokenCase {
  const char* name;
  // Applied after Install, so the rest of the installation is intact and the error comes from this
  // one change.
  std::function<void(OffplanScenario&)> damage;
  int error;
};

std::ostream& operator<<(std::ostream& os, const BrokenCase& c) {
  return os << c.name;
}

class BrokenInstallation : public OffplanScenario,
                           public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenInstallation, EndsThroughTheErrorHandler) {
  Install();
  WritePattern("F");
  const std::string before = ReadFile("DATA/OFFPLAN.LST");
  GetParam().damage(*this);
  Then([this] {
    EXPECT_TRUE(console.contains("ERROR ---> " + common::SignedText(GetParam().error)));
  });
  Key("x");
  EXPECT_EQ(Run(), 1);
  // Something left in the script would mean that the program ended before it took the key the
  // error window waits for.
  EXPECT_TRUE(console.script.empty());
  EXPECT_EQ(ErrorLog(), std::vector<std::string>{
                            "EQUIP.EXE         Error  = " + common::SignedText(GetParam().error) +
                            " At 08:00:00 On 01-05-1995"});
  EXPECT_EQ(ReadFile("DATA/OFFPLAN.LST"), before) << "no record lost";
}

INSTANTIATE_TEST_SUITE_P(
    StartUp, BrokenInstallation,
    ::testing::Values(
        BrokenCase{"MissingWorkCfg", [](OffplanScenario&) { plat::RemoveFile("WORK.CFG"); }, 53},
        BrokenCase{"ShortWorkCfg",
                   [](OffplanScenario&) {
                     // The file exists but ends after two lines, which is why this case expects 62
                     // where the missing file gives 53.
                     WriteFile("WORK.CFG", CrLf({"1", "0"}));
                   },
                   62},
        BrokenCase{"MissingMasterCfg", [](OffplanScenario&) { plat::RemoveFile("MASTER.CFG"); },
                   53},
        BrokenCase{"MissingSessionFileWithSecurityOn",
                   [](OffplanScenario& s) { s.SetEntry(common::kSecurity, "Y"); }, 53},
        BrokenCase{"MissingNotesDirectory",
                   [](OffplanScenario& s) { s.SetEntry(common::kDirEquip, "NOTES\\"); }, 76},
        BrokenCase{"MissingWorkOrderDirectory",
                   [](OffplanScenario& s) { s.SetEntry(common::kDirWork, "NOWHERE\\"); }, 76}),
    CaseName<BrokenCase>);

TEST_F(OffplanScenario, AnErrorDuringTheSessionShowsTheWindowThenRunsTheExit) {
  // One record and a capacity of 1 leave Add no free record, so it has to raise the capacity and
  // rewrite MASTER.CFG.
  Install({.taskCapacity = "1"});
  WritePattern("F");
  // MASTER.CFG cannot be rewritten when Add raises the capacity.
  Then([] {
    // A directory under the same name makes opening the file for writing fail. Removing the file
    // alone would not do, since a new one could be created. It happens in a callback because the
    // start still needs the real file.
    plat::RemoveFile("MASTER.CFG");
    std::filesystem::create_directory("MASTER.CFG");
  });
  Key(kCtrlA);
  std::string window;
  Then([&] { window = console.text(21, 29, 11); });
  Key("x");
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(window, "ERROR ---> ");
  ASSERT_EQ(ErrorLog().size(), 1u);
  // rfind from position 0 compares the beginning of the line, which leaves the error number open.
  EXPECT_EQ(ErrorLog()[0].rfind("EQUIP.EXE         Error  = ", 0), 0u);
  // The exit line comes last in the user log although the session ended by an error.
  EXPECT_EQ(UserLog().back().rfind("  EXIT From ", 0), 0u);
  // The failed Add left no second task behind.
  EXPECT_EQ(Tasks().size(), 1u);
}

TEST_F(OffplanScenario, LevelComesFromTheSessionFileWhenSecurityIsOn) {
  Install({.security = "Y"});
  WriteSession("3");
  WritePattern("F");
  // Down moves to Task 1, Q overtypes its first letter, and y answers the save question that Esc
  // brings up.
  Keys({kDown, "Q", kEnter, kEsc, "y"});  // editing needs level 3
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Tasks()[0].get(offplan::kTask1).substr(0, 1), "Q");
}

TEST_F(OffplanScenario, ValveModeLogsItsScreenAndShowsItsTitleAndLabel) {
  Install();
  WritePattern("F", 2);
  Then([this] {
    EXPECT_TRUE(console.contains("Unsheduled Valve Maintenance Tasks"));
    EXPECT_EQ(console.text(9, 5, 16), "Valve #....... :");
  });
  Key(kEsc);
  Run(2);
  // The whole log is compared, so a further line or one from the other mode would fail.
  EXPECT_EQ(UserLog(), (std::vector<std::string>{
                           "  SHELL to Unsheduled Valve Maintenance Tasks At 08:00:00",
                           "  EXIT From Unsheduled Valve Maintenance Tasks At 08:00:00"}));
}

TEST_F(OffplanScenario, WithTheUsersLogOffNothingIsLogged) {
  Install({.usersLog = "N"});
  Key(kEsc);
  Run();
  EXPECT_FALSE(plat::FileExists("USER.LOG"));
}

TEST_F(OffplanScenario, AShortLastTaskRecordIsShownAndKeptWhole) {
  Install();
  WritePattern("F");
  common::Record tail = TaskRecord(Task{"SHORT", "TAIL TASK"});
  // 400 of the record's 780 bytes, as if the file had been cut off in the middle of its last
  // record.
  const std::string partial = tail.bytes().substr(0, 400);
  WriteFile("DATA/OFFPLAN.LST", ReadFile("DATA/OFFPLAN.LST") + partial);
  Key(kEnd);
  Then([this] { EXPECT_EQ(ShownNumber(), "SHORT"); });
  Keys({kDown, kDown, "N", kEnter, kEsc, "y"});  // Task 2 lies inside the short part
  Run();
  const std::string bytes = ReadFile("DATA/OFFPLAN.LST");
  // Saving brings the short record to its full 780 bytes, so the file holds two whole records.
  ASSERT_EQ(bytes.size(), 2u * 780);
  EXPECT_EQ(bytes.substr(780, 49), partial.substr(0, 49)) << "status, number and Task 1 kept";
  EXPECT_EQ(bytes[780 + 49], 'N');
  // Bytes 90 to 399 follow the edited line and end where the short part ended. They must come
  // through the save unchanged.
  EXPECT_EQ(bytes.substr(780 + 90, 310), partial.substr(90, 310));
}

TEST_F(OffplanScenario, FormScreenSaverComes120SecondsAfterTheRedrawDespiteCursorMoves) {
  Install();
  WritePattern("F");
  bool saver = false;
  // 60 seconds before the cursor key and 61 after it make 121 since the form was drawn. If the key
  // restarted the count, 61 would not reach 120 and no saver would appear.
  Then([this] { clock.advance(60); });
  Key(kDown);  // moves the cursor; the form is not drawn again
  Then([this] { clock.advance(61); });
  Then([&] { saver = console.contains("HIT ANY KEY"); });
  // This key ends the saver, and the form must be back before Esc is pressed.
  Key("k");
  Then([this] { EXPECT_TRUE(console.contains("F1 for Menu - <ESC> to Quit")); });
  Key(kEsc);
  Run();
  EXPECT_TRUE(saver);
}

TEST_F(OffplanScenario, EscWithAChangeAsksAndAnswerNoWritesNothing) {
  Install();
  WritePattern("FF");
  const std::string before = ReadFile("DATA/OFFPLAN.LST");
  // PgDn has a second record to move to, and the unsaved Q makes it ask first.
  Keys({kDown, "Q", kEnter, kPgDn});
  Then([this] { EXPECT_TRUE(console.contains("Should Record Be Saved.   [YES / No]")); });
  Keys({"N", kEsc});
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ReadFile("DATA/OFFPLAN.LST"), before);
}

}  // namespace
}  // namespace offplan_test
