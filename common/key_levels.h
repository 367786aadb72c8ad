// A key of a form's key table and the level it asks for, as the help
// index lists them.
#pragma once

#include <string>
#include <vector>

namespace common {

struct KeyLevel {
  std::string key;  // a plat::KeyString
  int level;
};
using KeyLevels = std::vector<KeyLevel>;

}  // namespace common
