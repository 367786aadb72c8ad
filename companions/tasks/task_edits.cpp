// What the task form checks and fills in when a field was typed: the item
// and its description, the part lines, and the schedule's letters and
// numbers.
#include <cstring>

#include "common/item_lookup.h"
#include "common/numbers.h"
#include "common/part_line_edit.h"
#include "common/task_schedule.h"
#include "companions/tasks/tasks.h"

namespace tasks {

namespace {

using namespace common;
constexpr int kDescriptionWidth = 32;

bool IsPartLine(int field) {
  return field >= kSchedFirstPartLine && field < kSchedFirstPartLine + kSchedPartLines;
}

bool AcceptNumber(TasksState& s, std::string& work) {
  RecordForm& f = s.form;
  if (Trim(work).empty()) return true;
  const std::optional<FoundItem> item =
      LookUpItem(s.items, f.cfg.capacity(s.mode->lookupCapacity), s.mode->valve, Upper(work));
  if (!item) {
    FormMessage(f, "NO NUMBER MATCH IN DATABASE");
    return false;
  }
  work = Fit(Upper(TrimRight(item->number)), work.size());
  f.record.set(kSchedDescription, item->description.substr(0, kDescriptionWidth));
  // A task of another item starts counting from that item's reading.
  if (!s.mode->valve && Upper(Trim(work)) != Upper(Trim(f.record.get(kSchedNumber))))
    f.record.set(kSchedMeterReading, item->meterReading);
  f.changed = true;
  return true;
}

bool AcceptLetter(RecordForm& f, std::string& work, const char* allowed, const char* message) {
  const std::string t = Upper(Trim(work));
  if (t.empty() || (t.size() == 1 && std::strchr(allowed, t[0]))) {
    work = Fit(t, work.size());
    return true;
  }
  FormMessage(f, message);
  return false;
}

bool AcceptMonth(RecordForm& f, std::string& work) {
  const std::string t = Trim(work);
  if (t.empty()) return true;
  const int month = static_cast<int>(LeadingNumber(t));
  if (month < 1 || month > 12) {
    FormMessage(f, "MONTH MUST BE 01 TO 12");
    return false;
  }
  work = (month < 10 ? "0" : "") + std::to_string(month);
  return true;
}

// A date last done that cannot be read would make the task due every day
// as never done; blank is a task never done.
bool AcceptLastDone(RecordForm& f, const std::string& work) {
  if (Trim(work).empty() || ParseDate(work)) return true;
  FormMessage(f, "INVALID DATE - USE MM-DD-YY");
  return false;
}

}  // namespace

bool AcceptTaskEdit(TasksState& s, int field, std::string& work) {
  RecordForm& f = s.form;
  if (field == kSchedNumber) return AcceptNumber(s, work);
  if (IsPartLine(field))
    return AcceptPartLine(f, s.parts, field, field - kSchedFirstPartLine + kSchedFirstQuantity,
                          work);
  switch (field) {
    case kSchedFrequency:
      return AcceptLetter(f, work, "WMQSA", "FREQUENCY: W, M, Q, S, A OR BLANK");
    case kSchedPriority:
      return AcceptLetter(f, work, "12345", "PRIORITY MUST BE 1 TO 5");
    case kSchedPlanMonth:
      return AcceptMonth(f, work);
    case kSchedLastDone:
      return AcceptLastDone(f, work);
    default:
      return true;
  }
}

}  // namespace tasks
