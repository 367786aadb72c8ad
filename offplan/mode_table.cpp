// The two sides of the program: equipment ("1") and valves ("2").
#include <array>
#include <string>

#include "common/config.h"
#include "offplan/offplan.h"

namespace offplan {

namespace {

// The values are matched to the members of ModeTable by position, so both rows must follow its
// order. The table lives as long as the program, which keeps the pointers from ModeFor valid.
const std::array<ModeTable, 2> kModes{{
    {"1",
     "LST",
     "Unscheduled Maintenance Tasks",
     "Equipment",
     "Equipment #... :",
     "EQUIP.LST",
     common::kDirEquip,
     common::kCapEquip,
     false,
     {"OFFPLAN1", "OFFPLAN2", "OFFPLAN3"},
     "OFFPLANA",
     "OFFPLANC"},
    {"2",
     "VLV",
     "Unsheduled Valve Maintenance Tasks",
     "Valve",
     "Valve #....... :",
     "VALVE.LST",
     common::kDirValve,
     common::kCapValve,
     true,
     {"OFFPLAN4", "OFFPLAN5", "OFFPLAN6"},
     "OFFPLANB",
     "OFFPLAND"},
}};

}  // namespace

const ModeTable* ModeFor(const std::string& argument) {
  // Text is compared, not a number: "01" or "1 " matches no row.
  for (const ModeTable& m : kModes)
    if (argument == m.argument) return &m;
  return nullptr;
}

}  // namespace offplan
