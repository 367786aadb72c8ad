// SORT.000: one line per record to be sorted, its two sort items quoted
// and its record number, in record order.
#include <algorithm>
#include <charconv>
#include <string>

#include "sort/ruxsort.h"

namespace ruxsort {

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr size_t kMaxRecordDigits = 18;

bool BreaksTheLine(char c) {
  return c == '\r' || c == '\n' || c == '\x1a';
}

// A line break or an end-of-file mark inside an item would split or end
// the line in the text file; a blank in its place only moves the record a
// little in the order (the record is found by its number).
void AppendItem(std::string& lines, const common::Layout& layout, std::string_view record,
                int field) {
  const size_t start = lines.size();
  lines.append(record.substr(static_cast<size_t>(layout.offset(field)),
                             static_cast<size_t>(layout.widths[field - 1])));
  std::replace_if(lines.begin() + static_cast<std::ptrdiff_t>(start), lines.end(), BreaksTheLine,
                  ' ');
}

}  // namespace

void AppendSortLine(std::string& lines, const SortKey& key, std::string_view record,
                    long recordNumber) {
  const common::Layout& layout = *key.family->layout;
  lines += '"';
  AppendItem(lines, layout, record, key.firstField);
  lines += "\",\"";
  AppendItem(lines, layout, record, key.secondField);
  lines += "\",";
  lines += std::to_string(recordNumber);
  lines += kLineEnd;
}

std::string SortLine(const SortKey& key, std::string_view record, long recordNumber) {
  std::string line;
  AppendSortLine(line, key, record, recordNumber);
  return line;
}

long SortLineRecordNumber(std::string_view line) {
  const size_t comma = line.rfind(',');
  if (comma == std::string_view::npos) return 0;
  const std::string_view digits = line.substr(comma + 1);
  if (digits.empty() || digits.size() > kMaxRecordDigits) return 0;
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return 0;
  long n = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), n);
  return n;
}

void WriteSortLines(SortRun& run) {
  const Family& family = *run.key->family;
  WorkFileWriter out(run.files.sortLines);
  RecordScanner scan(run.files.data, family.layout->length);
  std::string_view record;
  std::string line;
  run.kept.assign(1, false);
  run.sortLines = 0;
  while (WithinCapacity(run, scan.number() + 1) && scan.next(record)) {
    const bool kept = IsKept(family, record);
    run.kept.push_back(kept);
    if (!kept) continue;
    line.clear();
    AppendSortLine(line, *run.key, record, scan.number());
    out.write(line);
    ++run.sortLines;
  }
  out.close();
}

}  // namespace ruxsort
