// The order each key word gives, run through the real program.
#include <string>
#include <vector>

#include "tests/sort/sort_fixture.h"

namespace sort_test {
namespace {

struct KeyCase {
  const char* keyWord;
  const char* file;
  const common::Layout* layout;
  int first, second;  // sort items
  int tag;            // a field no key word sorts by, naming the record
};

// Failures name the case rather than dumping its bytes.
void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.keyWord;
}

const KeyCase kKeyCases[] = {
    {"EQUIP1", "EQUIP.LST", &common::kEquipmentLayout, 2, 3, 4},
    {"EQUIP2", "EQUIP.LST", &common::kEquipmentLayout, 3, 2, 4},
    {"EQUIP3", "EQUIP.LST", &common::kEquipmentLayout, 9, 2, 4},
    {"EQUIP4", "EQUIP.LST", &common::kEquipmentLayout, 5, 2, 4},
    {"EQUIP5", "EQUIP.LST", &common::kEquipmentLayout, 6, 2, 4},
    {"EQUIP6", "EQUIP.LST", &common::kEquipmentLayout, 11, 2, 4},
    {"VALVE1", "VALVE.LST", &common::kValveLayout, 2, 3, 4},
    {"VALVE2", "VALVE.LST", &common::kValveLayout, 3, 2, 4},
    {"VALVE3", "VALVE.LST", &common::kValveLayout, 9, 2, 4},
    {"VALVE4", "VALVE.LST", &common::kValveLayout, 5, 2, 4},
    {"VALVE5", "VALVE.LST", &common::kValveLayout, 6, 2, 4},
    {"VALVE6", "VALVE.LST", &common::kValveLayout, 11, 2, 4},
    {"TASKS1", "TASKS.LST", &common::kScheduledTaskLayout, 2, 10, 3},
    {"TASKS2", "TASKS.LST", &common::kScheduledTaskLayout, 10, 2, 3},
    {"TASKS3", "TASKS.LST", &common::kScheduledTaskLayout, 9, 2, 3},
    {"TASKS4", "TASKS.VLV", &common::kScheduledTaskLayout, 2, 10, 3},
    {"TASKS5", "TASKS.VLV", &common::kScheduledTaskLayout, 10, 2, 3},
    {"TASKS6", "TASKS.VLV", &common::kScheduledTaskLayout, 9, 2, 3},
    {"OFFPLAN1", "OFFPLAN.LST", &common::kUnscheduledTaskLayout, 2, 9, 3},
    {"OFFPLAN2", "OFFPLAN.LST", &common::kUnscheduledTaskLayout, 9, 2, 3},
    {"OFFPLAN3", "OFFPLAN.LST", &common::kUnscheduledTaskLayout, 8, 2, 3},
    {"OFFPLAN4", "OFFPLAN.VLV", &common::kUnscheduledTaskLayout, 2, 9, 3},
    {"OFFPLAN5", "OFFPLAN.VLV", &common::kUnscheduledTaskLayout, 9, 2, 3},
    {"OFFPLAN6", "OFFPLAN.VLV", &common::kUnscheduledTaskLayout, 8, 2, 3},
    {"PARTS1", "PARTS.LST", &common::kPartLayout, 2, 3, 4},
    {"PARTS2", "PARTS.LST", &common::kPartLayout, 3, 2, 4},
    {"PARTS3", "PARTS.LST", &common::kPartLayout, 21, 2, 4},
};

class KeyWordOrder : public SortInstallation, public ::testing::WithParamInterface<KeyCase> {
 protected:
  common::Record record(const std::string& status, const std::string& first,
                        const std::string& second, const std::string& tag) {
    const KeyCase& k = GetParam();
    return MakeRecord(*k.layout, {{1, status}, {k.first, first}, {k.second, second}, {k.tag, tag}});
  }
};

// Items of one character, so that the one-byte fields hold them too.  The
// first items decide, letters without regard to case; on equal first
// items the second decides.  Free records are dropped.
TEST_P(KeyWordOrder, OrdersByFirstItemThenSecond) {
  const KeyCase& k = GetParam();
  writeRecords(k.file,
               {record("F", "B", "x", "R1"), record("F", "A", "z", "R2"), record("T", "", "", ""),
                record("F", "b", "a", "R4"), record("F", "A", "y", "R5")});
  ASSERT_EQ(runSort({k.keyWord}), 0);
  EXPECT_EQ(column(k.file, *k.layout, k.tag), (std::vector<std::string>{"R5", "R2", "R4", "R1"}));
  EXPECT_FALSE(anyWorkFile());
}

// Both items equal: the record number decides, compared as text.
TEST_P(KeyWordOrder, EqualItemsOrderByRecordNumberAsText) {
  const KeyCase& k = GetParam();
  std::vector<common::Record> records;
  for (int n = 1; n <= 12; ++n) {
    const bool inPlay = n == 3 || n == 12;
    records.push_back(record(inPlay ? "F" : "T", inPlay ? "Q" : "", inPlay ? "q" : "",
                             inPlay ? "R" + std::to_string(n) : ""));
  }
  writeRecords(k.file, records);
  ASSERT_EQ(runSort({k.keyWord}), 0);
  EXPECT_EQ(column(k.file, *k.layout, k.tag), (std::vector<std::string>{"R12", "R3"}));
}

INSTANTIATE_TEST_SUITE_P(AllKeyWords, KeyWordOrder, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.keyWord); });

TEST_F(SortInstallation, TimesPerYearOrderCharacterByCharacter) {
  const auto& layout = common::kUnscheduledTaskLayout;
  writeRecords("OFFPLAN.LST", {MakeRecord(layout, {{1, "F"}, {3, "four"}, {8, " 4"}}),
                               MakeRecord(layout, {{1, "F"}, {3, "twelve"}, {8, " 12"}}),
                               MakeRecord(layout, {{1, "F"}, {3, "two"}, {8, " 2"}})});
  ASSERT_EQ(runSort({"OFFPLAN3"}), 0);
  EXPECT_EQ(column("OFFPLAN.LST", layout, 3), (std::vector<std::string>{"twelve", "two", "four"}));
}

// Whole fields take part, trailing blanks included: "AB" before "ABC",
// and a blank before any letter or digit.
TEST_F(SortInstallation, ItemsCompareWithTheirBlanks) {
  const auto& layout = common::kValveLayout;
  writeRecords("VALVE.LST", {MakeRecord(layout, {{1, "F"}, {2, "ABC"}, {3, "a"}}),
                             MakeRecord(layout, {{1, "F"}, {2, "AB"}, {3, "z"}}),
                             MakeRecord(layout, {{1, "F"}, {2, "AB1"}, {3, "b"}})});
  ASSERT_EQ(runSort({"VALVE1"}), 0);
  EXPECT_EQ(column("VALVE.LST", layout, 2), (std::vector<std::string>{"AB", "AB1", "ABC"}));
}

}  // namespace
}  // namespace sort_test
