// The priority names the task forms and the work-order form show.
#include "common/priority.h"

#include <array>

namespace common {

namespace {

struct Priority {
  char code;
  const char* name;
};
constexpr std::array<Priority, 5> kPriorities{{
    {'1', "Emergency! "},
    {'2', "Urgent     "},
    {'3', "Important  "},
    {'4', "Routine    "},
    {'5', "Contingency"},
}};

}  // namespace

const char* PriorityName(const std::string& priority) {
  for (const Priority& p : kPriorities)
    if (priority.size() == 1 && priority[0] == p.code) return p.name;
  return nullptr;
}

}  // namespace common
