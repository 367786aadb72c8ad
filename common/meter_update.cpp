// Working out and applying meter readings.  The arithmetic is the
// posting's: single precision, the sum written in the NumberText form,
// the reading stored as typed.
#include "common/meter_update.h"

#include <cstdlib>
#include <map>
#include <utility>

#include "common/component_owner.h"
#include "common/layouts.h"
#include "common/numbers.h"

namespace common {

namespace {

constexpr int kEquipNumber = 2, kEquipOwner = 11, kEquipMeter = 18;
constexpr int kSchedNumber = 2, kSchedMeter = 7, kSchedInterval = 8, kSchedSinceService = 32;
constexpr int kMaxNumber = 8;

float ValueOf(const std::string& text) {
  return static_cast<float>(LeadingNumber(text));
}

std::string Key(const std::string& text) {
  return Upper(TrimRight(text));
}

// Reads see the records already planned; writes go into the steps.
class Plan {
 public:
  bool read(plat::RecordFile& file, long n, Record& record) {
    const auto it = written_.find({file.name(), n});
    if (it != written_.end()) {
      record.bytes() = it->second;
      return true;
    }
    record.read(file, n);
    return !file.eof();
  }
  void write(plat::RecordFile& file, long n, const Record& record) {
    if (!written_.count({file.name(), n})) order_.push_back({file.name(), n});
    written_[{file.name(), n}] = record.bytes();
    lengths_[file.name()] = file.recordLength();
  }
  void dueNotice(const std::string& number) { notices_.push_back({order_.size(), number}); }
  std::vector<PostingStep> steps() const {
    std::vector<PostingStep> out;
    size_t notice = 0;
    for (size_t i = 0; i <= order_.size(); ++i) {
      for (; notice < notices_.size() && notices_[notice].first == i; ++notice) {
        PostingStep step;
        step.kind = PostingStep::Kind::MaintenanceDue;
        step.bytes = notices_[notice].second;
        out.push_back(step);
      }
      if (i == order_.size()) break;
      PostingStep step;
      step.kind = PostingStep::Kind::Record;
      step.file = order_[i].first;
      step.recordLength = lengths_.at(order_[i].first);
      step.record = order_[i].second;
      step.bytes = written_.at(order_[i]);
      out.push_back(std::move(step));
    }
    return out;
  }

 private:
  using Slot = std::pair<std::string, long>;
  std::map<Slot, std::string> written_;
  std::vector<Slot> order_;
  std::map<std::string, int> lengths_;
  std::vector<std::pair<size_t, std::string>> notices_;  // after that many writes
};

bool Matches(const std::string& number, const Record& e) {
  if (e.status() == 'F') return Key(e.get(kEquipNumber)) == number;
  if (e.status() != 'C' || number.empty() || number.size() > kMaxNumber) return false;
  return LocationNamesItem(Upper(e.get(kEquipOwner)), number);
}

void RaiseScheduledTasks(Plan& plan, const MasterConfig& cfg, plat::RecordFile& tasks,
                         const std::string& equipmentNumber, const std::string& reading) {
  const float meter = ValueOf(reading);
  if (!(meter > 0)) return;
  Record s(kScheduledTaskLayout);
  for (long n = 1; n <= cfg.capacity(kCapTasks) && plan.read(tasks, n, s); ++n) {
    if (Key(s.get(kSchedNumber)) != Key(equipmentNumber)) continue;
    const float last = ValueOf(s.get(kSchedMeter));
    if (meter > last) {
      s.set(kSchedSinceService,
            NumberTextSingle(ValueOf(s.get(kSchedSinceService)) + meter - last));
      s.set(kSchedMeter, reading);
      plan.write(tasks, n, s);
    }
    const float interval = ValueOf(s.get(kSchedInterval));
    if (interval > 0 && ValueOf(s.get(kSchedSinceService)) > interval)
      plan.dueNotice(TrimRight(s.get(kSchedNumber)));
  }
}

void PlanReading(Plan& plan, const MasterConfig& cfg, plat::RecordFile& equipment,
                 plat::RecordFile& tasks, const MeterReading& r) {
  const std::string number = Key(r.number);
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
    RaiseScheduledTasks(plan, cfg, tasks, e.get(kEquipNumber), reading);
  }
}

int KillSetting() {
  const char* value = std::getenv(kPostingKillSetting);
  return value && *value ? std::atoi(value) : -1;
}

}  // namespace

std::vector<PostingStep> PlanMeterReadings(const MasterConfig& cfg, plat::RecordFile& equipment,
                                           plat::RecordFile& scheduledTasks,
                                           const std::vector<MeterReading>& readings) {
  Plan plan;
  for (const MeterReading& r : readings) PlanReading(plan, cfg, equipment, scheduledTasks, r);
  return plan.steps();
}

void ApplyMeterReadings(const MasterConfig& cfg, plat::RecordFile& equipment,
                        plat::RecordFile& scheduledTasks, const std::vector<MeterReading>& readings,
                        PostingNotices& notices) {
  FinishInterruptedPosting();
  const std::vector<PostingStep> steps =
      PlanMeterReadings(cfg, equipment, scheduledTasks, readings);
  bool writes = false;
  for (const PostingStep& s : steps) writes |= s.writes();
  if (!writes) {
    ApplyJournal(steps, &notices);
    return;
  }
  StoreJournal(steps);
  ApplyJournal(steps, &notices, KillSetting());
}

}  // namespace common
