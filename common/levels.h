// The security levels the programs' keys and menu items ask for: the
// session's level must be at least the one named.
#pragma once

namespace common {

constexpr int kAnyLevel = 0;
constexpr int kPrintLevel = 1;
constexpr int kNotesLevel = 2;
constexpr int kEditLevel = 3;
constexpr int kDeleteLevel = 4;

}  // namespace common
