// A hang-up or SIGTERM while the program runs: it ends as its exit does,
// without screens or questions, wherever the request finds it: the files
// are closed, the EXIT line is written once, an unsaved change is not.
#include <gtest/gtest.h>
#include <signal.h>

#include <ostream>

#include "platform/endrequest.h"
#include "tests/offplan/offplan_fixture.h"

namespace offplan_test {
namespace {

struct EndCase {
  const char* name;
  // Keys up to the place of the request (a longer text is typed).
  std::vector<plat::KeyString> keys;
  int signal;
  bool workCfg = true;  // false: the start-up ends in the error window
};

std::ostream& operator<<(std::ostream& os, const EndCase& c) {
  return os << c.name;
}

class EndOnRequest : public OffplanScenario, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndOnRequest, EndsWithTheExitLineAndWritesNothingElse) {
  const EndCase& c = GetParam();
  Install();
  Task free{""};
  free.status = 'T';  // Add takes it without raising the capacity
  WriteTasks({Task{"P-101", "REPLACE SEAL"}, Task{"C-301", "CHANGE FILTER"}, free});
  WriteParts({{'F', "VB-B85", "V-BELT B85"}});
  if (!c.workCfg) plat::RemoveFile("WORK.CFG");
  const std::string tasks = ReadFile("DATA/OFFPLAN.LST");
  const std::string master = ReadFile("MASTER.CFG");
  for (const plat::KeyString& k : c.keys) plat::IsExtended(k) || k.size() == 1 ? Key(k) : Type(k);
  Then([&] { plat::RequestEnd(c.signal); });
  Keys({"y", kEsc, "y"});  // never acted on: a "y" would save the change
  EXPECT_EQ(Run(), 128 + c.signal);

  EXPECT_EQ(ReadFile("DATA/OFFPLAN.LST"), tasks);
  EXPECT_EQ(ReadFile("MASTER.CFG"), master);
  EXPECT_EQ(ReadFile("DATA/NOTES.LST"), "") << "notes not saved";
  EXPECT_EQ(UserLog(),
            (std::vector<std::string>{"  SHELL to Unscheduled Maintenance Tasks At 08:00:00",
                                      "  EXIT From Unscheduled Maintenance Tasks At 08:00:00"}));
  EXPECT_EQ(ErrorLog().size(), c.workCfg ? 0u : 1u) << "only the error met before the request";
}

INSTANTIATE_TEST_SUITE_P(
    Places, EndOnRequest,
    ::testing::Values(
        EndCase{"OnTheForm", {}, SIGHUP},
        EndCase{"WithAnUnsavedChange", {kDown, "Q", kEnter}, SIGTERM},
        EndCase{"InAFieldEdit", {kDown, "Q"}, SIGHUP},
        EndCase{"AtTheSaveQuestionOfTheExit", {kDown, "Q", kEnter, kEsc}, SIGHUP},
        EndCase{"AtTheSaveQuestionOfAMove", {kDown, "Q", kEnter, kPgDn}, SIGTERM},
        EndCase{"InTheMenu", {kF1, kRight}, SIGHUP},
        EndCase{"OnThePartsScreenWithAChange", {kSpace, kDel}, SIGTERM},
        EndCase{"InTheNotes", {kCtrlN, kEnter, "NOTE", kEnter}, SIGHUP},
        EndCase{"InTheShortHelp", {kCtrlH}, SIGTERM},
        EndCase{"InThePriorityBox", {kDown, kDown, kDown, kDown, kDown, kDown, "3"}, SIGHUP},
        EndCase{"HalfWayThroughAdd", {kCtrlA, "P-101", kEnter, "NEW TASK"}, SIGTERM},
        EndCase{"AtTheErrorWindowOfTheStartUp", {}, SIGHUP, false}),
    CaseName<EndCase>);

}  // namespace
}  // namespace offplan_test
