// The edit of a part line on a record form (scheduled tasks, scheduled
// work orders): a typed part number is looked up in PARTS.LST.
#pragma once

#include <string>

#include "common/record_form.h"
#include "platform/recordfile.h"

namespace common {

inline const char* kUnusedPartLineText = "** Not Used **";

// A blank line (or one typed as "**") becomes "** Not Used **" and blanks
// its quantity field; an unchanged line stays; a typed part number becomes
// "number, description" when PARTS.LST knows it, else it stays as typed
// after the message "Part Number Not Found".  Always accepted.
bool AcceptPartLine(RecordForm& f, plat::RecordFile& parts, int field, int quantityField,
                    std::string& work);

}  // namespace common
