// The form of a receipt or a use: the part looked up by its number and
// shown with its stock figures, then the quantity, the unit cost or the
// equipment item, and the date, each typed in place.
#include <cctype>
#include <string>

#include "common/numbers.h"
#include "common/screens.h"
#include "companions/trans/trans.h"
#include "ui/editfield.h"
#include "ui/screen.h"

namespace trans {

namespace {

constexpr int kLabelCol = 12, kValueCol = 29;
constexpr int kRightLabelCol = 45, kRightValueCol = 62;
constexpr int kMessageRow = 18;
constexpr int kEscKey = 27;

struct FormRow {
  int row;
  const char* label;
};

constexpr FormRow kPartRow{7, "Part Number....:"};
constexpr FormRow kDescriptionRow{8, "Description....:"};
constexpr FormRow kLocationRow{9, "Location (Bin).:"};
constexpr FormRow kOnHandRow{10, "On Hand........:"};
constexpr FormRow kLastReceiptRow{11, "Last Receipt...:"};
constexpr FormRow kQuantityRow{13, "Quantity.......:"};
constexpr FormRow kSecondRow{14, ""};  // unit cost or equipment item
constexpr FormRow kDateRow{15, "Date...........:"};
constexpr int kNumberWidth = 25, kQuantityWidth = 7, kCostWidth = 7, kItemWidth = 8, kDateWidth = 8;

// The blank label for a count is sixteen characters, as wide as the other two, so printing it
// wipes a label left from an earlier receipt.
const char* SecondLabel(const MovementForm& f, Mode mode) {
  if (f.count) return "                ";
  return mode == Mode::Receipts ? "Unit Cost......:" : "Equipment/Valve:";
}

// Shows a stored or typed value in the highlight colour, brought to its field's width so that what
// stood there before is covered.
void Value(const TransState& s, int row, int col, const std::string& text, size_t width) {
  ui::PrintAt(common::Fit(text, width), row, col, s.c.cfg.attrs.highlight);
}

// Edits a value in place; false on ESC.
bool Edit(TransState& s, std::string& value, int row, size_t width, int mode) {
  // The editor works on a copy. On ESC the function leaves before the copy is stored, so the form
  // keeps the value it had.
  std::string text = common::Fit(value, width);
  int exitKey = 0;
  ui::EditField(text, row, kValueCol, s.c.cfg.attrs.edit, mode, exitKey);
  common::KeyClick();
  if (exitKey == kEscKey) return false;
  value = common::Trim(text);
  // Printed again because the editor left the field in its edit colour, and because trimming may
  // have moved the text.
  Value(s, row, kValueCol, value, width);
  return true;
}

// Digits with at most one decimal point (and a leading minus): the
// editor's mode also lets through signs such as "$" and "/", which are no
// part of a quantity or a cost.
bool IsPlainNumber(const std::string& t) {
  size_t digits = 0, points = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    // The cast matters: isdigit is undefined for negative values, which a plain char above 127 can
    // be.
    if (std::isdigit(static_cast<unsigned char>(c))) {
      ++digits;
    } else if (c == '.') {
      // A minus passes only as the first character, so "-3" goes on to the callers' range checks
      // while "1-2" is refused here.
      ++points;
    } else if (!(c == '-' && i == 0)) {
      return false;
    }
  }
  // ".5" and "5." pass; "", "-" and "." fail for want of a digit, and "1.2.3" for its second
  // point.
  return digits > 0 && points <= 1;
}

// The value as the files keep it: " 2.5" is stored as "2.5".
std::string Normalised(const std::string& t) {
  // The text goes through a number and back, so call this only after IsPlainNumber has accepted
  // it. The trim takes off the blank that the number text may carry in front.
  return common::Trim(common::NumberText(common::LeadingNumber(t)));
}

// Only shows the reason. The typed text stays in the form until EnterPart clears it, and the
// caller must return false to end the booking.
void Refuse(TransState& s, const std::string& why) {
  common::CompanionMessage(s.c, why, "Nothing was booked");
}

}  // namespace

// Draws the whole form from s.form, both as the main screen's drawing routine and from within
// EnterPart. The part is read from the file at each drawing, so after a booking the stock figures
// shown are the new ones.
void DrawMovementForm(TransState& s) {
  const int attr = s.c.cfg.attrs.prompt;
  for (const FormRow& r : {kPartRow, kDescriptionRow, kLocationRow, kOnHandRow, kLastReceiptRow,
                           kQuantityRow, kDateRow})
    ui::PrintAt(r.label, r.row, kLabelCol, attr);
  // Must follow the loop: it overprints the "Quantity" label, which has the same width.
  if (s.form.count) ui::PrintAt("Counted........:", kQuantityRow.row, kLabelCol, attr);
  ui::PrintAt(SecondLabel(s.form, s.mode), kSecondRow.row, kLabelCol, attr);
  ui::PrintAt("Unit Cost......:", kOnHandRow.row, kRightLabelCol, attr);
  ui::PrintAt("Last Issue.....:", kLastReceiptRow.row, kRightLabelCol, attr);
  const MovementForm& f = s.form;
  Value(s, kPartRow.row, kValueCol, f.number, kNumberWidth);
  // Until a part has been found there is no record to read, so the stock figures are left out.
  if (f.part > 0) {
    const common::Record part = ReadPart(s, f.part);
    Value(s, kDescriptionRow.row, kValueCol, part.get(common::kPartDescription), 40);
    Value(s, kLocationRow.row, kValueCol, part.get(common::kPartLocation), 40);
    Value(s, kOnHandRow.row, kValueCol, part.get(common::kPartOnHand), kQuantityWidth);
    Value(s, kOnHandRow.row, kRightValueCol, part.get(common::kPartUnitCost), kCostWidth);
    Value(s, kLastReceiptRow.row, kValueCol, part.get(common::kPartLastReceiptDate), kDateWidth);
    Value(s, kLastReceiptRow.row, kRightValueCol, part.get(common::kPartLastIssueDate), kDateWidth);
  }
  Value(s, kQuantityRow.row, kValueCol, f.quantity, kQuantityWidth);
  // A count has neither cost nor item, and SecondLabel has blanked the label of this row.
  if (f.count) {
  } else if (s.mode == Mode::Receipts) {
    Value(s, kSecondRow.row, kValueCol, f.unitCost, kCostWidth);
  } else {
    Value(s, kSecondRow.row, kValueCol, f.item, kItemWidth);
  }
  Value(s, kDateRow.row, kValueCol, f.date, kDateWidth);
  if (!s.lastMessage.empty()) ui::PrintAt(s.lastMessage, kMessageRow, kLabelCol, attr);
}

