// SORT.002: the records in the order of SORT.001, numbered from 1, then
// the records stored beyond the capacity in their old order.
#include "platform/errors.h"
#include "sort/ruxsort.h"

namespace ruxsort {

namespace {

// The record's fields, and blanks in any bytes outside them.
std::string RebuiltRecord(const common::Layout& layout, const std::string& record) {
  std::string rebuilt(static_cast<size_t>(layout.length), ' ');
  rebuilt.replace(0, static_cast<size_t>(layout.covered()), record, 0,
                  static_cast<size_t>(layout.covered()));
  return rebuilt;
}

// The record a sorted line stands for.  Every line must name a record
// that had a sort line, and each only once, so no record is lost or
// doubled whatever the lines hold.
long TakeSortedRecord(SortRun& run, const std::string& line) {
  const long n = SortLineRecordNumber(line);
  if (n < 1 || n >= static_cast<long>(run.kept.size()) || !run.kept[n])
    throw plat::RuntimeError(plat::kBadFileNameOrNumber, "SORT.001: " + line);
  run.kept[n] = false;
  return n;
}

long WriteSortedRecords(SortRun& run, WorkFileWriter& out) {
  const common::Layout& layout = *run.key->family->layout;
  LineReader sorted(run.files.sortedLines);
  std::string line, record;
  long written = 0;
  while (sorted.next(line)) {
    if (line.empty()) continue;
    run.data.read(TakeSortedRecord(run, line), record);
    out.write(RebuiltRecord(layout, record));
    ++written;
  }
  // Fewer lines than were sorted: the filter's output is incomplete.
  if (written != run.sortLines)
    throw plat::RuntimeError(plat::kInputPastEnd, "SORT.001 lacks records");
  return written;
}

// Records beyond the capacity (a capacity lowered after they were added)
// keep their place after the sorted ones rather than being dropped.
long WriteCarriedRecords(SortRun& run, WorkFileWriter& out) {
  const Family& family = *run.key->family;
  RecordScanner scan(run.files.data, family.layout->length, run.capacity + 1);
  std::string record;
  long written = 0;
  while (scan.next(record)) {
    if (!IsKept(family, record)) continue;
    out.write(RebuiltRecord(*family.layout, record));
    ++written;
  }
  return written;
}

}  // namespace

void RebuildRecords(SortRun& run) {
  WorkFileWriter out(run.files.rebuilt);
  const long sorted = WriteSortedRecords(run, out);
  const long carried = WriteCarriedRecords(run, out);
  out.close();
  run.newCount = sorted + carried;
}

}  // namespace ruxsort
