// Two administrators in the security clearances editor: the user one of
// them shows may only be viewed by the other, no save or delete writes
// over a change made since the user was shown or while another program's
// update holds the files, and two adds never take the same record.
#include <memory>
#include <ostream>

#include "common/record_lock.h"
#include "tests/main/rux_scenario.h"
#include "tests/support/held_elsewhere.h"
#include "tests/support/record_holder.h"

namespace rux_test {
namespace {

using testing_support::HeldElsewhere;
using testing_support::RecordHeldElsewhere;

std::string UserBytes(const std::string& name, const std::string& password,
                      const std::string& levelCode) {
  return common::Fit(name, 15) + common::Fit(password, 15) + common::Fit(levelCode, 2);
}

class SecurityLock : public RuxScenario {
 protected:
  void SetUp() override {
    Install();
    WriteUsers({{"ANN", "SECRET", "52"}, {"BOB", "PASS", "51"}});
    before = UserRecords();
  }
  void RunEditor() {
    rux::RuxState s = Session(4);
    rux::SecurityEditor(s);
  }
  void ExpectTold(const std::string& text) {
    Then([this, text] { EXPECT_TRUE(console.contains(text)) << text; });
    Key("x");  // the message's key
  }
  // E on the user shown, every field typed.
  void EditShown() {
    Key("e");
    Keys("CAROL\r");
    Keys("NEWPASS\r");
    Keys("2\r");
  }
  std::vector<std::string> before;
};

// What keeps this administrator from changing the first user.
enum class Other { HoldsTheUser, ChangedItSinceShown, HoldsTheUpdateLock };

struct RefusalCase {
  const char* name;
  Other other;
  char key;  // 'e' edit, 'd' delete
  const char* told;
};
void PrintTo(const RefusalCase& c, std::ostream* os) {
  *os << c.name;
}
class SecurityRefusal : public SecurityLock, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(SecurityRefusal, LeavesTheUserAsTheOtherAdministratorHasIt) {
  const RefusalCase& c = GetParam();
  std::unique_ptr<RecordHeldElsewhere> holder;
  std::unique_ptr<HeldElsewhere> update;
  std::string theirs = before[0];
  if (c.other == Other::HoldsTheUser)
    holder = std::make_unique<RecordHeldElsewhere>("USER.DAT", common::kUserLayout.length, 1);
  if (c.other == Other::HoldsTheUpdateLock)
    update = std::make_unique<HeldElsewhere>(testing_support::UpdateUnderWay());
  if (c.other == Other::ChangedItSinceShown) {
    theirs = UserBytes("ANNE", "CHANGED", "50");
    Then([&] { testing_support::WriteRecordElsewhere("USER.DAT", 1, theirs); });
  }
  if (c.other == Other::HoldsTheUser) {
    Then([this] { EXPECT_TRUE(console.contains(common::kRecordInUseText)); });
    Key(std::string(1, c.key));
  } else if (c.key == 'e') {
    EditShown();
  } else {
    Key("d");
  }
  ExpectTold(c.told);
  Key(kEsc);
  RunEditor();
  EXPECT_EQ(UserRecords(), (std::vector<std::string>{theirs, before[1]}));
}

const RefusalCase kRefusals[] = {
    {"EditOfAUserAnotherHas", Other::HoldsTheUser, 'e', common::kRecordInUseText},
    {"DeleteOfAUserAnotherHas", Other::HoldsTheUser, 'd', common::kRecordInUseText},
    {"EditOverAChangeSinceShown", Other::ChangedItSinceShown, 'e', common::kRecordChangedText},
    {"DeleteOverAChangeSinceShown", Other::ChangedItSinceShown, 'd', common::kRecordChangedText},
    {"EditWhileAnUpdateHoldsTheFiles", Other::HoldsTheUpdateLock, 'e', common::kUpdateBusyText},
};
INSTANTIATE_TEST_SUITE_P(Cases, SecurityRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// Once the other administrator has moved on, the user is edited as the
// other left it (read afresh), and saved.
TEST_F(SecurityLock, AUserLetGoIsEditedAsUsual) {
  auto holder = std::make_unique<RecordHeldElsewhere>("USER.DAT", common::kUserLayout.length, 1);
  Key("e");
  ExpectTold(common::kRecordInUseText);
  Then([&] {
    testing_support::WriteRecordElsewhere("USER.DAT", 1, UserBytes("ANNE", "THEIRS", "52"));
    holder.reset();
  });
  Key("e");
  Keys("\r");  // the name kept: the one the other administrator stored
  Keys("MINE\r");
  Keys("\r");
  Key(kEsc);
  RunEditor();
  EXPECT_EQ(UserRecords(), (std::vector<std::string>{UserBytes("ANNE", "MINE", "52"), before[1]}));
}

// Another administrator adding a user into the free record: this add
// takes the next one, and both users are kept.
TEST_F(SecurityLock, TwoAddsTakeDifferentRecords) {
  WriteUsers({{"ANN", "SECRET", "52"}, {"", "", ""}, {"BOB", "PASS", "51"}});
  RecordHeldElsewhere adding("USER.DAT", common::kUserLayout.length, 2);
  Key("a");
  Keys("CAROL\r");
  Keys("PW\r");
  Keys("1\r");
  Key(kEsc);
  RunEditor();
  const std::vector<std::string> users = UserRecords();
  ASSERT_EQ(users.size(), 4u);
  EXPECT_EQ(users[1], UserBytes("", "", ""));  // left to the other administrator
  EXPECT_EQ(users[3], UserBytes("CAROL", "PW", "49"));
}

}  // namespace
}  // namespace rux_test