// The first step of every booking; the other steps only fill in the form it prepares. The form is
// drawn twice, first empty for typing the number, then with the figures of the part found.
bool EnterPart(TransState& s, bool count) {
  // Clears what the last booking typed, including the part. The count flag and today's date have
  // to be set after this, or they would be lost.
  s.form = MovementForm{};
  s.form.count = count;
  s.form.date = common::ShortDate();
  DrawMovementForm(s);
  if (!Edit(s, s.form.number, kPartRow.row, kNumberWidth, 2)) return false;
  // Needs the parts file and capacity set by OpenParts. Record numbers start at 1, so 0 can stand
  // for not found.
  s.form.part = common::FindPart(s.parts, s.partCapacity, s.form.number);
  if (s.form.part == 0) {
    Refuse(s, "Part not found: " + s.form.number);
    return false;
  }
  // A cut-off last record would be written back with its missing bytes
  // as zeros: it is left for mending instead.
  if (s.form.part > s.parts.recordCount()) {
    Refuse(s, "The record of " + s.form.number + " in PARTS.LST is cut off");
    return false;
  }
  // Offers the part's present cost as the one paid, so an unchanged price needs no typing. It must
  // be set before the drawing below to appear on the form.
  if (s.mode == Mode::Receipts)
    s.form.unitCost = common::Trim(ReadPart(s, s.form.part).get(common::kPartUnitCost));
  DrawMovementForm(s);
  return true;
}

// The plain number test comes first, since a leading number alone would accept "5/2" as 5. "0" is
// refused as well: a movement of nothing is not booked.
bool EnterQuantity(TransState& s) {
  if (!Edit(s, s.form.quantity, kQuantityRow.row, kQuantityWidth, 7)) return false;
  if (!IsPlainNumber(s.form.quantity) || common::LeadingNumber(s.form.quantity) <= 0) {
    Refuse(s, "The quantity must be above 0");
    return false;
  }
  s.form.quantity = Normalised(s.form.quantity);
  return true;
}

// Uses the same field and row as a quantity, but 0 is accepted, because a bin may be found empty.
bool EnterCount(TransState& s) {
  if (!Edit(s, s.form.quantity, kQuantityRow.row, kQuantityWidth, 7)) return false;
  if (!IsPlainNumber(s.form.quantity) || common::LeadingNumber(s.form.quantity) < 0) {
    Refuse(s, "The count must be 0 or more");
    return false;
  }
  s.form.quantity = Normalised(s.form.quantity);
  return true;
}

// 0 is a valid cost, but an emptied field is refused because it has no digit.
bool EnterUnitCost(TransState& s) {
  if (!Edit(s, s.form.unitCost, kSecondRow.row, kCostWidth, 7)) return false;
  if (!IsPlainNumber(s.form.unitCost) || common::LeadingNumber(s.form.unitCost) < 0) {
    Refuse(s, "The unit cost must be 0 or more");
    return false;
  }
  s.form.unitCost = Normalised(s.form.unitCost);
  return true;
}

// The item is taken as typed, blank included; only ESC gives false.
bool EnterItem(TransState& s) {
  return Edit(s, s.form.item, kSecondRow.row, kItemWidth, 2);
}

// Today's date is already in the field. Edit has trimmed the text, so a short date such as
// "1-5-24" fails on its length.
bool EnterDate(TransState& s) {
  if (!Edit(s, s.form.date, kDateRow.row, kDateWidth, 7)) return false;
  if (!IsShortDate(s.form.date)) {
    Refuse(s, "The date must be mm-dd-yy");
    return false;
  }
  return true;
}

bool IsShortDate(const std::string& t) {
  // The length is tested first, so the fixed positions read here and below are sure to exist.
  if (t.size() != 8 || t[2] != '-' || t[5] != '-') return false;
  for (int i : {0, 1, 3, 4, 6, 7})
    if (!std::isdigit(static_cast<unsigned char>(t[i]))) return false;
  // stoi throws on text without digits, so the loop above has to come first. "13-05-24" gets this
  // far and fails on the month.
  const int month = std::stoi(t.substr(0, 2)), day = std::stoi(t.substr(3, 2));
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

}  // namespace trans
