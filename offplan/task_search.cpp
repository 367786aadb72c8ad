// Searching the task file by number or by Task 1, new and continued.
#include "offplan/task_search.h"

#include <string>

#include "common/numbers.h"
#include "ui/editfield.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace offplan {

namespace {

// Scans the task file record by record for a pattern anywhere in the task number or in Task 1.
// TaskSearch sets the type and asks for the pattern; both stay in the state, where
// ContinueTaskSearch finds them. The scan reads into s.record, the same record the form shows, so
// SavePrompt has to settle any edits first, and a record to show is read again after the scan.
constexpr int kPatternWidth = 26;
constexpr const char* kNotFound = "       File Not Found       ";

void SearchWindow(const std::string& title) {
  ui::DrawWindow(18, 22, 4, 37, 79, 2, 2, title, 2);
}

// The pattern is put in upper case as well, so case makes no difference to a match.
std::string KeyText(const OffplanState& s) {
  return common::Upper(common::TrimRight(s.record.get(s.searchType == 1 ? kTaskNumber : kTask1)));
}

// Records after `from` up to the capacity or the end of the file; the first
// whose key text holds the pattern, or 0.
long Search(OffplanState& s, long from, bool showProgress) {
  // An entry of blanks trims to an empty pattern, which is found in any text, so the first record
  // read is the hit.
  const std::string pattern = common::Upper(common::TrimRight(s.searchPattern));
  const long capacity = TaskCapacity(s);
  SearchProgress progress(s.attrs.prompt);
  for (long n = from + 1; n <= capacity; ++n) {
    ReadTaskRecord(s, n);
    if (s.lastReadPastEnd) return 0;
    if (showProgress) progress.next();
    if (KeyText(s).find(pattern) != std::string::npos) return n;
  }
  return 0;
}

void RunSearch(OffplanState& s, bool continued) {
  SavePrompt(s);
  if (s.changed) return;  // not saved for the moment: the form stays
  // Saved after SavePrompt, so that its question box is not part of the image.
  ui::SaveScreen(s.screens[kSecondImage]);
  long from = 0;
  if (continued) {
    if (s.lastReadPastEnd || s.current > TaskCapacity(s)) return;
    from = s.current;
  } else {
    SearchWindow(s.searchType == 1 ? "Task ID Number Search" : "Task #1 Search");
    ui::PrintAt(">>>Enter Search Pattern<<<", 19, 27, s.attrs.prompt);
    std::string pattern(kPatternWidth, ' ');
    int exitKey = 0;
    ui::EditField(pattern, 20, 27, s.attrs.windowText, 2, exitKey);
    s.searchPattern = pattern;
  }
  SearchWindow(s.searchType == 1 ? "Task ID Search" : "Task #1 Search");
  if (!continued) ui::PrintAt(s.searchPattern, 19, 27, s.attrs.prompt);
  const long found = Search(s, from, !continued);
  if (found != 0) {
    s.current = found;
    ReadTaskRecord(s, found);
    ui::RestoreScreen(s.screens[kSecondImage]);
    return;
  }
  SearchWindow("");
  ui::PrintAt(kNotFound, 20, 27, s.attrs.prompt);
  ui::WaitKey();
  // The scan has left another record in s.record; without this read its data would stand under the
  // number of the current one and could be saved there.
  ReadTaskRecord(s, s.current);
}

}  // namespace

void SearchProgress::next() {
  std::string text = "Searching" + std::string(++dots_, '.');
  // "Searching" has 9 characters, so 11 dots make exactly 20 and still fit; the twelfth blanks the
  // line and the count goes on from one dot.
  if (text.size() > 20) {
    ui::PrintAt(std::string(29, ' '), 20, 27, attr_);
    dots_ = 1;
    text = "Searching.";
  }
  ui::PrintAt(text, 20, 27, attr_);
}

void TaskSearch(OffplanState& s, int type) {
  s.searchType = type;
  s.continueSearch = false;
  RunSearch(s, false);
}

void ContinueTaskSearch(OffplanState& s) {
  s.continueSearch = true;
  RunSearch(s, true);
}

}  // namespace offplan
