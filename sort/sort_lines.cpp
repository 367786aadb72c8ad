// SORT.000: one line per record to be sorted, its two sort items quoted
// and its record number, in record order.
#include <algorithm>
#include <string>

#include "sort/ruxsort.h"

namespace ruxsort {

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr size_t kMaxRecordDigits = 18;

// A line break or an end-of-file mark inside an item would split or end
// the line in the text file; a blank in its place only moves the record a
// little in the order (the record is found by its number).
std::string SortItem(const common::Layout& layout, const std::string& record, int field) {
  std::string item = record.substr(static_cast<size_t>(layout.offset(field)),
                                   static_cast<size_t>(layout.widths[field - 1]));
  std::replace_if(
      item.begin(), item.end(), [](char c) { return c == '\r' || c == '\n' || c == '\x1a'; }, ' ');
  return item;
}

}  // namespace

std::string SortLine(const SortKey& key, const std::string& record, long recordNumber) {
  const common::Layout& layout = *key.family->layout;
  return '"' + SortItem(layout, record, key.firstField) + "\",\"" +
         SortItem(layout, record, key.secondField) + "\"," + std::to_string(recordNumber) +
         kLineEnd;
}

long SortLineRecordNumber(std::string_view line) {
  const size_t comma = line.rfind(',');
  if (comma == std::string_view::npos) return 0;
  const std::string_view digits = line.substr(comma + 1);
  if (digits.empty() || digits.size() > kMaxRecordDigits) return 0;
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return 0;
  return std::stol(std::string(digits));
}

void WriteSortLines(SortRun& run) {
  const Family& family = *run.key->family;
  WorkFileWriter out(run.files.sortLines);
  RecordScanner scan(run.files.data, family.layout->length);
  std::string record;
  run.kept.assign(1, false);
  run.sortLines = 0;
  while (WithinCapacity(run, scan.number() + 1) && scan.next(record)) {
    const long n = scan.number();
    const bool kept = IsKept(family, record);
    run.kept.push_back(kept);
    if (!kept) continue;
    out.write(SortLine(*run.key, record, n));
    ++run.sortLines;
  }
  out.close();
}

}  // namespace ruxsort
