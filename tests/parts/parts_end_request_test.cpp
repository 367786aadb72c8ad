// A hang-up or SIGTERM while the parts form runs: the program ends as F10
// would, without its screens or questions, wherever the request finds
// it; an unsaved change is not written.
#include <gtest/gtest.h>
#include <signal.h>

#include "platform/endrequest.h"
#include "tests/parts/parts_fixture.h"

namespace parts_test {
namespace {

struct EndCase {
  const char* name;
  // Keys up to the place of the request.
  std::vector<plat::KeyString> keys;
  int signal;
};
void PrintTo(const EndCase& c, std::ostream* os) {
  *os << c.name;
}

class PartsEndRequest : public PartsScenario, public ::testing::WithParamInterface<EndCase> {};

TEST_P(PartsEndRequest, EndsInOrderWithoutWriting) {
  const EndCase& c = GetParam();
  Install();
  WriteParts({Part("A-1", "OLD"), Part("B-2")});
  const std::string before = ReadFile("DATA/PARTS.LST");
  Keys(c.keys);
  Then([&] { plat::RequestEnd(c.signal); });
  Key("y");  // a key behind the request: a blocking read takes it, a poll never does
  EXPECT_EQ(Run(), 128 + c.signal);
  console.script.clear();

  EXPECT_EQ(ReadFile("DATA/PARTS.LST"), before);
  const std::vector<std::string> log = UserLog();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().rfind("  EXIT From Parts Inventory At ", 0), 0u) << log.back();
  int exits = 0;
  for (const std::string& line : log) exits += line.rfind("  EXIT From ", 0) == 0;
  EXPECT_EQ(exits, 1);
  EXPECT_FALSE(plat::FileExists("RUXERR.LOG"));
}

INSTANTIATE_TEST_SUITE_P(
    Places, PartsEndRequest,
    ::testing::Values(EndCase{"OnTheForm", {}, SIGHUP},
                      EndCase{
                          "AfterAnUnsavedChange", {kDown, kDown, "n", "e", "w", kEnter}, SIGTERM},
                      EndCase{"InsideAFieldEdit", {kDown, kDown, "n", "e"}, SIGHUP},
                      EndCase{"InTheMenu", {kF1, kRight}, SIGTERM},
                      EndCase{"AtTheSaveQuestion", {kDown, kDown, "n", kEnter, kEsc}, SIGHUP},
                      EndCase{"InTheNotes", {kCtrlN, "x"}, SIGTERM}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace parts_test
