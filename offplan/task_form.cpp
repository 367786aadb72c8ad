// The task form: the header, the form window, labels and values of the
// current record, and the line under the field cursor.
#include <array>
#include <string>

#include "common/numbers.h"
#include "common/priority.h"
#include "common/screens.h"
#include "offplan/offplan.h"
#include "platform/clock.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace offplan {

namespace {

// Draws the task form from s.record and turns a form line number into its screen row, its text and
// the next stop of the field cursor. FullRedraw builds the menu table, the header and an empty
// window; FormRedraw fills in labels and values, restarts the idle clock and saves the result as
// kFirstImage, the picture the menu and the short help put back. FullRedraw draws no values, so
// the form is complete only once FormRedraw has followed it.
constexpr int kValueColumn = 22;
constexpr int kNumberWidth = 42;
constexpr char kFormTitle[] = "F1 for Menu - <ESC> to Quit - <SPACE> for Parts Screen";

struct FormLabel {
  int line;
  int col;
  const char* text;  // nullptr: the number label of the mode
};

constexpr std::array<FormLabel, 10> kLabels{{
    {kNumberLine, 5, nullptr},
    {3, 10, "Task 1... :"},
    {4, 10, "Task 2... :"},
    {5, 10, "Task 3... :"},
    {6, 5, "Date Last Done :"},
    {7, 5, "Meter Reading. :"},
    {8, 5, "Times/Year.... :"},
    {9, 5, "Priority (1-5) :"},
    {10, 5, "Man Hrs Needed :"},
    {11, 5, "Last Done By.. :"},
}};

// The field each plain form line shows (lines 2 and 9 are built).
constexpr std::array<int, 12> kLineField{{0, 0, 0, kTask1, kTask2, kTask3, kDateLastDone,
                                          kMeterReading, kTimesPerYear, 0, kManHours, kLastDoneBy}};

std::string LineValue(OffplanState& s, int line) {
  if (line == kNumberLine) return common::Fit(NumberAndDescription(s.record), kNumberWidth);
  if (line == kPriorityLine) {
    const char* name = PriorityName(s.record.get(kPriority));
    // A priority without a name leaves s.priorityName alone, so the last name found stays beside
    // the number; the printed form falls back on it too.
    if (name != nullptr) s.priorityName = name;
    return s.record.get(kPriority) + " - " + s.priorityName;
  }
  return s.record.get(kLineField.at(line));
}

}  // namespace

int FormRow(int line) {
  return line + 7;
}

const char* PriorityName(const std::string& priority) {
  return common::PriorityName(priority);
}

std::string NumberAndDescription(const common::Record& task) {
  return common::TrimRight(task.get(kTaskNumber)) + ", " + task.get(kDescription);
}

int NextFormLine(int line) {
  if (line == kLastFormLine) return kFirstFormLine;
  return line + 1 == kMeterLine ? line + 2 : line + 1;
}

int PreviousFormLine(int line) {
  if (line == kNumberLine) return kLastFormLine;
  return line - 1 == kMeterLine ? line - 2 : line - 1;
}

void FullRedraw(OffplanState& s) {
  s.menu = TaskMenuTable(s);
  common::ScreenHeader(s.mode->screenTitle, s.cfg);
  ui::DrawWindow(7, 3, 14, 74, s.attrs.windowText, 2, 2, kFormTitle, 3);
}

void ShowFormLine(OffplanState& s, int line, int attr) {
  ui::PrintAt(LineValue(s, line), FormRow(line), kValueColumn, attr);
}

void DrawFormValues(OffplanState& s) {
  for (const FormLabel& l : kLabels) {
    ui::PrintAt(l.text != nullptr ? l.text : s.mode->numberLabel, FormRow(l.line), l.col,
                s.attrs.windowText);
    ShowFormLine(s, l.line, s.attrs.value);
  }
}

void FormRedraw(OffplanState& s) {
  DrawFormValues(s);
  s.idleStart = plat::clock().seconds();
  ui::SaveScreen(s.screens[kFirstImage]);
}

}  // namespace offplan
