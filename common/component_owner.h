// Which equipment item a component (status "C") belongs to: the item
// whose number its location field begins with.
#pragma once

#include <string>

namespace common {

// The number must stand as a whole word at the start of the location
// (followed by its end, a blank or a comma): item "P-1" does not own the
// components of "P-101".  Both texts are compared as given.
inline bool LocationNamesItem(const std::string& location, const std::string& number) {
  if (number.empty() || location.compare(0, number.size(), number) != 0) return false;
  return location.size() == number.size() || location[number.size()] == ' ' ||
         location[number.size()] == ',';
}

}  // namespace common
