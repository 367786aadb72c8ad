// Working out and applying meter readings.  The arithmetic is the
// posting's: single precision, the sum written in the NumberText form,
// the reading stored as typed.
#include "common/meter_update.h"

#include <map>
#include <utility>

#include "common/component_owner.h"
#include "common/layouts.h"
#include "common/numbers.h"
#include "common/posting_plan.h"

namespace common {

namespace {

// Meter fields 18 and 7 are both 10 wide, so a reading fitted for the equipment record goes into
// the task uncut.
constexpr int kEquipNumber = 2, kEquipOwner = 11, kEquipMeter = 18;
constexpr int kSchedNumber = 2, kSchedMeter = 7, kSchedInterval = 8, kSchedSinceService = 32;
constexpr int kMaxNumber = 8;

float ValueOf(const std::string& text) {
  return static_cast<float>(LeadingNumber(text));
}

std::string Key(const std::string& text) {
  return Upper(TrimRight(text));
}

// The number must have come through Key already. A status F record matches by its own number, a
// status C record by its owner field, so one reading can reach several records.
bool Matches(const std::string& number, const Record& e) {
  if (e.status() == 'F') return Key(e.get(kEquipNumber)) == number;
  if (e.status() != 'C' || number.empty() || number.size() > kMaxNumber) return false;
  return LocationNamesItem(Upper(e.get(kEquipOwner)), number);
}

void RaiseScheduledTasks(PostingPlan& plan, const MasterConfig& cfg, plat::RecordFile& tasks,
                         const std::string& equipmentNumber, const std::string& reading) {
  const float meter = ValueOf(reading);
  if (!(meter > 0)) return;
  Record s(kScheduledTaskLayout);
  for (long n = 1; n <= cfg.capacity(kCapTasks) && plan.read(tasks, n, s); ++n) {
    if (Key(s.get(kSchedNumber)) != Key(equipmentNumber)) continue;
    const float last = ValueOf(s.get(kSchedMeter));
    // Last meter 1200, 300 since service and a reading of 1250 give 350. Storing the reading as
    // the new meter keeps the same reading from being added twice.
    if (meter > last) {
      s.set(kSchedSinceService,
            NumberTextSingle(ValueOf(s.get(kSchedSinceService)) + meter - last));
      s.set(kSchedMeter, reading);
      plan.write(tasks, n, s);
    }
    // Checked even when the meter did not advance, so a task already overdue gives its notice
    // again. Exactly at the interval is not yet due, and an interval of 0 gives none.
    const float interval = ValueOf(s.get(kSchedInterval));
    if (interval > 0 && ValueOf(s.get(kSchedSinceService)) > interval)
      plan.notice(PostingStep::Kind::MaintenanceDue, 0, TrimRight(s.get(kSchedNumber)));
  }
}

void PlanReading(PostingPlan& plan, const MasterConfig& cfg, plat::RecordFile& equipment,
                 plat::RecordFile& tasks, const MeterReading& r) {
  const std::string number = Key(r.number);
  // Fitted before it is valued, so the comparison uses the text that will be stored.
  const std::string reading = Fit(r.reading, kEquipmentLayout.widths[kEquipMeter - 1]);
  const float meter = ValueOf(reading);
  if (number.empty() || !(meter > 0)) return;
  Record e(kEquipmentLayout);
  for (long n = 1; n <= cfg.capacity(kCapEquip) && plan.read(equipment, n, e); ++n) {
    if (!Matches(number, e)) continue;
    if (meter > ValueOf(e.get(kEquipMeter))) {
      e.set(kEquipMeter, reading);
      plan.write(equipment, n, e);
    }
    // Runs even when the equipment's meter is already as high, since each task compares its own
    // meter, and uses the matched record's number rather than the typed one.
    RaiseScheduledTasks(plan, cfg, tasks, e.get(kEquipNumber), reading);
  }
}

}  // namespace

std::vector<PostingStep> PlanMeterReadings(const MasterConfig& cfg, plat::RecordFile& equipment,
                                           plat::RecordFile& scheduledTasks,
                                           const std::vector<MeterReading>& readings) {
  PostingPlan plan;
  for (const MeterReading& r : readings) PlanReading(plan, cfg, equipment, scheduledTasks, r);
  return plan.steps;
}

bool ApplyMeterReadings(const MasterConfig& cfg, plat::RecordFile& equipment,
                        plat::RecordFile& scheduledTasks, const std::vector<MeterReading>& readings,
                        PostingNotices& notices) {
  // The plan is made inside the callback, which returns true even without steps; only Busy makes
  // the result false.
  return RunJournalled(
             [&](std::vector<PostingStep>& steps) {
               steps = PlanMeterReadings(cfg, equipment, scheduledTasks, readings);
               return true;
             },
             &notices) != UpdateOutcome::Busy;
}

}  // namespace common
