// Looking a typed company number up in MANUFACT.LST or VENDOR.LST.
#include "common/layouts.h"
#include "common/numbers.h"
#include "valve/valve.h"

namespace valve {

namespace {
constexpr int kCompanyNumber = 2;
constexpr int kCompanyName = 3;
}  // namespace

// Scans from record 1 upwards and stops at the first match, so a duplicate number further on is
// not reached. fieldText is written only on a match; a miss leaves the caller's text as it was.
bool LookUpCompany(plat::RecordFile& file, long capacity, const std::string& typed,
                   std::string& fieldText) {
  const std::string wanted = common::Upper(common::TrimRight(typed));
  common::Record r(common::kCompanyLayout);
  for (long n = 1; n <= capacity; ++n) {
    r.read(file, n);
    // Both sides are trimmed and upper-cased, so "ab12 " finds "AB12".
    if (file.eof()) break;
    if (common::Upper(std::string(1, r.status())) != "F") continue;
    if (common::Upper(common::TrimRight(r.get(kCompanyNumber))) != wanted) continue;
    // The typed spelling is kept: "ab12" and the name "Acme" give "ab12, Acme".
    fieldText = common::Fit(common::TrimRight(typed) + ", " + r.get(kCompanyName),
                            common::kValveLayout.widths[kValveManufacturer - 1]);
    return true;
  }
  return false;
}

}  // namespace valve
