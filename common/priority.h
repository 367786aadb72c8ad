// The names of the task priorities "1" to "5".
#pragma once

#include <string>

namespace common {

// The name of a one-character priority; nullptr for any other text.
const char* PriorityName(const std::string& priority);

}  // namespace common
