// Editing one field of the form: the editor's mode, then the field's rule
// (unique number, company look-up, date, status letter), then the
// program's veto.  A typed character starts the edit with the field
// blanked; Enter starts it from the stored text; Del blanks the field.
#include <cstring>
#include <string>

#include "common/company_lookup.h"
#include "common/numbers.h"
#include "common/record_form.h"
#include "common/screens.h"
#include "ui/editfield.h"
#include "ui/screen.h"

namespace common {

namespace {

constexpr int kEnterKey = 13;
constexpr int kEscKey = 27;
constexpr char kDuplicateText[] = "NUMBER ALREADY EXISTS";
constexpr char kNoMatchText[] = "NO NUMBER MATCH IN DATABASE";
// A company field this wide holds the number and the name; a narrower one
// holds the number alone.
constexpr int kNamedCompanyWidth = 40;

int Width(const RecordForm& f, int field) {
  return f.spec->layout->widths[field - 1];
}

// The character a typed key gives in an editor mode, or 0 when the mode
// refuses it (the same sets as the field editor's).
char Accepted(int mode, int code) {
  if (code < 32 || code > 255 || code == 127) return 0;
  const char c = static_cast<char>(code);
  if (mode == 2 && c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  if (mode == 3) return std::strchr("1234567890", c) ? c : 0;
  if (mode == 7) return std::strchr("1234567890.,%$+-*/", c) ? c : 0;
  return c;
}

void LookUp(RecordForm& f, const FormField& field, std::string& work) {
  // A stored "number, name" is looked up by its number.
  const std::string number = work.substr(0, work.find(','));
  if (Trim(number).empty()) return;
  const bool manufacturer = field.rule == FieldRule::Manufacturer;
  const int width = Width(f, field.field);
  std::string found;
  if (!LookUpCompany(manufacturer ? f.manufacturers : f.vendors,
                     manufacturer ? f.manufacturerCapacity : f.vendorCapacity, number, found,
                     width)) {
    FormMessage(f, kNoMatchText);
    return;
  }
  work = width >= kNamedCompanyWidth ? found : Fit(Upper(TrimRight(number)), width);
}

bool StatusAccepted(RecordForm& f, std::string& work) {
  const char c = Upper(work).empty() ? ' ' : Upper(work)[0];
  if (c != ' ' && std::strchr(f.spec->liveStatuses, c)) {
    work = Fit(std::string(1, c), 1);
    return true;
  }
  std::string letters;
  for (const char* p = f.spec->liveStatuses; *p; ++p) letters += std::string(" ") + *p;
  FormMessage(f, std::string("STATUS MUST BE") + letters);
  return false;
}

}  // namespace

int EditFieldText(RecordForm& f, const FormField& field, std::string& work, long numberSlot) {
  const std::string stored = f.record.get(field.field);
  int exitKey = 0;
  bool refused = false;
  for (;;) {
    ui::EditField(work, field.row, field.valueColumn, f.attrs.edit, field.mode, exitKey);
    // Esc after a refused number gives up the change.
    if (refused && exitKey == kEscKey) work = stored;
    if (field.rule != FieldRule::UniqueNumber || TrimRight(work).empty() || work == stored) break;
    if (!NumberTaken(f, work, numberSlot)) break;
    FormMessage(f, kDuplicateText);
    work = std::string(work.size(), ' ');
    refused = true;
  }
  if (field.rule == FieldRule::Manufacturer || field.rule == FieldRule::Vendor)
    LookUp(f, field, work);
  if (field.rule == FieldRule::Date && exitKey == kEnterKey && Trim(work).empty())
    work = Fit(ShortDate(), work.size());
  if (field.rule == FieldRule::Status && !StatusAccepted(f, work)) work = stored;
  return exitKey;
}

void EditCursorField(RecordForm& f, int first) {
  const FormField* field = CursorField(f);
  if (field == nullptr || FormRecordInUse(f)) return;
  std::string work = f.record.get(field->field);
  if (first != 0) {
    const char c = Accepted(field->mode, first);
    if (c == 0) return;
    work = std::string(work.size(), ' ');
    work[0] = c;
    ui::SetEditStart(2);
  }
  KeyClick();
  EditFieldText(f, *field, work, f.current);
  if (f.acceptEdit && !f.acceptEdit(field->field, work)) return;
  if (work == f.record.get(field->field)) return;
  f.record.set(field->field, work);
  f.changed = true;
}

void BlankCursorField(RecordForm& f) {
  const FormField* field = CursorField(f);
  if (field == nullptr || field->rule == FieldRule::Status || FormRecordInUse(f)) return;
  KeyClick();
  std::string work(Width(f, field->field), ' ');
  if (work == f.record.get(field->field)) return;
  if (f.acceptEdit && !f.acceptEdit(field->field, work)) return;
  f.record.set(field->field, work);
  f.changed = true;
}

}  // namespace common
