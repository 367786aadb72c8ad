// The scheduled-task form: where every field of a task stands and how it
// is edited, and the two sides it runs on.
#include "common/config.h"
#include "companions/tasks/tasks.h"

namespace tasks {

namespace {

using common::FieldRule;
using namespace common;  // the ScheduledTaskField names
using common::kAsTyped, common::kUpper, common::kDigits, common::kNumbers;
// Describes the task form as data: the place, label and edit mode of each field, the file behind
// it and the searches it offers. MakeSpec builds the same layout for both sides, so they differ
// only in file name and title. TasksModeFor ties each form to its notes file, its look-up file and
// its first sort key, and the rest of the program works from the mode it returns.
constexpr int kLabel = 4, kValue = 15;
constexpr int kFirstPartRow = 14, kPartColumn = 7, kQuantityColumn = 64;

common::FormField At(int field, int row, int labelColumn, const char* label, int valueColumn,
                     int mode, FieldRule rule = FieldRule::Plain) {
  return {field, row, labelColumn, label, valueColumn, mode, rule};
}

// There must be one label per part line. If kSchedPartLines grew without new labels here, the
// extra entries would be null pointers.
const char* const kPartLabels[kSchedPartLines] = {"1)", "2)", "3)", "4)", "5)",
                                                  "6)", "7)", "8)", "9)"};

common::FormSpec MakeSpec(const char* fileName, const char* title, const char* shellName) {
  common::FormSpec s{};
  s.title = title;
  s.shellName = shellName;
  s.layout = &common::kScheduledTaskLayout;
  s.directoryEntry = common::kDirTasks;
  s.fileName = fileName;
  s.capacityEntry = common::kCapTasks;
  s.liveStatuses = "F";
  // A new record's status has to be one of liveStatuses, or a task just added would not count as
  // live.
  s.newStatus = 'F';
  s.numberField = kSchedNumber;  // an item may have many tasks: not unique
  s.fields = {
      At(kSchedNumber, 8, kLabel, "Number...:", kValue, kUpper),
      At(kSchedDescription, 8, 25, "Item:", 31, kAsTyped),
      At(kSchedFrequency, 8, 66, "Freq:", 72, kUpper),
      At(kSchedTask1, 9, kLabel, "Task 1...:", kValue, kAsTyped),
      At(kSchedPriority, 9, 58, "Priority..:", 72, kDigits),
      At(kSchedTask2, 10, kLabel, "Task 2...:", kValue, kAsTyped),
      At(kSchedManHours, 10, 58, "Man-Hours:", 69, kNumbers),
      At(kSchedTask3, 11, kLabel, "Task 3...:", kValue, kAsTyped),
      At(kSchedPlanMonth, 11, 58, "Plan Month:", 72, kDigits),
      At(kSchedLastDone, 12, kLabel, "Last Done:", kValue, kNumbers, FieldRule::Date),
      At(kSchedLastDoneBy, 12, 25, "By:", 29, kUpper),
      At(kSchedMeterReading, 12, 51, "Meter Reading:", 66, kNumbers),
      At(kSchedMeterInterval, 13, kLabel, "Interval.:", kValue, kNumbers),
      At(kSchedSinceService, 13, 27, "Since Service:", 42, kNumbers),
  };
  // Part k and quantity k share a row, the ninth pair standing on row 14 + 8 = 22. AcceptTaskEdit
  // finds a part's quantity by the same offset k.
  for (int k = 0; k < kSchedPartLines; ++k) {
    s.fields.push_back(At(kSchedFirstPartLine + k, kFirstPartRow + k, kLabel, kPartLabels[k],
                          kPartColumn, kUpper));
    s.fields.push_back(
        At(kSchedFirstQuantity + k, kFirstPartRow + k, 62, "", kQuantityColumn, kNumbers));
  }
  s.copyEdits = {kSchedTask1};
  s.copyBlanks = {kSchedLastDone, kSchedLastDoneBy, kSchedSinceService};
  // These follow the order of the first three items in the SEARCH menu; keep the two in step.
  s.searches = {{kSchedNumber, "Task Number Search"},
                {kSchedTask1, "Task Search"},
                {kSchedLastDoneBy, "Last Done By Search"}};
  return s;
}

const common::FormSpec& EquipmentForm() {
  // Built on the first call and kept until the program ends, so the pointers to it in the mode
  // table stay valid.
  static const common::FormSpec spec =
      MakeSpec("TASKS.LST", "Preventive Maintenance - Equipment", "PM Tasks");
  return spec;
}

const common::FormSpec& ValveForm() {
  static const common::FormSpec spec =
      MakeSpec("TASKS.VLV", "Preventive Maintenance - Valves", "PM Tasks");
  return spec;
}

}  // namespace

const TasksMode* TasksModeFor(const std::string& argument) {
  static const TasksMode modes[] = {
      {"1", &EquipmentForm(), "PMNOTES.LST", "EQUIP.LST", common::kDirEquip, common::kCapEquip,
       false, "Equipment", 1},
      {"2", &ValveForm(), "PMNOTES.VLV", "VALVE.LST", common::kDirValve, common::kCapValve, true,
       "Valve", 4},
  };
  // Compares the whole text, so "1" matches but "01" does not. The table is static because
  // TasksState keeps the returned pointer.
  for (const TasksMode& m : modes)
    if (argument == m.argument) return &m;
  return nullptr;
}

}  // namespace tasks
