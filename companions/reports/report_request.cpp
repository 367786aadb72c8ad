// The key words of "REPORTS <key word>[record number]".
#include <cctype>

#include "common/numbers.h"
#include "companions/reports/reports.h"

namespace reports {

namespace {

// Recognises a request by comparing the start of the typed word with a small table, whose flags
// choose valves or equipment and tell whether a record number must follow. What is left after the
// key word decides validity: nothing for a full listing, digits for a single record.
struct KeyWord {
  const char* word;
  bool valves;
  bool single;
};

constexpr KeyWord kKeyWords[] = {
    {"OFFPLANA", false, false},
    {"OFFPLANB", true, false},
    {"OFFPLANC", false, true},
    {"OFFPLAND", true, true},
};

// Nine digits stay below the limit of a 32-bit long, so std::stol can't go out of range.
constexpr size_t kMaxDigits = 9;

bool AllDigits(const std::string& s) {
  if (s.empty() || s.size() > kMaxDigits) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

bool ParseRequest(const std::string& keyWord, Request& request) {
  const std::string word = common::Upper(common::Trim(keyWord));
  for (const KeyWord& k : kKeyWords) {
    const std::string name = k.word;
    if (word.compare(0, name.size(), name) != 0) continue;
    const std::string rest = word.substr(name.size());
    request.valves = k.valves;
    // The request is written before the rest is checked, so use it only when the result is true.
    request.record = 0;
    if (!k.single) return rest.empty();
    // Also rejects an empty rest, on which std::stol would throw. Leading zeros pass: OFFPLANC0012
    // is record 12.
    if (!AllDigits(rest)) return false;
    request.record = std::stol(rest);
    return request.record > 0;
  }
  return false;
}

}  // namespace reports
