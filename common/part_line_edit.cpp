// Part lines typed on a record form.
#include "common/part_line_edit.h"

#include "common/item_lookup.h"
#include "common/numbers.h"

namespace common {

// Settles a part line after typing: it is marked unused, left alone or replaced through a look-up
// in the parts file. `work` keeps the width it came with.
bool AcceptPartLine(RecordForm& f, plat::RecordFile& parts, int field, int quantityField,
                    std::string& work) {
  if (Trim(work).empty() || work.compare(0, 2, "**") == 0) {
    work = Fit(kUnusedPartLineText, work.size());
    if (!Trim(f.record.get(quantityField)).empty()) {
      f.record.set(quantityField, "");
      f.changed = true;
    }
    return true;
  }
  if (TrimRight(work) == TrimRight(f.record.get(field))) return true;
  // "P-12, Bearing" is looked up as "P-12"; without a comma the whole text is used.
  const std::optional<std::string> line =
      LookUpPartLine(parts, f.cfg.capacity(kCapParts), work.substr(0, work.find(',')));
  if (line)
    work = Fit(*line, work.size());
  else
    FormMessage(f, "Part Number Not Found");
  return true;
}

}  // namespace common
