// The meter readings screen: today's readings of many items typed in one
// list, then applied together (the items, their components and their
// scheduled tasks) as one update that a cut-off run finishes once.
#include <algorithm>
#include <string>
#include <vector>

#include "common/meter_update.h"
#include "common/numbers.h"
#include "common/screens.h"
#include "companions/equip/equip.h"
#include "platform/keys.h"
#include "ui/editfield.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace equip {

namespace {

// Collects new meter readings for many items in one scrolling list and posts them together.
// MeterReadings loads the live items into lines, TypeReadings lets the user move and type until
// ESC, and Typed picks out the lines that were filled in. After a yes to the question the readings
// go to the shared meter update in one call. The lines outlive each attempt, so a busy file costs
// no retyping.
constexpr int kTopRow = 9, kLines = 14;
constexpr int kNumberColumn = 4, kDescriptionColumn = 14, kMeterColumn = 50, kReadingColumn = 64;
constexpr int kReadingWidth = 10;
constexpr char kQuestion[] = "Should Readings Be Posted.  [YES / No]";

struct Line {
  std::string number, description, meter;
  // Starts as ten blanks, not empty: EditReading writes to the first character, and a line left
  // blank counts as having no reading.
  std::string reading = std::string(kReadingWidth, ' ');
};

std::vector<Line> Items(common::RecordForm& f) {
  std::vector<Line> lines;
  common::Record r(common::kEquipmentLayout);
  for (long n = 1; n <= f.capacity; ++n) {
    r.read(f.file, n);
    if (f.file.eof()) break;
    // Components get no line of their own here.
    if (r.status() != kItem) continue;
    lines.push_back({r.get(kNumber), r.get(kDescription).substr(0, 34), r.get(kMeter)});
  }
  return lines;
}

void DrawScreen(common::RecordForm& f) {
  common::ScreenHeader("Meter Readings", f.cfg);
  common::ShowClock(2, 72, f.attrs.windowText);
  ui::DrawWindow(7, 2, 17, 78, f.attrs.windowText, 2, 2,
                 "<ENTER> Type a Reading  -  <ESC> When Done", 3);
  const int attr = f.attrs.windowText;
  ui::PrintAt("Number", 8, kNumberColumn, attr);
  ui::PrintAt("Description", 8, kDescriptionColumn, attr);
  ui::PrintAt("Meter", 8, kMeterColumn, attr);
  ui::PrintAt("New Reading", 8, kReadingColumn, attr);
}

void DrawLines(common::RecordForm& f, const std::vector<Line>& lines, size_t top, size_t at) {
  for (int row = 0; row < kLines; ++row) {
    const size_t i = top + row;
    const int attr = f.attrs.windowText;
    // Rows below the last item are blanked, so nothing stays behind from an earlier page.
    if (i >= lines.size()) {
      ui::PrintAt(std::string(74, ' '), kTopRow + row, kNumberColumn, attr);
      continue;
    }
    const Line& l = lines[i];
    ui::PrintAt(common::Fit(l.number, 10), kTopRow + row, kNumberColumn, attr);
    ui::PrintAt(common::Fit(l.description, 36), kTopRow + row, kDescriptionColumn, attr);
    ui::PrintAt(common::Fit(l.meter, 14), kTopRow + row, kMeterColumn, attr);
    ui::PrintAt(l.reading, kTopRow + row, kReadingColumn, i == at ? f.attrs.highlight : attr);
  }
}

// A first of 0 (Enter) edits the reading as it stands. Otherwise the typed key replaces it: 7 over
// "125" leaves "7" and nine blanks, and editing goes on from position 2, behind the 7.
void EditReading(common::RecordForm& f, Line& line, int row, int first) {
  if (first != 0) {
    line.reading = std::string(kReadingWidth, ' ');
    line.reading[0] = static_cast<char>(first);
    ui::SetEditStart(2);
  }
  int exitKey = 0;
  ui::EditField(line.reading, row, kReadingColumn, f.attrs.edit, 7, exitKey);
}

bool IsReadingKey(const plat::KeyString& key) {
  // The size test comes first, so key[0] is not read from an empty key and longer key codes are
  // not taken for digits.
  return key.size() == 1 && ((key[0] >= '0' && key[0] <= '9') || key[0] == '.');
}

std::vector<common::MeterReading> Typed(const std::vector<Line>& lines) {
  std::vector<common::MeterReading> readings;
  for (const Line& l : lines)
    if (!common::Trim(l.reading).empty()) readings.push_back({l.number, l.reading});
  return readings;
}

// The readings typed into the lines, or none when the user leaves without
// any.
std::vector<common::MeterReading> TypeReadings(common::RecordForm& f, std::vector<Line>& lines) {
  size_t at = 0, top = 0;
  for (;;) {
    if (at < top) top = at;
    // With 14 lines, moving to at = 14 while top = 0 gives top = 1, so the bar stays on the last
    // row.
    if (at >= top + kLines) top = at - kLines + 1;
    DrawLines(f, lines, top, at);
    const plat::KeyString key = common::WaitKeyWithClock(2, 72, f.attrs.windowText);
    // Taken before the keys below move the bar, so the editor opens on the row just drawn.
    const int row = kTopRow + static_cast<int>(at - top);
    if (key == "\x1B") break;
    // With no items only ESC does anything. The code below relies on this: lines[at] would not
    // exist, and lines.size() - 1 would wrap round to a huge number.
    if (lines.empty()) continue;
    common::KeyClick();
    if (key == "\r" || IsReadingKey(key)) EditReading(f, lines[at], row, key == "\r" ? 0 : key[0]);
    // After a reading the bar steps down by itself, so a column of readings can be typed without
    // arrow keys; on the last line it stays.
    if ((key == "\r" || IsReadingKey(key) || key == plat::Extended(plat::kDown)) &&
        at + 1 < lines.size())
      ++at;
    if (key == plat::Extended(plat::kUp) && at > 0) --at;
    // Paging stops at the ends: with 20 items, PgDn from 10 gives min(19, 24) = 19, and PgUp from
    // 10 gives 0. The test in PgUp is needed because at is unsigned and cannot go below 0.
    if (key == plat::Extended(plat::kPgDn)) at = std::min(lines.size() - 1, at + kLines);
    if (key == plat::Extended(plat::kPgUp)) at = at > kLines ? at - kLines : 0;
    if (key == plat::Extended(plat::kHome)) at = 0;
    if (key == plat::Extended(plat::kEnd)) at = lines.size() - 1;
  }
  return Typed(lines);
}

}  // namespace

void MeterReadings(EquipState& s) {
  common::RecordForm& f = s.form;
  common::FormSaveCheck(f);
  // Read once, outside the loop, so the typed readings are still in the lines when the screen is
  // drawn again after a busy file.
  std::vector<Line> lines = Items(f);
  common::ScreenPostingNotices notices(f.cfg.attrs.warning);
  // Files kept busy by another user's update: told, and back to the
  // readings as typed, to post them again.
  for (;;) {
    DrawScreen(f);
    const std::vector<common::MeterReading> readings = TypeReadings(f, lines);
    // Leaving without a reading or answering no posts nothing, and the typed readings are dropped.
    if (readings.empty() || !common::FormQuestion(f, kQuestion, true)) return;
    if (common::ApplyMeterReadings(f.cfg, f.file, s.scheduledTasks, readings, notices)) break;
    common::FormMessage(f, common::kPostingBusyText);
  }
  // The update may have changed the record on the form, so it is read again; otherwise the old
  // meter reading would stay on show.
  common::ReadFormRecord(f, f.current);
}

}  // namespace equip
