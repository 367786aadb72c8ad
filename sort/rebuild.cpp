// SORT.002: the records in the order of SORT.001, numbered from 1, then
// the records stored beyond the capacity in their old order.
//
// The sorted lines are taken in batches.  A batch's records are read from
// the data file in ascending order, neighbours in one read, and written
// out in the batch's order, so the data file is read in large pieces
// while only one batch of records is held.
#include <algorithm>

#include "platform/errors.h"
#include "sort/ruxsort.h"

namespace ruxsort {

namespace {

constexpr size_t kBatchRecords = 16384;
// Records this close together are read in one piece with what lies
// between them: reading a few kilobytes costs less than another read.
constexpr long kJoinGapBytes = 16384;
constexpr long kMaxPieceBytes = 1 << 20;

// The record's fields, and blanks in any bytes outside them.
void PutRebuiltRecord(char* slot, const common::Layout& layout, std::string_view record) {
  const size_t covered = static_cast<size_t>(layout.covered());
  std::copy_n(record.data(), covered, slot);
  std::fill(slot + covered, slot + layout.length, ' ');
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

struct Wanted {
  long record;
  size_t slot;  // place in the batch
};

class SortedBatches {
 public:
  SortedBatches(SortRun& run, WorkFileWriter& out)
      : run_(run),
        layout_(*run.key->family->layout),
        out_(out),
        records_(run.files.data, layout_.length) {}

  long writeAll() {
    LineReader sorted(run_.files.sortedLines);
    std::string line;
    long written = 0;
    while (sorted.next(line)) {
      if (line.empty()) continue;
      wanted_.push_back({TakeSortedRecord(run_, line), wanted_.size()});
      if (wanted_.size() == kBatchRecords) written += writeBatch();
    }
    written += writeBatch();
    // Fewer lines than were sorted: the filter's output is incomplete.
    if (written != run_.sortLines)
      throw plat::RuntimeError(plat::kInputPastEnd, "SORT.001 lacks records");
    return written;
  }

 private:
  long length() const { return layout_.length; }

  // The wanted records from `first` on that one read takes.
  size_t pieceEnd(size_t first) const {
    size_t end = first + 1;
    while (end < wanted_.size()) {
      const long gap = (wanted_[end].record - wanted_[end - 1].record - 1) * length();
      const long size = (wanted_[end].record - wanted_[first].record + 1) * length();
      if (gap > kJoinGapBytes || size > kMaxPieceBytes) break;
      ++end;
    }
    return end;
  }

  long writeBatch() {
    const long count = static_cast<long>(wanted_.size());
    batch_.resize(wanted_.size() * static_cast<size_t>(length()));
    std::sort(wanted_.begin(), wanted_.end(),
              [](const Wanted& a, const Wanted& b) { return a.record < b.record; });
    for (size_t first = 0; first < wanted_.size();) {
      const size_t end = pieceEnd(first);
      const long base = wanted_[first].record;
      records_.read(base, wanted_[end - 1].record - base + 1, piece_);
      for (size_t i = first; i < end; ++i) {
        const std::string_view record = std::string_view(piece_).substr(
            static_cast<size_t>((wanted_[i].record - base) * length()),
            static_cast<size_t>(length()));
        PutRebuiltRecord(batch_.data() + wanted_[i].slot * static_cast<size_t>(length()), layout_,
                         record);
      }
      first = end;
    }
    out_.write(batch_);
    wanted_.clear();
    return count;
  }

  SortRun& run_;
  const common::Layout& layout_;
  WorkFileWriter& out_;
  RecordReader records_;
  std::vector<Wanted> wanted_;
  std::string batch_, piece_;
};

// Records beyond the capacity (a capacity lowered after they were added)
// keep their place after the sorted ones rather than being dropped.
long WriteCarriedRecords(SortRun& run, WorkFileWriter& out) {
  const Family& family = *run.key->family;
  RecordScanner scan(run.files.data, family.layout->length, run.capacity + 1);
  std::string_view record;
  std::string rebuilt(static_cast<size_t>(family.layout->length), ' ');
  long written = 0;
  while (scan.next(record)) {
    if (!IsKept(family, record)) continue;
    PutRebuiltRecord(rebuilt.data(), *family.layout, record);
    out.write(rebuilt);
    ++written;
  }
  return written;
}

}  // namespace

void RebuildRecords(SortRun& run) {
  WorkFileWriter out(run.files.rebuilt);
  const long sorted = SortedBatches(run, out).writeAll();
  const long carried = WriteCarriedRecords(run, out);
  out.close();
  run.newCount = sorted + carried;
}

}  // namespace ruxsort
