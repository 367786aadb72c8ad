// Copy Record: the stored task of the current record (its tasks, dates,
// priority, hours and part lines) copied to a free record for another
// equipment item or valve.
#include <string>

#include "common/free_record.h"
#include "common/screens.h"
#include "offplan/offplan.h"
#include "ui/editfield.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace offplan {

namespace {

constexpr int kUpperCase = 2;

}  // namespace

void CopyTaskRecord(OffplanState& s) {
  // The copy takes the stored record: changes on the form are saved or
  // dropped by the user first, not lost without a word.
  SavePrompt(s);
  if (s.changed) return;  // not saved for the moment: the form stays
  const long target = common::FindFreeRecord(s.files.tasks, s.cfg, common::kCapOffplan,
                                             common::CapacityForm::NumberText);
  common::ScreenHeader(s.mode->screenTitle, s.cfg);
  common::ShowClock(2, 72, s.attrs.windowText);
  ui::DrawWindow(7, 3, 17, 74, s.attrs.windowText, 2, 2, "Copy Record to Database", 3);
  // What is stored is copied, not what was changed on the form.
  ReadTaskRecord(s, s.current);
  // The free record is held while the number is typed, so another user's
  // add or copy takes another one.
  const common::Record source = s.record;
  ReadTaskRecord(s, target);
  s.record = source;
  s.record.set(kTaskNumber, "");
  s.record.set(kMeterReading, "");
  s.record.set(kDescription, "");
  s.record.set(kTaskStatus, "F");
  DrawFormValues(s);
  ui::PrintAt(std::string(40, ' '), FormRow(kNumberLine), 22, s.attrs.value);
  std::string number = s.record.get(kTaskNumber);
  int exitKey = 0;
  ui::EditField(number, FormRow(kNumberLine), 22, s.attrs.edit, kUpperCase, exitKey);
  if (number != s.record.get(kTaskNumber)) {
    // A number that is in neither file is refused with the look-up's
    // message: a copy must belong to a known item.
    if (const auto found = LookUpNumber(s, number)) {
      s.record.set(kTaskNumber, found->number);
      s.record.set(kMeterReading, found->meterReading);
      s.record.set(kDescription, found->description);
      TaskSaveLock update(std::in_place);
      if (!MayWriteTask(s, target, update)) {
        // The files were busy: the copy stays on the form in the free
        // record it holds, still to be saved.
        if (TaskFilesBusy(update)) {
          s.current = target;
          s.changed = true;
        }
        return;
      }
      WriteTaskRecord(s, target);
      s.current = target;
      s.changed = false;
      return;
    }
    NotFoundBox(s, std::string(s.mode->labelWord) + " Number Not Found    ");
    common::KeyClick();
  }
  ui::RestoreScreen(s.screens[kFirstImage]);
  ReadTaskRecord(s, s.current);
  s.changed = false;
}

}  // namespace offplan
