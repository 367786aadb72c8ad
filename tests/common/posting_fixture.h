// An installation for posting tests: data files in DATA\, built from
// field values, and a work order to post.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "common/config.h"
#include "common/layouts.h"
#include "common/posting.h"
#include "tests/support/harness.h"

namespace common {
// Outcomes by name in the test messages.
inline void PrintTo(PostingOutcome o, std::ostream* os) {
  *os << (o == PostingOutcome::Posted          ? "Posted"
          : o == PostingOutcome::AlreadyPosted ? "AlreadyPosted"
                                               : "Busy");
}
}  // namespace common

namespace posting_fixture {

using common::Record;

struct PartLine {
  std::string text;  // "P-1, SEAL KIT" or "** Not Used **"
  std::string used;  // quantity used
};

// Sets fields by their number in the layout, counted from 1 as Record::set does. A field not
// listed stays as a new Record has it, so the builders below name only what the tests use.
inline Record Fields(const common::Layout& layout,
                     const std::vector<std::pair<int, std::string>>& fields) {
  Record r(layout);
  for (const auto& [field, value] : fields) r.set(field, value);
  return r;
}

// Numbers are passed as the text the file holds, with the leading blank of a value that is not
// negative, such as " 12.5".
inline Record Part(const std::string& number, const std::string& onHand,
                   const std::string& reorderPoint, const std::string& unitCost,
                   const std::string& issued = "", const std::string& issuedCost = "",
                   const std::string& status = "F") {
  return Fields(common::kPartLayout, {{1, status},
                                      {2, number},
                                      {3, "PART " + number},
                                      {12, reorderPoint},
                                      {14, onHand},
                                      {15, unitCost},
                                      {23, issued},
                                      {24, issuedCost}});
}

// For a component (status C), owner goes into field 11 and begins with the number of the item it
// belongs to, as in "P-101 MOTOR". An item of its own (status F) leaves it empty.
inline Record Equipment(const std::string& status, const std::string& number,
                        const std::string& meter, const std::string& owner = "") {
  return Fields(common::kEquipmentLayout,
                {{1, status}, {2, number}, {3, "ITEM " + number}, {11, owner}, {18, meter}});
}

// The meter is field 7, the interval field 8 and the amount run since the last service field 32.
// When a reading raises the meter, field 32 grows by the same amount: from 1000 to 1200, a since
// of 100 becomes 300, which is still below an interval of 500.
inline Record Scheduled(const std::string& number, const std::string& meter,
                        const std::string& interval, const std::string& since) {
  return Fields(
      common::kScheduledTaskLayout,
      {{1, "F"}, {2, number}, {3, "PM OF " + number}, {7, meter}, {8, interval}, {32, since}});
}

inline Record Task(const std::string& number, const std::string& task1,
                   const std::string& meter = "") {
  return Fields(common::kUnscheduledTaskLayout,
                {{1, "F"}, {2, number}, {3, task1}, {7, meter}, {10, " 3"}, {31, "ITEM"}});
}

inline Record Labour(const std::string& name, const std::string& rate) {
  return Fields(common::kLabourLayout, {{1, "F"}, {2, name}, {4, rate}});
}

inline Record History(const std::string& status, const std::string& task1) {
  return Fields(common::kEquipmentHistoryLayout, {{1, status}, {3, task1}});
}

// The defaults make a complete order without parts, so a test sets only the values it is about.
struct Order {
  std::string number = "P-101";
  std::string task1 = "REPLACE SEAL";
  std::string completed = "01-05-95";
  std::string meter = " 1200";
  std::string hours = " 8";
  std::string by = "MORALES";
  std::vector<PartLine> parts;
};

// The part texts are fields 11 to 19 and their quantities fields 20 to 28. An order can have nine
// parts at most, since a tenth text would land in field 20, the first quantity.
inline Record WorkOrder(const Order& o) {
  Record r = Fields(common::kWorkOrderLayout, {{1, "F"},
                                               {2, "010595-1"},
                                               {3, o.number},
                                               {4, o.task1},
                                               {5, "TASK 2"},
                                               {7, o.completed},
                                               {8, o.meter},
                                               {9, o.hours},
                                               {10, o.by}});
  // All nine places are marked unused first, then the given parts replace the marks from the
  // front. The first part goes to fields 11 and 20, the second to 12 and 21.
  for (int k = 1; k <= 9; ++k) r.set(10 + k, "** Not Used **");
  for (size_t k = 0; k < o.parts.size(); ++k) {
    r.set(11 + static_cast<int>(k), o.parts[k].text);
    r.set(20 + static_cast<int>(k), o.parts[k].used);
  }
  return r;
}

// Keeps the notices as text in the order they came, such as "reorder 2" or "pm M-7", so a test can
// compare the whole list at once. The list grows over several postings until the test clears it.
class RecordingNotices : public common::PostingNotices {
 public:
  std::vector<std::string> events;
  void reorder(int line) override { events.push_back("reorder " + std::to_string(line)); }
  void maintenanceDue(const std::string& number) override { events.push_back("pm " + number); }
};

// Directories 8 to 15 are DATA\, every capacity 50.
class PostingTest : public testing_support::ScenarioTest {
 protected:
  void SetUp() override {
    // The directory has to exist before Open creates files in it.
    std::filesystem::create_directory("DATA");
    for (int e = common::kDirManufact; e <= common::kDirValve; ++e) cfg[e] = "DATA\\";
    for (int e = common::kCapManufact; e <= common::kCapValve; ++e) cfg[e] = "50";
    Open(common::PostingSide::Equipment);
  }
  // Chooses the side that later postings run for and opens its files. Only the scheduled and
  // unscheduled task files differ between the sides, by their extension; the other four are the
  // same. A test for the other side calls this again after SetUp.
  void Open(common::PostingSide side) {
    side_ = side;
    const std::string ext = side == common::PostingSide::Equipment ? "LST" : "VLV";
    workOrders.open("DATA\\USWORK.LST", common::kWorkOrderLayout.length);
    parts.open("DATA\\PARTS.LST", common::kPartLayout.length);
    equipment.open("DATA\\EQUIP.LST", common::kEquipmentLayout.length);
    scheduled.open("DATA\\TASKS." + ext, common::kScheduledTaskLayout.length);
    tasks.open("DATA\\OFFPLAN." + ext, common::kUnscheduledTaskLayout.length);
    labour.open("LABOR.LST", common::kLabourLayout.length);
  }
  // Writes the records from number 1 on and does not shorten the file, so records beyond the end
  // of the list stay as they were.
  static void Fill(plat::RecordFile& file, const std::vector<Record>& records) {
    for (size_t i = 0; i < records.size(); ++i) records[i].write(file, static_cast<long>(i) + 1);
  }
  Record Read(plat::RecordFile& file, const common::Layout& layout, long n) {
    Record r(layout);
    r.read(file, n);
    return r;
  }
  common::PostingResult PostOnce(const Order& o, long record = 1) {
    // The pointers are all of one type and must follow the order of the members in PostingFiles;
    // two of them swapped would still compile.
    common::PostingFiles files{&workOrders, &parts, &equipment, &scheduled, &tasks, &labour};
    // The order is built from o and handed over directly, not read from the work order file. A
    // test that needs it stored there has to write it first.
    return common::PostWorkOrder(cfg, side_, files, record, WorkOrder(o), notices);
  }
  // A posting that is expected to run.
  common::PostingCosts Post(const Order& o, long record = 1) {
    const common::PostingResult result = PostOnce(o, record);
    // A failed check does not stop the test, so the costs are returned even when the outcome was
    // Busy or AlreadyPosted.
    EXPECT_EQ(result.outcome, common::PostingOutcome::Posted);
    return result.costs;
  }
  // Lines of the year's transaction file.
  std::vector<std::string> Transactions() {
    // The year is fixed, so lines that went to another year's file do not appear here.
    const std::string text = testing_support::ReadFile("DATA/1995.TRS");
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
      const size_t end = text.find("\r\n", at);
      // The line is kept without its \r\n, and the next search starts after the pair. An empty
      // file gives no lines.
      lines.push_back(text.substr(at, end - at));
      at = end + 2;
    }
    return lines;
  }

  common::MasterConfig cfg;
  plat::RecordFile workOrders, parts, equipment, scheduled, tasks, labour;
  RecordingNotices notices;
  common::PostingSide side_ = common::PostingSide::Equipment;
};

}  // namespace posting_fixture
