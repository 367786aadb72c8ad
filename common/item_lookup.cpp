// Look-ups in EQUIP.LST, VALVE.LST and PARTS.LST up to their capacities.
#include "common/item_lookup.h"

#include "common/layouts.h"
#include "common/numbers.h"

namespace common {

namespace {

// Fields 2 and 3 are number and description in the equipment, valve and part layouts alike; only
// the number's width differs, 8 or 25.
constexpr int kNumber = 2;
constexpr int kDescription = 3;
constexpr int kEquipmentMeter = 18;

// Records 1, 2, ... of a file until the end of the file or the capacity is
// passed; the first that matches.
template <typename Matches>
bool FindRecord(plat::RecordFile& file, long capacity, Record& r, Matches matches) {
  // The scan stops at the first match, so of duplicates the lowest record wins, and r still holds
  // it for the caller to read.
  for (long n = 1; n <= capacity; ++n) {
    r.read(file, n);
    if (file.eof()) return false;
    if (matches(r)) return true;
  }
  return false;
}

}  // namespace

std::optional<FoundItem> LookUpItem(plat::RecordFile& file, long capacity, bool valve,
                                    const std::string& text) {
  const std::string wanted = TrimRight(text);
  const auto number = [&wanted](const Record& r) {
    // Only the stored number is raised to upper case, so the typed text must arrive in upper case:
    // "p-7" never finds a stored "P-7".
    return Upper(TrimRight(r.get(kNumber))) == wanted;
  };
  if (valve) {
    Record r(kValveLayout);
    if (!FindRecord(file, capacity, r, [&](const Record& v) {
          return (v.status() == 'F' || v.status() == 'f') && number(v);
        }))
      return std::nullopt;
    return FoundItem{r.get(kNumber), "", r.get(kDescription)};
  }
  Record r(kEquipmentLayout);
  if (!FindRecord(file, capacity, r, [&](const Record& e) {
        return (e.status() == 'F' || e.status() == 'C') && number(e);
      }))
    return std::nullopt;
  return FoundItem{r.get(kNumber), r.get(kEquipmentMeter), r.get(kDescription)};
}

std::optional<std::string> LookUpPartLine(plat::RecordFile& parts, long capacity,
                                          const std::string& text, bool trimLeading) {
  // Both sides go through the same key, and case counts. With trimLeading " A1" finds "A1";
  // without it the leading blank counts.
  const auto key = [trimLeading](const std::string& t) {
    return trimLeading ? Trim(t) : TrimRight(t);
  };
  const std::string wanted = key(text);
  Record r(kPartLayout);
  if (!FindRecord(parts, capacity, r, [&](const Record& p) {
        return (p.status() == 'F' || p.status() == 'R') && key(p.get(kNumber)) == wanted;
      }))
    return std::nullopt;
  // Only the number is trimmed; the description keeps its full 40 characters, padding included.
  return TrimRight(r.get(kNumber)) + ", " + r.get(kDescription);
}

}  // namespace common
