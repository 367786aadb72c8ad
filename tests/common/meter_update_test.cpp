// Meter readings: the item, its components and their scheduled tasks
// end as a posting of the same reading leaves them, and an update is
// applied once.
#include "common/meter_update.h"

#include <gtest/gtest.h>

#include "common/numbers.h"
#include "platform/dosname.h"
#include "tests/common/posting_fixture.h"

namespace posting_fixture {
namespace {

using common::TrimRight;

class MeterUpdateTest : public PostingTest {
 protected:
  // The item P-101 with two components (field 11 begins with P-101), an
  // item of its own, and scheduled tasks on every one of them (one with
  // the item's number in lower case).
  void Install() {
    Fill(equipment, {Equipment("F", "P-101", " 1000"), Equipment("C", "M-7", " 400", "P-101 MOTOR"),
                     Equipment("F", "X-9", " 50"), Equipment("C", "G-2", " 1100", "P-101"),
                     Equipment("T", "", "")});
    Fill(scheduled,
         {Scheduled("P-101", " 1000", " 500", " 100"), Scheduled("M-7", " 400", " 150", " 20"),
          Scheduled("X-9", " 50", "", ""), Scheduled("G-2", " 1250", " 100", " 0"),
          Scheduled("p-101", " 900", "", " 7.5")});
  }
  void Update(const std::string& number, const std::string& reading) {
    common::ApplyMeterReadings(cfg, equipment, scheduled, {{number, reading}}, notices);
  }
  std::string Bytes(plat::RecordFile& file, const common::Layout& layout) {
    std::string all;
    for (long n = 1; n <= file.recordCount(); ++n) all += Read(file, layout, n).bytes();
    return all;
  }
};

TEST_F(MeterUpdateTest, AnItemWhoseNumberBeginsAnotherOwnsNoneOfItsComponents) {
  Fill(equipment, {Equipment("F", "P-1", " 100"), Equipment("C", "M-7", " 400", "P-101 MOTOR"),
                   Equipment("C", "M-8", " 40", "P-1, GEARBOX")});
  Update("P-1", " 500");
  EXPECT_EQ(TrimRight(Read(equipment, common::kEquipmentLayout, 2).get(18)), " 400");
  EXPECT_EQ(TrimRight(Read(equipment, common::kEquipmentLayout, 3).get(18)), " 500");
}

TEST_F(MeterUpdateTest, RaisesTheItemItsComponentsAndTheirTasks) {
  Install();
  Update("p-101", " 1200");
  EXPECT_EQ(TrimRight(Read(equipment, common::kEquipmentLayout, 1).get(18)), " 1200");
  EXPECT_EQ(TrimRight(Read(equipment, common::kEquipmentLayout, 2).get(18)), " 1200");
  EXPECT_EQ(TrimRight(Read(equipment, common::kEquipmentLayout, 3).get(18)), " 50");
  EXPECT_EQ(TrimRight(Read(equipment, common::kEquipmentLayout, 4).get(18)), " 1200");
  // Date last serviced is the posting's alone.
  EXPECT_EQ(TrimRight(Read(equipment, common::kEquipmentLayout, 1).get(19)), "");
  const auto task = [this](long n) { return Read(scheduled, common::kScheduledTaskLayout, n); };
  EXPECT_EQ(TrimRight(task(1).get(7)), " 1200");
  EXPECT_EQ(TrimRight(task(1).get(32)), " 300");
  EXPECT_EQ(TrimRight(task(2).get(32)), " 820");
  EXPECT_EQ(TrimRight(task(3).get(7)), " 50");
  EXPECT_EQ(TrimRight(task(4).get(7)), " 1250");  // already above the reading
  EXPECT_EQ(TrimRight(task(5).get(32)), " 307.5");
  EXPECT_EQ(notices.events, (std::vector<std::string>{"pm M-7"}));
  EXPECT_FALSE(plat::FileExists(common::kPostingJournal));
}

// The same reading by a posting and by the meter update: the scheduled
// tasks end byte for byte the same, the equipment meters too.
struct SameAsPostingCase {
  const char* name;
  std::string number, reading;
};
void PrintTo(const SameAsPostingCase& c, std::ostream* os) {
  *os << c.name;
}
class SameAsPosting : public MeterUpdateTest,
                      public ::testing::WithParamInterface<SameAsPostingCase> {};

TEST_P(SameAsPosting, LeavesTheTasksAsThePostingDoes) {
  const SameAsPostingCase& c = GetParam();
  Install();
  Order order;
  order.number = c.number;
  order.meter = c.reading;
  Post(order);
  const std::string postedTasks = Bytes(scheduled, common::kScheduledTaskLayout);
  std::vector<std::string> postedMeters;
  for (long n = 1; n <= 5; ++n)
    postedMeters.push_back(Read(equipment, common::kEquipmentLayout, n).get(18));
  const auto postedNotices = notices.events;

  Install();
  notices.events.clear();
  Update(c.number, c.reading);
  EXPECT_EQ(Bytes(scheduled, common::kScheduledTaskLayout), postedTasks);
  for (long n = 1; n <= 5; ++n)
    EXPECT_EQ(Read(equipment, common::kEquipmentLayout, n).get(18), postedMeters[n - 1]) << n;
  EXPECT_EQ(notices.events, postedNotices);
}

INSTANTIATE_TEST_SUITE_P(
    Readings, SameAsPosting,
    ::testing::Values(SameAsPostingCase{"Raised", "P-101", " 1200"},
                      SameAsPostingCase{"Fraction", "P-101", " 1000.25"},
                      SameAsPostingCase{"BelowEveryMeter", "P-101", " 10"},
                      SameAsPostingCase{"Zero", "P-101", " 0"},
                      SameAsPostingCase{"AnItemWithoutComponents", "X-9", " 75"},
                      SameAsPostingCase{"AComponentByItsOwnNumber", "M-7", " 999"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MeterUpdateTest, ACutOffUpdateIsFinishedOnceByTheNextStart) {
  Install();
  const std::vector<common::PostingStep> steps =
      common::PlanMeterReadings(cfg, equipment, scheduled, {{"P-101", " 1200"}});
  common::StoreJournal(steps);  // stored, then the run is cut off
  EXPECT_TRUE(common::FinishInterruptedPosting());
  EXPECT_TRUE(common::FinishInterruptedPosting() == false);
  EXPECT_EQ(TrimRight(Read(scheduled, common::kScheduledTaskLayout, 1).get(32)), " 300");
  // A second update with the same reading changes nothing more.
  Update("P-101", " 1200");
  EXPECT_EQ(TrimRight(Read(scheduled, common::kScheduledTaskLayout, 1).get(32)), " 300");
}

}  // namespace
}  // namespace posting_fixture
