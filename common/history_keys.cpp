// The date keys of the history rewrites and the lines of HISSORT.DAT.
#include <algorithm>
#include <string>

#include "common/history_log.h"
#include "common/numbers.h"

namespace common {

namespace {

// Characters `from` to `to` (1-based, inclusive) as far as they exist.
std::string Mid(const std::string& s, size_t from, size_t to) {
  if (from > s.size()) return "";
  return s.substr(from - 1, to - from + 1);
}

// A number read the way the delete compares dates: blanks anywhere are
// left out before the leading number is taken.
double WithoutBlanks(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  return LeadingNumber(text);
}

// Characters that would end a line of HISSORT.DAT early.
std::string LineSafe(std::string text) {
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n' || c == '\x1a'; }, ' ');
  return text;
}

}  // namespace

double DeleteDateKey(const std::string& date) {
  return WithoutBlanks(Mid(date, 7, 10) + Mid(date, 1, 2) + Mid(date, 4, 5));
}

double RangeKey(const std::string& year, const std::string& month, const std::string& day) {
  return WithoutBlanks(year + month + day);
}

std::string SortDateKey(const std::string& date) {
  const std::string trimmed = TrimRight(date);
  const std::string year = trimmed.size() <= 2 ? trimmed : trimmed.substr(trimmed.size() - 2);
  return year + Mid(date, 1, 2) + Mid(date, 4, 5);
}

std::string HistorySortLine(const Record& entry, long entryNumber) {
  return "\"" + LineSafe(SortDateKey(entry.get(kHistoryDate))) + "\",\"" +
         LineSafe(entry.get(kHistoryHours)) + "\"," + std::to_string(entryNumber);
}

long HistorySortLineEntry(const std::string& line) {
  const size_t comma = line.rfind(',');
  if (comma == std::string::npos) return 0;
  const std::string digits = Trim(line.substr(comma + 1));
  if (digits.empty() || digits.size() > 9 ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return 0;
  return std::stol(digits);
}

}  // namespace common
