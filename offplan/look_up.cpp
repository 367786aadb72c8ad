// Look-ups against the other programs' files: the equipment item or valve
// of a typed number, the part of a typed part number, and the message box
// that says one was not found.
#include <string>

#include "common/layouts.h"
#include "common/numbers.h"
#include "common/screens.h"
#include "offplan/offplan.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace offplan {

namespace {

constexpr int kEquipmentNumber = 2;
constexpr int kEquipmentDescription = 3;
constexpr int kEquipmentMeter = 18;
constexpr int kValveNumber = 2;
constexpr int kValveDescription = 3;
constexpr int kPartNumber = 2;
constexpr int kPartDescription = 3;

bool EquipmentMatches(const common::Record& r, const std::string& wanted) {
  return (r.status() == 'F' || r.status() == 'C') &&
         common::Upper(common::TrimRight(r.get(kEquipmentNumber))) == wanted;
}

bool ValveMatches(const common::Record& r, const std::string& wanted) {
  return (r.status() == 'F' || r.status() == 'f') &&
         common::Upper(common::TrimRight(r.get(kValveNumber))) == wanted;
}

// Records 1, 2, ... of a file until the end of the file or the capacity is
// passed; the first that matches.
template <typename Matches>
bool FindRecord(plat::RecordFile& file, long capacity, common::Record& r, Matches matches) {
  for (long n = 1; n <= capacity; ++n) {
    r.read(file, n);
    if (file.eof()) return false;
    if (matches(r)) return true;
  }
  return false;
}

}  // namespace

std::optional<FoundItem> LookUpNumber(OffplanState& s, const std::string& text) {
  const std::string wanted = common::TrimRight(text);
  const long capacity = s.cfg.capacity(s.mode->lookupCapacity);
  if (s.mode->valve) {
    common::Record r(common::kValveLayout);
    if (!FindRecord(s.files.valves, capacity, r,
                    [&](const common::Record& v) { return ValveMatches(v, wanted); }))
      return std::nullopt;
    return FoundItem{r.get(kValveNumber), "", r.get(kValveDescription)};
  }
  common::Record r(common::kEquipmentLayout);
  if (!FindRecord(s.files.equipment, capacity, r,
                  [&](const common::Record& e) { return EquipmentMatches(e, wanted); }))
    return std::nullopt;
  return FoundItem{r.get(kEquipmentNumber), r.get(kEquipmentMeter), r.get(kEquipmentDescription)};
}

std::optional<std::string> LookUpPart(OffplanState& s, const std::string& text, bool trimLeading) {
  const auto key = [trimLeading](const std::string& t) {
    return trimLeading ? common::Trim(t) : common::TrimRight(t);
  };
  const std::string wanted = key(text);
  common::Record r(common::kPartLayout);
  if (!FindRecord(
          s.files.parts, s.cfg.capacity(common::kCapParts), r, [&](const common::Record& p) {
            return (p.status() == 'F' || p.status() == 'R') && key(p.get(kPartNumber)) == wanted;
          }))
    return std::nullopt;
  return common::TrimRight(r.get(kPartNumber)) + ", " + r.get(kPartDescription);
}

void NotFoundBox(OffplanState& s, const std::string& text) {
  ui::DrawWindow(18, 22, 3, 37, 79, 2, 2, "", 2);
  ui::PrintAt(text, 19, 27, s.attrs.prompt);
  ui::WaitKey();
}

}  // namespace offplan
