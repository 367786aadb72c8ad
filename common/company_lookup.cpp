// Looking a typed company number up in MANUFACT.LST or VENDOR.LST.
#include "common/company_lookup.h"

#include "common/layouts.h"
#include "common/numbers.h"

namespace common {

namespace {
constexpr int kCompanyNumber = 2;
constexpr int kCompanyName = 3;
}  // namespace

bool LookUpCompany(plat::RecordFile& file, long capacity, const std::string& typed,
                   std::string& fieldText, int width) {
  const std::string wanted = Upper(TrimRight(typed));
  Record r(kCompanyLayout);
  for (long n = 1; n <= capacity; ++n) {
    r.read(file, n);
    // The end of the file shows only after a read past it, so this test comes before anything in
    // the record is used.
    if (file.eof()) break;
    if (Upper(std::string(1, r.status())) != "F") continue;
    if (Upper(TrimRight(r.get(kCompanyNumber))) != wanted) continue;
    // The number keeps the case it was typed in: "ab1 " with the name "Acme" gives "ab1, Acme"
    // before fitting.
    fieldText = Fit(TrimRight(typed) + ", " + r.get(kCompanyName), width);
    return true;
  }
  return false;
}

}  // namespace common
