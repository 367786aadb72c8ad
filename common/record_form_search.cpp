// Search of the form: the next live record whose searched field holds the
// typed pattern (upper case, anywhere in the field); Ctrl-L goes on from
// the current record with the same pattern.
#include "common/numbers.h"
#include "common/record_form.h"
#include "ui/editfield.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace common {

namespace {

constexpr int kBoxRow = 18, kBoxColumn = 22, kBoxHeight = 4, kBoxWidth = 37, kBoxAttr = 79;
constexpr int kTextRow = 19, kEntryRow = 20, kTextColumn = 27, kPatternWidth = 26;
constexpr char kRequest[] = ">>>Enter Search Pattern<<<";
constexpr char kNotFound[] = "       File Not Found       ";

void DrawBox(const char* title) {
  ui::DrawWindow(kBoxRow, kBoxColumn, kBoxHeight, kBoxWidth, kBoxAttr, 2, 2, title, 2);
}

// The first live record after `from` up to the capacity whose field holds
// the pattern; 0 when there is none.
long FindMatch(RecordForm& f, int field, long from) {
  const std::string wanted = Upper(TrimRight(f.searchPattern));
  if (Trim(wanted).empty()) return 0;
  Record r(*f.spec->layout);
  for (long n = from + 1; n <= f.capacity; ++n) {
    r.read(f.file, n);
    if (f.file.eof()) break;
    if (IsLiveRecord(f, r) && Upper(TrimRight(r.get(field))).find(wanted) != std::string::npos)
      return n;
  }
  return 0;
}

}  // namespace

void FormSearchRecords(RecordForm& f, int type, bool again) {
  if (type < 1 || type > static_cast<int>(f.spec->searches.size())) return;
  const FormSearch& search = f.spec->searches[type - 1];
  FormSaveCheck(f);
  ui::SaveScreen(f.screens[kSearchImage]);
  f.searchType = type;
  if (!again) {
    DrawBox(search.boxTitle);
    ui::PrintAt(kRequest, kTextRow, kTextColumn, f.attrs.prompt);
    f.searchPattern = std::string(kPatternWidth, ' ');
    int exitKey = 0;
    ui::EditField(f.searchPattern, kEntryRow, kTextColumn, f.attrs.windowText, 2, exitKey);
  }
  const long found = FindMatch(f, search.field, again ? f.current : 0);
  if (found != 0) {
    ReadFormRecord(f, found);
    ui::RestoreScreen(f.screens[kSearchImage]);
    return;
  }
  DrawBox("");
  ui::PrintAt(kNotFound, kEntryRow, kTextColumn, f.attrs.prompt);
  ui::WaitKey();
  ui::RestoreScreen(f.screens[kSearchImage]);
}

}  // namespace common
