// The workers and rates list: LABOR.LST in the current directory, one
// worker per record (name, trade, hourly rate), that postings cost the
// labour of a work order from.  Every change is written at once, one
// whole record at a time.
#include <algorithm>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "common/screens.h"
#include "companions/work/work.h"
#include "platform/keys.h"
#include "ui/editfield.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace work {

namespace {

using namespace common;

enum LabourField : int { kLabourStatus = 1, kLabourName = 2, kLabourTrade = 3, kLabourRate = 4 };

constexpr int kTopRow = 9, kLines = 13;
struct Column {
  int field, column, mode;
};
constexpr Column kColumns[] = {{kLabourName, 6, 2}, {kLabourTrade, 20, 0}, {kLabourRate, 50, 7}};
constexpr int kEscape = 27;

struct LabourScreen {
  WorkState& s;
  std::vector<long> records;  // the workers' record numbers, in file order
  size_t at = 0, top = 0;
};

void Load(LabourScreen& l) {
  l.records.clear();
  Record r(kLabourLayout);
  for (long n = 1;; ++n) {
    r.read(l.s.labour, n);
    if (l.s.labour.eof()) break;
    if (r.status() == 'F') l.records.push_back(n);
  }
  if (l.at >= l.records.size()) l.at = l.records.empty() ? 0 : l.records.size() - 1;
}

void DrawFrame(LabourScreen& l) {
  RecordForm& f = l.s.form;
  ScreenHeader("Workers and Rates", f.cfg);
  ShowClock(2, 72, f.attrs.windowText);
  ui::DrawWindow(6, 3, 18, 74, f.attrs.windowText, 2, 2,
                 "<ENTER> Edit - <INS> Add - <DEL> Delete - <ESC> Quit", 3);
  ui::PrintAt("Name", 7, 6, f.attrs.windowText);
  ui::PrintAt("Trade", 7, 20, f.attrs.windowText);
  ui::PrintAt("Hourly Rate", 7, 50, f.attrs.windowText);
  ui::PrintAt(std::string(70, '-'), 8, 5, f.attrs.windowText);
}

void DrawLines(LabourScreen& l) {
  RecordForm& f = l.s.form;
  if (l.at < l.top) l.top = l.at;
  if (l.at >= l.top + kLines) l.top = l.at - kLines + 1;
  Record r(kLabourLayout);
  for (int row = 0; row < kLines; ++row) {
    const size_t i = l.top + row;
    ui::PrintAt(std::string(70, ' '), kTopRow + row, 5, f.attrs.windowText);
    if (i >= l.records.size()) continue;
    r.read(l.s.labour, l.records[i]);
    const int attr = i == l.at ? f.attrs.highlight : f.attrs.windowText;
    for (const Column& c : kColumns) ui::PrintAt(r.get(c.field), kTopRow + row, c.column, attr);
  }
}

// Types the three fields of record n (a new one starts blank) and writes
// it unless the name is left blank or Esc ends the edit.
void EditWorker(LabourScreen& l, long n, int row) {
  Record r(kLabourLayout);
  r.read(l.s.labour, n);
  if (l.s.labour.eof() || r.status() != 'F') r = Record(kLabourLayout);
  for (const Column& c : kColumns) {
    std::string work = r.get(c.field);
    int exitKey = 0;
    ui::EditField(work, row, c.column, l.s.form.attrs.edit, c.mode, exitKey);
    if (exitKey == kEscape) return;
    r.set(c.field, c.field == kLabourRate && !Trim(work).empty()
                       ? NumberTextSingle(static_cast<float>(LeadingNumber(work)))
                       : work);
  }
  if (Trim(r.get(kLabourName)).empty()) return;
  r.set(kLabourStatus, "F");
  r.write(l.s.labour, n);
}

// The first record not in use, or the record after the last.
long FreeWorker(LabourScreen& l) {
  Record r(kLabourLayout);
  for (long n = 1;; ++n) {
    r.read(l.s.labour, n);
    if (l.s.labour.eof() || r.status() != 'F') return n;
  }
}

void DeleteWorker(LabourScreen& l) {
  RecordForm& f = l.s.form;
  if (l.records.empty() || !FormQuestion(f, "Should Worker Be Deleted. [Yes / NO]", false)) return;
  Record r(kLabourLayout);
  r.set(kLabourStatus, "T");
  r.write(l.s.labour, l.records[l.at]);
}

int Row(const LabourScreen& l) {
  return kTopRow + static_cast<int>(l.at - l.top);
}

}  // namespace

void LabourList(WorkState& s) {
  LabourScreen l{s, {}, 0, 0};
  Load(l);
  DrawFrame(l);
  for (;;) {
    DrawLines(l);
    const plat::KeyString key = ui::WaitKey();
    const int scan = plat::ScanOf(key);
    const size_t last = l.records.empty() ? 0 : l.records.size() - 1;
    if (key == "\x1b") return;
    if (scan == plat::kUp && l.at > 0) --l.at;
    if (scan == plat::kDown && l.at < last) ++l.at;
    if (scan == plat::kPgUp) l.at = l.at > kLines ? l.at - kLines : 0;
    if (scan == plat::kPgDn) l.at = std::min(last, l.at + kLines);
    if (key == "\r" && !l.records.empty() && s.form.level >= kEditLevel)
      EditWorker(l, l.records[l.at], Row(l));
    if ((scan == plat::kInsert || key == "\x01") && s.form.level >= kEditLevel) {
      const long n = FreeWorker(l);
      l.records.push_back(n);
      l.at = l.records.size() - 1;
      DrawLines(l);
      EditWorker(l, n, Row(l));
    }
    if (scan == plat::kDel && s.form.level >= kDeleteLevel) DeleteWorker(l);
    Load(l);
  }
}

}  // namespace work
