// The work-order form: the completion fields typed when the work is done,
// and the two sides it runs on.  The number, item and tasks come from the
// scheduled task and are shown above the fields, not typed.
#include "common/config.h"
#include "common/numbers.h"
#include "common/part_line_edit.h"
#include "common/task_schedule.h"
#include "companions/work/work.h"
#include "ui/screen.h"

namespace work {

namespace {

using common::FieldRule;
using common::kNumbers, common::kUpper;
// Nine part lines from here fill rows 14 to 22, under the headings ShowWorkOrderHead prints on row
// 13. Moving it means moving those headings too.
constexpr int kFirstPartRow = 14;

const char* const kPartLabels[9] = {"1)", "2)", "3)", "4)", "5)", "6)", "7)", "8)", "9)"};

common::FormSpec MakeSpec(const char* fileName, const char* title) {
  common::FormSpec s{};
  s.title = title;
  s.shellName = "Work Orders";
  s.layout = &common::kWorkOrderLayout;
  s.directoryEntry = common::kDirWork;
  s.fileName = fileName;
  s.capacityEntry = common::kCapWork;
  s.liveStatuses = "F";
  s.newStatus = 'F';
  s.numberField = kWoNumber;
  s.fields = {
      {kWoCompleted, 11, 4, "Date Completed:", 20, kNumbers, FieldRule::Date},
      {kWoMeter, 11, 32, "Meter Reading:", 47, kNumbers},
      {kWoManHours, 12, 4, "Man Hours.....:", 20, kNumbers},
      {kWoCompletedBy, 12, 32, "Completed By.:", 47, kUpper},
  };
  // Each part line is followed at once by its used quantity, so the two stay neighbours in the
  // field list. For k = 2 both sit on row 16, the part text at column 7 and the quantity at column
  // 64.
  for (int k = 0; k < 9; ++k) {
    s.fields.push_back({kWoFirstPartLine + k, kFirstPartRow + k, 4, kPartLabels[k], 7, kUpper});
    s.fields.push_back({kWoFirstQuantity + k, kFirstPartRow + k, 62, "", 64, kNumbers});
  }
  // Same order as the SEARCH menu, whose choices pass 1, 2 and 3 as the search type.
  s.searches = {{kWoNumber, "Work Order Number Search"},
                {kWoItem, "Item Number Search"},
                {kWoTask1, "Task Search"}};
  return s;
}

const common::FormSpec& EquipmentForm() {
  // Built on the first call and kept to the end of the program, because WorkMode holds its
  // address.
  static const common::FormSpec spec = MakeSpec("SCWORK.LST", "Scheduled Work Orders - Equipment");
  return spec;
}

const common::FormSpec& ValveForm() {
  static const common::FormSpec spec = MakeSpec("SCWORK.VLV", "Scheduled Work Orders - Valves");
  return spec;
}

}  // namespace

const WorkMode* WorkModeFor(const std::string& argument) {
  // The table takes both addresses, so the first call builds both forms whichever side is asked
  // for. Being static, it also keeps the returned pointer good for WorkState, which stores it.
  static const WorkMode modes[] = {
      {"1", &EquipmentForm(), "TASKS.LST", "PMNOTES.LST", common::PostingSide::Equipment,
       "Equipment"},
      {"2", &ValveForm(), "TASKS.VLV", "PMNOTES.VLV", common::PostingSide::Valve, "Valve"},
  };
  for (const WorkMode& m : modes)
    if (argument == m.argument) return &m;
  // The match is exact: "01" or " 1" gives null as well, and main then prints the usage.
  return nullptr;
}

bool IsPosted(const common::Record& w) {
  return w.get(kWoPosted) == "1";
}

std::string TaskKey(const std::string& number, const std::string& task1) {
  // The line break keeps the two parts apart: without it "P-1" with "01" and "P-10" with "1" would
  // both give "P-101". Leading blanks are kept and do count.
  return common::Upper(common::TrimRight(number)) + '\n' + common::Upper(common::TrimRight(task1));
}

bool IsOpen(const common::Record& w) {
  return w.status() == 'F' && !IsPosted(w);
}

void ShowWorkOrderHead(WorkState& s) {
  common::RecordForm& f = s.form;
  const int attr = f.attrs.windowText;
  const common::Record& w = f.record;
  const bool live = w.status() == 'F';
  ui::PrintAt("W. O. #.......: " + w.get(kWoNumber), 8, 4, attr);
  ui::PrintAt(std::string(s.mode->side == common::PostingSide::Valve ? "Valve #......: "
                                                                     : "Equipment #..: ") +
                  w.get(kWoItem),
              8, 32, attr);
  // Posted is asked only of a live record. The text is fitted to 12 characters so that a short
  // "OPEN" wipes out a longer "FREE RECORD" left from the record shown before.
  ui::PrintAt(common::Fit(!live         ? "FREE RECORD"
                          : IsPosted(w) ? "POSTED"
                                        : "OPEN",
                          12),
              8, 66, f.attrs.highlight);
  ui::PrintAt("Task 1........: " + w.get(kWoTask1), 9, 4, attr);
  ui::PrintAt("Task 2........: " + w.get(kWoTask2), 10, 4, attr);
  ui::PrintAt("Part/Tool Used", 13, 7, attr);
  ui::PrintAt("Qty Used", 13, 64, attr);
  // Over the tail of the part line, clear of its used quantity.
  for (int k : s.reorderLines)
    ui::PrintAt("** REORDER **", PartLineRow(k), 48, f.cfg.attrs.warning);
}

int PartLineRow(int k) {
  return kFirstPartRow + k - 1;
}

bool AcceptWorkEdit(WorkState& s, int field, std::string& work) {
  // A record typed from nothing would be an open work order of no task.
  if (s.form.record.status() != 'F') {
    common::FormMessage(s.form, "Work Orders Are Made From The Due Tasks");
    return false;
  }
  if (IsPosted(s.form.record)) {
    common::FormMessage(s.form, "Work Order Already Posted");
    return false;
  }
  // The part-line fields end where the quantities begin, so the same offset finds the partner: the
  // third part line goes with the third quantity. Other fields are accepted as typed.
  if (field >= kWoFirstPartLine && field < kWoFirstQuantity)
    return common::AcceptPartLine(s.form, s.parts, field,
                                  field - kWoFirstPartLine + kWoFirstQuantity, work);
  return true;
}

}  // namespace work
