// Start-up and exit: the log lines, the valve number list, the first live
// record, an empty or damaged valve file and the error handler.
#include <gtest/gtest.h>

#include "tests/valve/valve_fixture.h"

namespace valve_test {
namespace {

class ValveStartup : public ValveScenario {};

TEST_F(ValveStartup, ShowsTheFirstLiveRecordAndLogsEntryAndExit) {
  Install();
  // Record 1 is free, so the program has to pass over it and open on record 2.
  WriteValves({FreeSlot(), {"V-200", "GATE VALVE"}, {"V-300", "BALL VALVE"}});
  // Nine hours and five seconds after midnight, which the log lines show as 09:00:05.
  clock.setSeconds(9 * 3600 + 5);
  // No key is sent before this step, so it sees what start-up alone has put on the screen.
  Then([this] {
    EXPECT_EQ(Shown(valve::kValveNumber), "V-200");
    EXPECT_EQ(Shown(valve::kValveDesc1), "GATE VALVE");
    EXPECT_TRUE(console.contains("Valve Listings"));
    EXPECT_TRUE(console.contains("Hit F1 for Menu  -  Hit <ESC> to Quit"));
    EXPECT_EQ(console.text(8, 6, 22), "Valve Number........ :");
    EXPECT_EQ(console.text(20, 6, 22), "Date in Service..... :");
  });
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(UserLog(), (std::vector<std::string>{"  SHELL to Valve Database At 09:00:05",
                                                 "  EXIT Vavle Database At 09:00:05"}));
}

TEST_F(ValveStartup, UsersLogOffWritesNoLine) {
  Install({.usersLog = "N"});
  WriteValves({{"V-1"}});
  Key(kEsc);
  Run();
  EXPECT_TRUE(UserLog().empty());
}

TEST_F(ValveStartup, RewritesTheNumberListFromTheLiveRecordsUpToTheCapacity) {
  Install({.valveCapacity = "4"});
  // VALVE.HST holds the number list, although the histories of single valves share the extension.
  // The old line must be gone afterwards: start-up replaces the list and does not add to it.
  WriteFile("DATA/VALVE.HST", "OLD LINE\r\n");
  WriteValves({{"v-1"}, FreeSlot(), {"ab12"}, {"V-4"}, {"V-5 BEYOND"}});
  Key(kEsc);
  Run();
  // Of the five records, 2 is free and 5 lies beyond the capacity of 4, which leaves 1, 3 and 4.
  // The numbers are listed in capitals and padded to eight characters.
  EXPECT_EQ(ReadFile("DATA/VALVE.HST"), CrLf({"V-1     ", "AB12    ", "V-4     "}));
}

TEST_F(ValveStartup, EmptyValveFileShowsRecordOneBlankAndAValveCanBeAdded) {
  Install();
  Then([this] { EXPECT_EQ(Shown(valve::kValveNumber), ""); });
  Keys({kPgDn, kPgUp, kHome, kEnd});  // no live record: the moves end at once
  Then([this] { EXPECT_EQ(Shown(valve::kValveNumber), ""); });
  Key(kCtrlA);
  // The form shows a blank record 1, yet the new valve does not go there: that record is not in
  // the file, so it is no free slot.
  AddKeys({{valve::kValveNumber, "NEW-1"}});
  Then([this] { EXPECT_EQ(Shown(valve::kValveNumber), "NEW-1"); });
  Key(kEsc);
  Run();
  // No free slot exists in an empty file: the capacity grows by one and
  // the new valve takes that record.
  ASSERT_EQ(Valves().size(), 51u);
  EXPECT_EQ(ValveAt(51).status(), 'F');
  EXPECT_EQ(common::TrimRight(ValveAt(51).get(valve::kValveNumber)), "NEW-1");
  EXPECT_EQ(plat::ReadTextLines("MASTER.CFG").at(22), " 51");
  EXPECT_EQ(NumberList(), (std::vector<std::string>{"NEW-1   "}));
}

TEST_F(ValveStartup, LevelComesFromTheSessionFileWhenSecurityIsOn) {
  // The level counts here because security is switched on; level 1 is too low for adding.
  Install({.security = "Y", .levelText = "1"});
  WriteValves({{"V-1"}});
  Key(kCtrlA);  // refused at level 1: the form is drawn again
  Then([this] { EXPECT_FALSE(console.contains("Add Record to Database")); });
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  // There is no free slot, so an add that ran would have made the file longer. One record means
  // that none did.
  EXPECT_EQ(Valves().size(), 1u);
}

// A way to make start-up fail. The preparation takes the test as an argument because the list of
// cases is built before any test object exists.
struct FailingStart {
  const char* name;
  std::function<void(ValveScenario&)> prepare;
  // The number expected both in the error window and in RUXERR.LOG.
  int error;
};

class ValveStartupErrors : public ValveScenario,
                           public ::testing::WithParamInterface<FailingStart> {};

// The error window, the RUXERR.LOG line, a key, then the exit.
TEST_P(ValveStartupErrors, EndThroughTheErrorHandler) {
  GetParam().prepare(*this);
  // Read after the preparation, which may itself write the valve file. An empty string stands for
  // a file that is not there, and the comparison further down is then left out.
  const std::string before =
      plat::FileExists("DATA\\VALVE.LST") ? ReadFile("DATA/VALVE.LST") : std::string();
  Then([this] {
    EXPECT_TRUE(console.contains("ERROR ---> " + common::SignedText(GetParam().error)));
  });
  Key("x");
  EXPECT_EQ(Run(), 1);
  const std::string log = ReadFile("RUXERR.LOG");
  // Searching backwards from position 0 can match only at the very start, so this tests that the
  // log begins with the error line.
  EXPECT_EQ(
      log.rfind("VALVE.EXE         Error  = " + common::SignedText(GetParam().error) + " At ", 0),
      0u)
      << log;
  if (!before.empty()) {
    EXPECT_EQ(ReadFile("DATA/VALVE.LST"), before);
  }
  // Start-up must fail before it writes the number list; a list made from a file that could not be
  // read properly would be wrong.
  EXPECT_FALSE(plat::FileExists("DATA\\VALVE.HST"));
}

// A missing file gives 53, whether it is the configuration or the session file; a missing
// directory gives 76.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValveStartupErrors,
    ::testing::Values(FailingStart{"MissingMasterCfg", [](ValveScenario&) {}, 53},
                      FailingStart{"MissingSessionFileWithSecurityOn",
                                   [](ValveScenario& t) {
                                     t.Install({.security = "Y"});
                                     // Removed after Install, so that the configuration is in
                                     // place and the session file is the one thing lacking.
                                     std::filesystem::remove("USER.TMP");
                                   },
                                   53},
                      FailingStart{"MissingValveDirectory",
                                   [](ValveScenario& t) {
                                     t.Install();
                                     std::vector<std::string> cfg =
                                         plat::ReadTextLines("MASTER.CFG");
                                     // The 15th line of the configuration names the valve
                                     // directory. The other lines are written back unchanged, so
                                     // nothing else can cause the error.
                                     cfg[14] = "NOWHERE\\";
                                     plat::WriteTextLines("MASTER.CFG", cfg);
                                   },
                                   76},
                      // A torn last record: nothing is written, the file can be mended.
                      FailingStart{"ValveFileNotAWholeNumberOfRecords",
                                   [](ValveScenario& t) {
                                     t.Install();
                                     t.WriteValves({{"V-1"}, {"V-2"}});
                                     std::string bytes = ReadFile("DATA/VALVE.LST");
                                     // Cutting 100 bytes off the end leaves the first record whole
                                     // and the second one incomplete.
                                     WriteFile("DATA/VALVE.LST",
                                               bytes.substr(0, bytes.size() - 100));
                                   },
                                   59}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace valve_test
