// The tasks due by a date on the screen: one line per due task with why it
// is due; Enter shows the chosen task on the form, Esc goes back.
#include <algorithm>
#include <string>
#include <vector>

#include "common/date_box.h"
#include "common/numbers.h"
#include "common/screens.h"
#include "companions/tasks/tasks.h"
#include "platform/keys.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace tasks {

namespace {

using namespace common;

// Asks for a date, collects the tasks due by then and lets the user move through them until Enter
// or Esc. The list is built once, before the key loop, and each line keeps its record number, so
// Enter can load that record into the form. The loop changes only the chosen line and the first
// visible one, then redraws the rows.
constexpr int kTopRow = 9, kLines = 13;

struct DueLine {
  long record;
  std::string text;
};

std::vector<DueLine> DueLines(RecordForm& f, const CalendarDate& by) {
  std::vector<DueLine> lines;
  Record r(*f.spec->layout);
  for (long n = 1; n <= f.capacity; ++n) {
    r.read(f.file, n);
    if (f.file.eof()) break;
    if (TaskDueBy(r, by) == DueReason::NotDue) continue;
    // The widths 9, 41 and 3 are those of the heading in DrawFrame; change both together. They
    // fill 53 of the 69 columns drawn, which leaves 16 for the reason.
    lines.push_back({n, Fit(r.get(kSchedNumber), 9) + Fit(r.get(kSchedTask1), 41) +
                            Fit(r.get(kSchedFrequency), 3) + DueWhy(r, by)});
  }
  return lines;
}

void DrawFrame(RecordForm& f, const CalendarDate& by, size_t count) {
  const int attr = f.attrs.windowText;
  ScreenHeader(f.spec->title, f.cfg);
  ShowClock(2, 72, attr);
  ui::DrawWindow(6, 3, 18, 74, attr, 2, 2, "<ENTER> Show Task  -  <ESC> Back", 3);
  ui::PrintAt("PM Tasks Due By " + ShortDateText(by) + ": " + std::to_string(count), 7, 6, attr);
  ui::PrintAt(Fit("Number", 9) + Fit("Task 1", 41) + Fit("Fq", 3) + "Due", 8, 6, attr);
}

void DrawLines(RecordForm& f, const std::vector<DueLine>& lines, size_t top, size_t at) {
  for (int row = 0; row < kLines; ++row) {
    const size_t i = top + row;
    const std::string text = i < lines.size() ? lines[i].text : "";
    // The text is padded to the full width so that a shorter or empty row wipes what stood there.
    // The size test keeps an empty list from showing a highlighted row.
    ui::PrintAt(Fit(text, 69), kTopRow + row, 6,
                i == at && i < lines.size() ? f.attrs.highlight : f.attrs.windowText);
  }
}

}  // namespace

void ShowTasksDue(TasksState& s) {
  RecordForm& f = s.form;
  FormSaveCheck(f);
  const std::optional<CalendarDate> by = AskDate(f, "PM Tasks Due By");
  if (!by) return;
  const std::vector<DueLine> lines = DueLines(f, *by);
  DrawFrame(f, *by, lines.size());
  size_t at = 0, top = 0;
  for (;;) {
    if (at < top) top = at;
    // Scrolls just far enough to show the chosen line: with 13 rows and top 0, moving to index 13
    // makes top 1.
    if (at >= top + kLines) top = at - kLines + 1;
    DrawLines(f, lines, top, at);
    const plat::KeyString key = ui::WaitKey();
    const int scan = plat::ScanOf(key);
    if (key == "\x1b") return;
    if (key == "\r" && !lines.empty()) {
      ReadFormRecord(f, lines[at].record);
      return;
    }
    if (scan == plat::kUp && at > 0) --at;
    if (scan == plat::kDown && at + 1 < lines.size()) ++at;
    if (scan == plat::kPgUp) at = at > kLines ? at - kLines : 0;
    // The empty test must come first, because size() - 1 is unsigned and would wrap round.
    if (scan == plat::kPgDn && !lines.empty()) at = std::min(lines.size() - 1, at + kLines);
  }
}

}  // namespace tasks
