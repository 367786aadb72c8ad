// Editing one line of the task form in place: the number with its look-up,
// the texts, the date and times per year, the priority chooser and the
// names.  A typed character replaces the first character of the field;
// Add edits each line from what is stored.
#include <array>
#include <cctype>
#include <string>

#include "common/numbers.h"
#include "common/screens.h"
#include "offplan/offplan.h"
#include "ui/editfield.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace offplan {

namespace {

constexpr int kValueColumn = 22;
constexpr int kAnyCharacters = 0;
constexpr int kUpperCase = 2;
constexpr int kNumberCharacters = 7;

struct Edit {
  OffplanState& s;
  int line;
  unsigned char typed;  // 0: from the stored content (Add)
  bool fromStored() const { return typed == 0; }
  int startPosition() const { return fromStored() ? 1 : 2; }
};

char Upper(unsigned char c) {
  return static_cast<char>(std::toupper(c));
}

// The text an edit starts from: the field, or the typed character in place
// of its first character.
std::string StartText(const Edit& e, int field, bool upperTyped) {
  std::string text = e.s.record.get(field);
  if (!e.fromStored()) text[0] = upperTyped ? Upper(e.typed) : static_cast<char>(e.typed);
  return text;
}

void EditAt(const Edit& e, std::string& text, int mode) {
  int exitKey = 0;
  ui::SetEditStart(e.startPosition());
  ui::EditField(text, FormRow(e.line), kValueColumn, e.s.attrs.edit, mode, exitKey);
}

void Store(OffplanState& s, int field, const std::string& text) {
  if (text == s.record.get(field)) return;
  s.record.set(field, text);
  s.changed = true;
}

// A double quote would end the number early in the sort's key lines: the
// editor opens again on the first one until none is left.
void EditNumberText(const Edit& e, std::string& text) {
  const size_t from = static_cast<size_t>(e.startPosition() - 1);
  int position = e.startPosition();
  for (;;) {
    int exitKey = 0;
    ui::SetEditStart(position);
    ui::EditField(text, FormRow(e.line), kValueColumn, e.s.attrs.edit, kUpperCase, exitKey);
    const size_t quote = text.find('"', from);
    if (quote == std::string::npos) return;
    position = static_cast<int>(quote) + 1;
  }
}

void EditNumber(const Edit& e) {
  OffplanState& s = e.s;
  std::string text = StartText(e, kTaskNumber, true);
  ui::PrintAt(std::string(45, ' '), FormRow(e.line), kValueColumn, s.attrs.value);
  EditNumberText(e, text);
  if (text == s.record.get(kTaskNumber) && !s.adding) return;
  s.adding = false;
  s.changed = true;
  if (const auto found = LookUpNumber(s, text)) {
    s.record.set(kTaskNumber, found->number);
    s.record.set(kMeterReading, found->meterReading);
    s.record.set(kDescription, found->description);
    return;
  }
  NotFoundBox(s, std::string(s.mode->labelWord) + " Number Not Found    ");
  ui::RestoreScreen(s.screens[kFirstImage]);
  common::KeyClick();
  s.record.set(kTaskNumber, common::Upper(text));
  s.record.set(kMeterReading, "");
  s.record.set(kDescription, "");
}

void EditText(const Edit& e, int field) {
  std::string text = StartText(e, field, false);
  EditAt(e, text, kAnyCharacters);
  Store(e.s, field, text);
}

// Date and times per year take "#" to "9" as their first typed character.
void EditFigures(const Edit& e, int field) {
  if (!e.fromStored() && (e.typed < 35 || e.typed > 57)) return;
  std::string text = StartText(e, field, false);
  EditAt(e, text, kNumberCharacters);
  if (field == kDateLastDone && common::Trim(text).empty()) {
    e.s.record.set(field, common::ShortDate());
    e.s.changed = true;
    return;
  }
  Store(e.s, field, text);
}

constexpr std::array<const char*, 5> kPriorityChoices{
    {"[ ] Emergency!", "[ ] Urgent", "[ ] Important", "[ ] Routine", "[ ] Contingency"}};

void ChoosePriority(const Edit& e) {
  OffplanState& s = e.s;
  plat::ScreenImage& second = s.screens[kSecondImage];
  ui::SaveScreen(second);
  ui::DrawWindow(8, 30, 9, 20, 79, 2, 2, "Priority", 2);
  for (int k = 0; k < 5; ++k) {
    ui::PrintAt(kPriorityChoices[k], 10 + k, 33, 78);
    ui::PrintAt(std::string(1, static_cast<char>('1' + k)), 10 + k, 34, 79);
  }
  const plat::KeyString key = ui::WaitKey();
  common::KeyClick();
  ui::RestoreScreen(second);
  const bool choice = key.size() == 1 && key[0] >= '1' && key[0] <= '5';
  if (choice) {
    Store(s, kPriority, key);
    return;
  }
  s.record.set(kPriority, "4");
  s.changed = true;
}

void EditNames(const Edit& e) {
  std::string text = StartText(e, kLastDoneBy, true);
  ui::PrintAt(text, FormRow(e.line), kValueColumn, e.s.attrs.value);
  EditAt(e, text, kUpperCase);
  Store(e.s, kLastDoneBy, text);
}

}  // namespace

void EditTaskLine(OffplanState& s, int line, unsigned char typed) {
  common::KeyClick();
  if (!s.adding && TaskRecordInUse(s)) return;
  const Edit e{s, line, typed};
  switch (line) {
    case kNumberLine:
      return EditNumber(e);
    case 3:
    case 4:
    case 5:
      return EditText(e, kTask1 + line - 3);
    case 10:
      return EditText(e, kManHours);
    case kDateLine:
      return EditFigures(e, kDateLastDone);
    case kTimesLine:
      return EditFigures(e, kTimesPerYear);
    case kPriorityLine:
      return ChoosePriority(e);
    case kLastDoneByLine:
      return EditNames(e);
    default:
      return;  // the meter reading is not edited here
  }
}

}  // namespace offplan
