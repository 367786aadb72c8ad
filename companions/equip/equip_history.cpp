// The history log of the current item: its ".HST" file in the equipment
// directory (the file the task program's posting writes), run by the
// shared history log with the equipment entry labels.
#include "common/history_log.h"
#include "common/numbers.h"
#include "common/session.h"
#include "companions/equip/equip.h"

namespace equip {

namespace {

constexpr char kPrintTitle[] = "EQUIPMENT HISTORY FOR #";
constexpr char kNoNumber[] = "NO EQUIPMENT NUMBER, NO HISTORY";

}  // namespace

void EquipHistory(EquipState& s, int mode) {
  common::RecordForm& f = s.form;
  common::FormSaveCheck(f);
  // The history file is named after the number: a blank one would make
  // a nameless ".HST" shared by every record without a number.
  if (common::Trim(f.record.get(kNumber)).empty()) {
    common::FormMessage(f, kNoNumber);
    return;
  }
  common::HistoryLog h;
  h.cfg = &f.cfg;
  h.directory = f.cfg[common::kDirEquip];
  h.number = f.record.get(kNumber);
  h.description = f.record.get(kDescription);
  h.printTitle = kPrintTitle;
  h.errorPrefix = f.errorPrefix;
  h.windowText = f.attrs.windowText;
  h.prompt = f.attrs.prompt;
  h.level = f.level;
  h.file = &s.history;
  h.formImage = &f.screens[common::kFormImage];
  h.step = &f.step;
  h.pattern = &f.searchPattern;
  h.form = &common::kEquipmentHistoryForm;
  common::RunHistoryMode(h, mode);
}

}  // namespace equip
