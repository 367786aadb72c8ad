// Deleting the entries of a date range, behind the system password.
#include <array>
#include <string>
#include <vector>

#include "common/history_log.h"
#include "platform/speaker.h"
#include "ui/editfield.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace common {

namespace {

// Asks for a start and an end date, a Y and the system password, then rewrites the history with
// the entries inside the range turned into free slots. The dialogue runs first and the file is
// opened only once it has succeeded, so a refusal at either question leaves the history untouched.
// The typed parts travel as six strings indexed by RangePart and become two numeric keys, against
// which the key of each entry's date is compared.
constexpr int kDigitsOnly = 3;
constexpr int kUpperCase = 2;
constexpr int kPasswordAttr = 30;

// The six range texts in the order they are typed, with their places.
enum RangePart { kStartDay, kStartMonth, kStartYear, kEndDay, kEndMonth, kEndYear };
struct Place {
  int row, col;
};
// Indexed by RangePart, so both must keep the same order: rows 12 to 14 take day, month and year,
// column 28 the start and column 58 the end.
constexpr std::array<Place, 6> kPlaces{
    {{12, 28}, {13, 28}, {14, 28}, {12, 58}, {13, 58}, {14, 58}}};

struct Label {
  int row, col;
  const char* text;
};
constexpr Label kLabels[] = {
    {10, 13, "Deletion Start Date           Deletion End Date"},
    {12, 12, "Day    [dd] >                 Day    [dd] >"},
    {13, 12, "Month  [mm] >                 Month  [mm] >"},
    {14, 12, "Year 19[yy] >                 Year 19[yy] >"},
};

using Range = std::array<std::string, 6>;

Range AskRange() {
  Range r;
  r.fill("  ");
  ui::DrawWindow(8, 10, 10, 60, kHistoryFormAttr, 2, 2, "Delete History", 2);
  for (const Label& l : kLabels) ui::PrintAt(l.text, l.row, l.col, kHistoryLabelAttr);
  for (size_t i = 0; i < r.size(); ++i) {
    int exitKey = 0;
    ui::EditField(r[i], kPlaces[i].row, kPlaces[i].col, kHistoryEditAttr, kDigitsOnly, exitKey);
  }
  return r;
}

// Puts the month first although the day is typed first: 05, 03, 94 reads 03-05-94. Any key but Y
// or y declines.
bool Confirmed(const Range& r) {
  ui::PrintAt("Hit [Y] to Delete Records from " + r[kStartMonth] + "-" + r[kStartDay] + "-" +
                  r[kStartYear] + " TO " + r[kEndMonth] + "-" + r[kEndDay] + "-" + r[kEndYear],
              16, 15, kHistoryFormAttr);
  const plat::KeyString key = ui::WaitKey();
  return key == "Y" || key == "y";
}

void Alarm() {
  for (int i = 0; i < 5; ++i) {
    plat::speaker().tone(500, 10);
    plat::speaker().tone(1000, 10);
  }
}

bool PasswordGiven(const HistoryLog& h) {
  const std::string& password = (*h.cfg)[kPassword];
  ui::DrawWindow(20, 20, 3, 42, kHistoryLabelAttr, 2, 2, "", 3);
  ui::PrintAt("Enter Password--> ", 21, 23, kHistoryLabelAttr);
  std::string typed(password.size(), ' ');
  int exitKey = 0;
  ui::EditField(typed, 21, 42, kPasswordAttr, kUpperCase, exitKey, true);
  if (typed == password) return true;
  Alarm();
  return false;
}

// Entries dated inside the range become free slots; the file ends at the
// last entry kept.
std::vector<Record> EntriesKept(const std::vector<Record>& entries, double start, double end) {
  std::vector<Record> kept;
  size_t last = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    const double key = DeleteDateKey(entries[i].get(kHistoryDate));
    // Both ends belong to the range. From 01-01-94 to 03-31-94 the keys are 940101 and 940331, so
    // an entry dated 03-05-94, key 940305, is freed. A start later than the end frees nothing.
    if (key < start || key > end) {
      kept.push_back(CopiedEntry(entries[i]));
      last = kept.size();
    } else {
      kept.push_back(FreeEntry());
    }
  }
  // Only ever shortens: kept, freed, kept, freed gives last = 3 and drops the fourth slot, while
  // the freed second one stays so that the third keeps its entry number. With nothing kept the
  // list is empty.
  kept.resize(last, FreeEntry());
  return kept;
}

}  // namespace

void DeleteHistoryByDate(HistoryLog& h) {
  const Range r = AskRange();
  if (!Confirmed(r) || !PasswordGiven(h)) {
    ui::RestoreScreen(*h.formImage);
    return;
  }
  if (!OpenHistory(h)) return;
  // Read once the file is held alone, so no posting's entry is lost.
  RewriteAlone(h, kHistoryDeleteInUseText, [&] {
    const std::vector<Record> entries = ReadAllEntries(h);
    RewriteSteps steps;
    RewriteHistory(h,
                   EntriesKept(entries, RangeKey(r[kStartYear], r[kStartMonth], r[kStartDay]),
                               RangeKey(r[kEndYear], r[kEndMonth], r[kEndDay])),
                   steps);
  });
  // Reached whether or not the rewrite took place; RewriteAlone has already told the user of a
  // refusal.
  ui::RestoreScreen(*h.formImage);
}

}  // namespace common
