// Look-ups against the other programs' files: the equipment item or valve
// of a typed number, the part of a typed part number, and the message box
// that says one was not found.
#include <string>

#include "common/item_lookup.h"
#include "common/layouts.h"
#include "common/numbers.h"
#include "common/screens.h"
#include "offplan/offplan.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace offplan {

std::optional<FoundItem> LookUpNumber(OffplanState& s, const std::string& text) {
  plat::RecordFile& file = s.mode->valve ? s.files.valves : s.files.equipment;
  return common::LookUpItem(file, s.cfg.capacity(s.mode->lookupCapacity), s.mode->valve, text);
}

std::optional<std::string> LookUpPart(OffplanState& s, const std::string& text, bool trimLeading) {
  return common::LookUpPartLine(s.files.parts, s.cfg.capacity(common::kCapParts), text,
                                trimLeading);
}

void NotFoundBox(OffplanState& s, const std::string& text) {
  ui::DrawWindow(18, 22, 3, 37, 79, 2, 2, "", 2);
  ui::PrintAt(text, 19, 27, s.attrs.prompt);
  ui::WaitKey();
}

}  // namespace offplan
