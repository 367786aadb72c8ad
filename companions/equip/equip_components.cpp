// The components of an equipment item: the status line of the form, the
// list of an item's components, adding one, and the rule that keeps a
// component's field 11 starting with its item's number.
#include "common/numbers.h"
#include "common/screens.h"
#include "companions/equip/equip.h"
#include "platform/keys.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace equip {

namespace {

// Ties components to items by text alone: the first word of a component's location is the number
// of its item. OwnerOf takes out that word for the list, the status line and the check on edits.
// No index is kept, so ComponentsOf and ItemNumbered read through the equipment file from record 1
// each time. AddComponent writes the link, and AcceptEquipEdit keeps later edits from breaking it.
constexpr int kStatusRow = 21, kStatusColumn = 4, kStatusWidth = 60;
constexpr int kListRow = 6, kListColumn = 6, kListWidth = 68, kListLines = 13;
constexpr char kNoOwner[] = "A COMPONENT BEGINS ITS LOCATION WITH ITS ITEM";
constexpr char kNoComponents[] = "THIS ITEM HAS NO COMPONENTS";
constexpr char kNotAnItem[] = "COMPONENTS BELONG TO AN ITEM";

using common::Record;
using common::TrimRight;
using common::Upper;

// The live item with this number, 0 when there is none.
long ItemNumbered(common::RecordForm& f, const std::string& number) {
  // A record of its own, so the search leaves the one shown on the form untouched.
  Record r(common::kEquipmentLayout);
  for (long n = 1; n <= f.capacity; ++n) {
    r.read(f.file, n);
    if (f.file.eof()) break;
    if (r.status() == kItem && Upper(TrimRight(r.get(kNumber))) == Upper(number)) return n;
  }
  return 0;
}

void DrawList(EquipState& s, const std::vector<long>& list, size_t top, size_t at) {
  common::RecordForm& f = s.form;
  Record r(common::kEquipmentLayout);
  for (int line = 0; line < kListLines; ++line) {
    std::string text(kListWidth - 4, ' ');
    const size_t i = top + line;
    // Lines past the end of the list are still printed, as blanks, to fill the window.
    if (i < list.size()) {
      r.read(f.file, list[i]);
      text = common::Fit(
          r.get(kNumber) + "  " + r.get(kDescription).substr(0, 36) + "  " + r.get(kMeter),
          kListWidth - 4);
    }
    ui::PrintAt(text, kListRow + 2 + line, kListColumn + 2,
                i == at ? f.attrs.highlight : f.attrs.windowText);
  }
}

}  // namespace

// Gives the first word in upper case, ended by a blank or a comma: "p-101, Bay 2" gives "P-101". A
// blank location gives an empty string, which callers must not take for a number.
std::string OwnerOf(const Record& component) {
  const std::string text = common::TrimLeft(component.get(kLocation));
  return Upper(text.substr(0, text.find_first_of(" ,")));
}

std::vector<long> ComponentsOf(common::RecordForm& f, const std::string& itemNumber) {
  const std::string number = Upper(TrimRight(itemNumber));
  std::vector<long> list;
  // Without this, a record with no number would match each component whose location is blank.
  if (number.empty()) return list;
  Record r(common::kEquipmentLayout);
  for (long n = 1; n <= f.capacity; ++n) {
    r.read(f.file, n);
    if (f.file.eof()) break;
    // The whole first word: item "P-1" does not own the components of "P-101".
    if (r.status() == kComponent && OwnerOf(r) == number) list.push_back(n);
  }
  return list;
}

void ShowItemKind(EquipState& s) {
  const Record& r = s.form.record;
  std::string text;
  if (r.status() == kItem) text = "Equipment Item";
  if (r.status() == kComponent) text = "Component of Item " + OwnerOf(r);
  ui::PrintAt(common::Fit(text, kStatusWidth), kStatusRow, kStatusColumn, s.form.attrs.highlight);
}

bool AcceptEquipEdit(EquipState& s, int field, std::string& work) {
  common::RecordForm& f = s.form;
  if (field != kLocation || f.record.status() != kComponent) return true;
  // The new text is tried in a copy, so a refused edit leaves the form's record as it was and
  // OwnerOf reads the location as it would be stored.
  Record edited = f.record;
  edited.set(kLocation, work);
  const std::string owner = OwnerOf(edited);
  // The owner must be a live item, not merely a word: a number found only on a component is
  // refused too.
  if (!owner.empty() && ItemNumbered(f, owner) != 0) return true;
  common::FormMessage(f, kNoOwner);
  return false;
}

void AddComponent(EquipState& s) {
  common::RecordForm& f = s.form;
  common::FormSaveCheck(f);
  // A component cannot own components, and an item without a number would give the new record
  // nothing to begin its location with.
  if (f.record.status() != kItem || TrimRight(f.record.get(kNumber)).empty()) {
    common::FormMessage(f, kNotAnItem);
    return;
  }
  // The status byte is set here because the form's own new records start as items.
  Record preset(common::kEquipmentLayout);
  preset.bytes()[0] = kComponent;
  preset.set(kLocation, TrimRight(f.record.get(kNumber)));
  common::AddFormRecord(f, "Add Component to Item", &preset, {kLocation});
}

void ListComponents(EquipState& s) {
  common::RecordForm& f = s.form;
  common::FormSaveCheck(f);
  // On a component the list is that of its item, so it shows the component itself along with the
  // others of that item.
  const std::string item =
      f.record.status() == kComponent ? OwnerOf(f.record) : TrimRight(f.record.get(kNumber));
  const std::vector<long> list = ComponentsOf(f, item);
  if (list.empty()) {
    common::FormMessage(f, kNoComponents);
    return;
  }
  ui::DrawWindow(kListRow, kListColumn, kListLines + 3, kListWidth, f.attrs.windowText, 2, 2,
                 "Components of " + item + " - <ENTER> to Show, <ESC> to Quit", 3);
  size_t at = 0, top = 0;
  for (;;) {
    if (at < top) top = at;
    // Scrolls just far enough to keep the bar in the window: with 13 lines, at = 13 and top = 0
    // give top = 1.
    if (at >= top + kListLines) top = at - kListLines + 1;
    DrawList(s, list, top, at);
    const plat::KeyString key = common::WaitKeyWithClock(2, 72, f.attrs.windowText);
    common::KeyClick();
    if (key == "\x1B") return;
    if (key == "\r") {
      // The list holds record numbers, not positions, so the chosen entry can be read into the
      // form directly.
      common::ReadFormRecord(f, list[at]);
      return;
    }
    if (key == plat::Extended(plat::kUp) && at > 0) --at;
    if (key == plat::Extended(plat::kDown) && at + 1 < list.size()) ++at;
  }
}

}  // namespace equip
