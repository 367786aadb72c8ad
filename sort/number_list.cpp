// The number list of the equipment and valve files (EQUIP.HST,
// VALVE.HST): the number of every record the rebuilt file will hold, in
// the order the records have before the sort.
#include "common/numbers.h"
#include "sort/ruxsort.h"

namespace ruxsort {

namespace {
constexpr int kNumberField = 2;
}  // namespace

void WriteNumberList(SortRun& run) {
  const Family& family = *run.key->family;
  if (family.numberList == nullptr) return;
  const common::Layout& layout = *family.layout;
  const size_t offset = static_cast<size_t>(layout.offset(kNumberField));
  const size_t width = static_cast<size_t>(layout.widths[kNumberField - 1]);
  ReplaceFileWith(run.files.numberList, [&](BufferedOutput& out) {
    RecordScanner scan(run.files.data, layout.length);
    std::string_view record;
    // Records beyond the capacity are carried into the rebuilt file, so
    // they are listed too.
    while (scan.next(record)) {
      if (!IsKept(family, record)) continue;
      out.write(common::Upper(std::string(record.substr(offset, width))) + "\r\n");
    }
  });
}

}  // namespace ruxsort
