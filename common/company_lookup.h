// Looking a typed company number up in MANUFACT.LST or VENDOR.LST: the
// record forms that name a manufacturer or vendor by its number use it.
#pragma once

#include <string>

#include "platform/recordfile.h"

namespace common {

// The first live company (status "F" in either case) up to the capacity
// whose number, without trailing blanks and in upper case, equals the
// typed text likewise.  On a match `fieldText` becomes the typed number,
// ", " and the company name, fitted to `width`.  False when the end of the
// file or the capacity is reached without a match.
bool LookUpCompany(plat::RecordFile& file, long capacity, const std::string& typed,
                   std::string& fieldText, int width = 40);

}  // namespace common
