// The date and year boxes of the companion lists.
#include "common/date_box.h"

#include "common/numbers.h"
#include "platform/clock.h"
#include "ui/editfield.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace common {

namespace {

constexpr int kRow = 18, kColumn = 22, kHeight = 4, kWidth = 37;
constexpr int kEscape = 27;

// The entry typed in the box; nothing on Esc.
std::optional<std::string> Ask(RecordForm& f, const std::string& title, const char* prompt,
                               size_t width, int mode) {
  // The screen under the box is kept in the form's own image slot and put back before returning,
  // so a caller's error message is drawn without the box.
  ui::SaveScreen(f.screens[kBoxImage]);
  ui::DrawWindow(kRow, kColumn, kHeight, kWidth, 79, 2, 2, title, 2);
  ui::PrintAt(prompt, kRow + 1, kColumn + 5, f.attrs.prompt);
  std::string work(width, ' ');
  int exitKey = 0;
  ui::EditField(work, kRow + 2, kColumn + 5, f.attrs.windowText, mode, exitKey);
  ui::RestoreScreen(f.screens[kBoxImage]);
  // Esc gives no value, while Enter on a blank box gives an empty string, which the callers
  // replace with today's date or year.
  if (exitKey == kEscape) return std::nullopt;
  return Trim(work);
}

}  // namespace

std::optional<CalendarDate> AskDate(RecordForm& f, const std::string& title) {
  const std::optional<std::string> typed = Ask(f, title, ">>>Enter Date mm-dd-yy<<<", 8, 7);
  if (!typed) return std::nullopt;
  // Today's date goes through the same parsing as a typed one.
  const std::optional<CalendarDate> date = ParseDate(typed->empty() ? ShortDate() : *typed);
  if (!date) FormMessage(f, "INVALID DATE - USE MM-DD-YY");
  return date;
}

std::optional<int> AskYear(RecordForm& f, const std::string& title) {
  const std::optional<std::string> typed = Ask(f, title, ">>>Enter Year yyyy<<<", 4, 3);
  if (!typed) return std::nullopt;
  // The year is the four characters from offset 6: "03-15-2024" gives "2024".
  const std::string year = typed->empty() ? plat::DateText().substr(6, 4) : *typed;
  // Blanks are already trimmed, so a short entry such as "98" is refused here.
  if (year.size() != 4) {
    FormMessage(f, "INVALID YEAR - USE YYYY");
    return std::nullopt;
  }
  return std::stoi(year);
}

}  // namespace common
