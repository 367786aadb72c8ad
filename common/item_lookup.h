// Look-ups of the task editors: the equipment item or valve of a typed
// number, and the part of a typed part number.
#pragma once

#include <optional>
#include <string>

#include "platform/recordfile.h"

namespace common {

struct FoundItem {
  std::string number;
  std::string meterReading;  // blank for a valve
  std::string description;
};

// Records 1 to the capacity of EQUIP.LST (status "F" or "C") or VALVE.LST
// (status "F" in either case) whose number, without trailing blanks and in
// upper case, equals the typed text without trailing blanks.
std::optional<FoundItem> LookUpItem(plat::RecordFile& file, long capacity, bool valve,
                                    const std::string& text);

// The part line of a found part (status "F" or "R"): its number without
// trailing blanks, ", " and its description.  `trimLeading` compares
// without leading blanks too; otherwise without trailing blanks only.
std::optional<std::string> LookUpPartLine(plat::RecordFile& parts, long capacity,
                                          const std::string& text, bool trimLeading = true);

}  // namespace common
