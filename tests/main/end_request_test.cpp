// A hang-up or SIGTERM during a session: the program ends as F10 would,
// without its screens or questions, wherever the request finds it.
#include <signal.h>

#include "tests/main/rux_scenario.h"

namespace rux_test {
namespace {

struct EndCase {
  const char* name;
  Installation inst;
  // Typed text, or a single extended key, up to the place of the request.
  std::vector<std::string> keys;
  int signal;
  bool sessionBegun;  // USER.TMP written and the "entered" line logged
};
void PrintTo(const EndCase& c, std::ostream* os) {
  *os << c.name;
}

Installation Secured() {
  Installation inst;
  inst.security = "Y";
  return inst;
}

Installation BackupDue() {
  Installation inst;
  inst.lastBackup = "12-01-1994";
  return inst;
}

class EndOnRequest : public RuxScenario, public ::testing::WithParamInterface<EndCase> {
 protected:
  void SetUp() override {
    Install(GetParam().inst);
    WriteUsers({{"JONES", "secret", "52"}});
    WriteFile("DATA/MANUFACT.LST", Manufacturer().bytes());
  }
  static common::Record Manufacturer() {
    common::Record r(common::kCompanyLayout);
    r.set(1, "F");
    r.set(2, "ACME");
    r.set(3, "Acme Valve Works");
    return r;
  }
};

TEST_P(EndOnRequest, EndsTheSessionWithoutScreens) {
  const EndCase& c = GetParam();
  for (const std::string& k : c.keys) plat::IsExtended(k) ? Key(k) : Keys(k);
  Then([&] {
    clock.advance(150);
    plat::RequestEnd(c.signal);
  });
  Key("y");  // never read: the request comes first
  EXPECT_EQ(Run(), 128 + c.signal);

  const std::vector<std::string> log = UserLog();
  if (c.sessionBegun) {
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().substr(log.back().find(" Exited System At ")),
              " Exited System At 08:02:30 On 01-05-1995  Total Usage =  2");
    int exited = 0;
    for (const std::string& line : log)
      exited += line.find(" Exited System At ") != std::string::npos;
    EXPECT_EQ(exited, 1);
  } else {
    EXPECT_TRUE(log.empty());
  }
  // USER.TMP goes with the session when security is on, and stays with
  // security off, as at every exit; before the session none was written.
  EXPECT_EQ(plat::FileExists("USER.TMP"), c.sessionBegun && c.inst.security == "N");
  // No backup reminder, no closing screen, no company record saved.
  EXPECT_TRUE(commands.commands.empty());
  EXPECT_FALSE(console.contains("Session closed"));
  EXPECT_EQ(ReadFile("DATA/MANUFACT.LST"), Manufacturer().bytes());
  EXPECT_FALSE(plat::FileExists("RUXERR.LOG"));
}

INSTANTIATE_TEST_SUITE_P(
    Places, EndOnRequest,
    ::testing::Values(
        EndCase{"AtTheTitleScreen", {}, {}, SIGHUP, false},
        EndCase{"DuringThePassword", Secured(), {"x", "jones\r", "se"}, SIGHUP, false},
        EndCase{"OnTheMainScreenWithSecurityOn", Secured(), {"x", "\r"}, SIGHUP, true},
        EndCase{"OnTheMainScreenWithSecurityOff", {}, {"x"}, SIGTERM, true},
        // An unsaved change on the form is not written, as with F10.
        EndCase{"InTheCompanyEditorWithAChange",
                Secured(),
                {"x", "jones\rsecret", kF1, "\r", "\r", "Z"},
                SIGTERM,
                true},
        EndCase{"InTheMenu", BackupDue(), {"x", kF1, kRight}, SIGHUP, true},
        // F10 has begun the exit; the request ends it without the question.
        EndCase{"AtTheBackupQuestion", BackupDue(), {"x", kF10}, SIGTERM, true}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rux_test
