// Working out a posting: every record it reads, what it writes there and
// the notices it shows, in the order of the posting's steps.  Nothing is
// written until the whole posting is known and its journal stored.
#include "common/posting.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <utility>

#include "common/component_owner.h"
#include "common/numbers.h"
#include "common/part_issue.h"
#include "common/posting_journal.h"
#include "common/posting_plan.h"
#include "common/task_fields.h"
#include "common/transactions.h"
#include "platform/clock.h"
#include "platform/dosname.h"
#include "platform/errors.h"
#include "platform/replacefile.h"

namespace common {

namespace {

// Equipment and scheduled-task fields.
constexpr int kEquipNumber = 2, kEquipOwner = 11, kEquipMeter = 18, kEquipServiced = 19;
constexpr int kSchedNumber = 2, kSchedMeter = 7, kSchedInterval = 8, kSchedSinceService = 32;
constexpr int kSchedLastDone = 6, kSchedManHours = 11, kSchedFirstPartLine = 12,
              kSchedLastQuantity = 29, kSchedLastDoneBy = 31;
constexpr int kLabourName = 2, kLabourRate = 4;

float ValueOf(const std::string& text) {
  return static_cast<float>(LeadingNumber(text));
}

std::string Key(const std::string& text) {
  return Upper(TrimRight(text));
}

bool InUseHistory(char status) {
  return status == 'S' || status == 'F' || status == 'U';
}

// The year's transaction file: its name and where the next line goes.
class TransactionFile {
 public:
  explicit TransactionFile(const MasterConfig& cfg)
      : name_(cfg.path(kDirParts, plat::DateText().substr(6, 4) + ".TRS")) {}
  void append(PostingPlan& plan, const std::string& line) {
    std::string bytes = line + "\r\n";
    if (end_ < 0) {
      end_ = SizeOnDisk();
      bytes = LineStartBefore(name_) + bytes;
    }
    plan.append(name_, end_, bytes);
    end_ += static_cast<long long>(bytes.size());
  }

 private:
  // Opened for appending as the posting will, so a missing directory is
  // found before anything is written.
  long long SizeOnDisk() const {
    const std::string path = plat::HostPath(name_);
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) plat::ThrowPathError(errno, path);
    const long long size = plat::FileSize(fd);
    close(fd);
    return size;
  }

  std::string name_;
  long long end_ = -1;
};

struct Posting {
  const MasterConfig& cfg;
  PostingSide side;
  PostingFiles& files;
  Record w;
  PostingPlan plan;
  PostingCosts costs;
  TransactionFile transactions;
  PostingOrigin origin = PostingOrigin::Unscheduled;

  const char* historyStatus() const { return origin == PostingOrigin::Scheduled ? "S" : "U"; }
  float meter() const { return ValueOf(w.get(kWoMeter)); }
};

float LabourCost(Posting& p) {
  const std::vector<std::string> names = WorkerNames(p.w.get(kWoCompletedBy));
  const float hours = ValueOf(p.w.get(kWoManHours)) / static_cast<float>(names.size());
  float cost = 0;
  Record labour(kLabourLayout);
  for (const std::string& name : names) {
    bool found = false;
    for (long n = 1; !found && p.plan.read(*p.files.labour, n, labour); ++n)
      found = labour.status() == 'F' && Key(labour.get(kLabourName)) == name;
    if (!found) break;
    cost += ValueOf(labour.get(kLabourRate)) * hours;
  }
  return cost;
}

// The part record of a part number (status "F" or "R"); 0 when none.
long FindPart(Posting& p, const std::string& number, Record& part) {
  const long capacity = p.cfg.capacity(kCapParts);
  for (long n = 1; n <= capacity && p.plan.read(*p.files.parts, n, part); ++n)
    if ((part.status() == 'F' || part.status() == 'R') && Trim(part.get(kPartNumber)) == number)
      return n;
  return 0;
}

// A part line's issue is the one every issue of a part is: the stock and
// issue figures, the "U" line and the reorder check (common/part_issue).
void IssuePartLine(Posting& p, int line, long n, Record& part) {
  const PartMovement m = IssuePart(part, p.w.get(kWoFirstQuantity + line - 1),
                                   p.w.get(kWoCompleted), p.w.get(kWoItem));
  part = m.part;
  p.costs.parts += m.cost;
  p.plan.write(*p.files.parts, n, part);
  if (!m.transactionLine.empty()) p.transactions.append(p.plan, m.transactionLine);
  if (m.belowReorderPoint) p.plan.notice(PostingStep::Kind::Reorder, line, "");
}

// Every comma that can end a part number (25 characters at most) ends
// one; looking only at the first ten characters would pass over every part
// number longer than nine and leave its stock untouched.
constexpr size_t kPartNumberEnd = 26;

void IssueParts(Posting& p) {
  Record part(kPartLayout);
  for (int line = 1; line <= kPartLines; ++line) {
    const std::string text = p.w.get(kWoFirstPartLine + line - 1);
    if (text.compare(0, 2, "**") == 0) continue;
    for (size_t comma = 0; comma < kPartNumberEnd; ++comma) {
      if (text[comma] != ',') continue;
      const long n = FindPart(p, Trim(Upper(text.substr(0, comma))), part);
      if (n != 0) IssuePartLine(p, line, n, part);
    }
  }
}

Record HistoryRecord(const Posting& p) {
  const std::string number = Upper(p.w.get(kWoItem));
  const std::string total = NumberText(static_cast<double>(p.costs.total));
  if (p.side == PostingSide::Equipment) {
    Record h(kEquipmentHistoryLayout);
    const std::string fields[] = {p.historyStatus(),
                                  number,
                                  p.w.get(kWoTask1),
                                  p.w.get(kWoCompleted),
                                  total,
                                  p.w.get(kWoMeter),
                                  p.w.get(kWoManHours),
                                  p.w.get(kWoCompletedBy),
                                  p.historyStatus()};
    for (int f = 1; f <= 9; ++f) h.set(f, fields[f - 1]);
    return h;
  }
  Record h(kValveWorkHistoryLayout);
  const std::string fields[] = {p.historyStatus(),
                                number,
                                p.w.get(kWoTask1),
                                p.w.get(kWoCompleted),
                                total,
                                p.w.get(kWoManHours),
                                p.w.get(kWoCompletedBy),
                                p.historyStatus()};
  for (int f = 1; f <= 8; ++f) h.set(f, fields[f - 1]);
  return h;
}

// The first free history record (status other than "S", "F", "U"); bytes
// past the fields keep what the record held.
void AppendHistory(Posting& p) {
  const bool equipment = p.side == PostingSide::Equipment;
  const std::string name = Key(p.w.get(kWoItem)) + (equipment ? ".HST" : ".VLV");
  // The number is typed by users: one that would lead the history file out
  // of its directory is no file name.
  if (name.find_first_of("\\/:") != std::string::npos)
    throw plat::RuntimeError(plat::kBadFileName, name);
  plat::RecordFile file;
  file.open(p.cfg.path(equipment ? kDirEquip : kDirValve, name),
            (equipment ? kEquipmentHistoryLayout : kValveWorkHistoryLayout).length);
  const Record fresh = HistoryRecord(p);
  Record slot(fresh.layout());
  long n = 1;
  while (p.plan.read(file, n, slot) && InUseHistory(slot.status())) ++n;
  if (file.eof()) slot = Record(fresh.layout());  // a new record: blanks past the fields
  for (int f = 1; f <= static_cast<int>(fresh.layout().widths.size()); ++f)
    slot.set(f, fresh.get(f));
  p.plan.write(file, n, slot);
}

bool MatchesTask(const Posting& p, const Record& task) {
  return TrimRight(task.get(kTaskNumber)) == Key(p.w.get(kWoItem)) &&
         Key(task.get(kTask1)) == Key(p.w.get(kWoTask1));
}

// The scheduled task done: its last service is this one, so the meter
// accumulated since then starts again at 0.
void UpdateScheduledTask(Posting& p) {
  const long capacity = p.cfg.capacity(kCapTasks);
  Record task(kScheduledTaskLayout);
  for (long n = 1; n <= capacity && p.plan.read(*p.files.tasks, n, task); ++n) {
    if (!MatchesTask(p, task)) continue;
    task.set(kSchedManHours, p.w.get(kWoManHours));
    task.set(kSchedLastDone, p.w.get(kWoCompleted));
    task.set(kSchedLastDoneBy, p.w.get(kWoCompletedBy));
    if (p.meter() > 0 && p.meter() > ValueOf(task.get(kSchedMeter)))
      task.set(kSchedMeter, p.w.get(kWoMeter));
    task.set(kSchedSinceService, NumberTextSingle(0));
    for (int f = kSchedFirstPartLine; f <= kSchedLastQuantity; ++f)
      task.set(f, p.w.get(kWoFirstPartLine + f - kSchedFirstPartLine));
    p.plan.write(*p.files.tasks, n, task);
    AppendHistory(p);
    return;
  }
}

void UpdateTask(Posting& p) {
  if (p.origin == PostingOrigin::Scheduled) return UpdateScheduledTask(p);
  const long capacity = p.cfg.capacity(kCapOffplan);
  Record task(kUnscheduledTaskLayout);
  for (long n = 1; n <= capacity && p.plan.read(*p.files.tasks, n, task); ++n) {
    if (!MatchesTask(p, task)) continue;
    task.set(kManHours, p.w.get(kWoManHours));
    task.set(kDateLastDone, p.w.get(kWoCompleted));
    task.set(kLastDoneBy, p.w.get(kWoCompletedBy));
    if (p.meter() > 0 && p.meter() > ValueOf(task.get(kMeterReading)))
      task.set(kMeterReading, p.w.get(kWoMeter));
    // The part lines and their quantities, fields 11-28 of both records.
    for (int f = kFirstPartLine; f < kFirstQuantity + kPartLines; ++f)
      task.set(f, p.w.get(kWoFirstPartLine + f - kFirstPartLine));
    p.plan.write(*p.files.tasks, n, task);
    AppendHistory(p);
    return;
  }
}

bool MatchesEquipment(const Posting& p, const Record& e) {
  const std::string number = TrimRight(p.w.get(kWoItem));
  if (e.status() == 'F') return Key(e.get(kEquipNumber)) == Upper(number);
  if (e.status() != 'C' || number.empty() || number.size() > 8) return false;
  return LocationNamesItem(Upper(e.get(kEquipOwner)), number);
}

void UpdateScheduledTasks(Posting& p, const std::string& equipmentNumber) {
  const long capacity = p.cfg.capacity(kCapTasks);
  const float meter = p.meter();
  Record s(kScheduledTaskLayout);
  for (long n = 1; n <= capacity && p.plan.read(*p.files.scheduledTasks, n, s); ++n) {
    if (Key(s.get(kSchedNumber)) != Key(equipmentNumber) || !(meter > 0)) continue;
    const float last = ValueOf(s.get(kSchedMeter));
    if (meter > last) {
      s.set(kSchedSinceService,
            NumberTextSingle(ValueOf(s.get(kSchedSinceService)) + meter - last));
      s.set(kSchedMeter, p.w.get(kWoMeter));
      p.plan.write(*p.files.scheduledTasks, n, s);
    }
    const float interval = ValueOf(s.get(kSchedInterval));
    if (interval > 0 && ValueOf(s.get(kSchedSinceService)) > interval)
      p.plan.notice(PostingStep::Kind::MaintenanceDue, 0, TrimRight(s.get(kSchedNumber)));
  }
}

void UpdateEquipment(Posting& p) {
  const long capacity = p.cfg.capacity(kCapEquip);
  Record e(kEquipmentLayout);
  for (long n = 1; n <= capacity && p.plan.read(*p.files.equipment, n, e); ++n) {
    if (!MatchesEquipment(p, e)) continue;
    if (p.meter() > 0 && p.meter() > ValueOf(e.get(kEquipMeter)))
      e.set(kEquipMeter, p.w.get(kWoMeter));
    e.set(kEquipServiced, p.w.get(kWoCompleted));
    p.plan.write(*p.files.equipment, n, e);
    UpdateScheduledTasks(p, e.get(kEquipNumber));
  }
}

// The work order as stored now: another program may have posted it since
// this one read it.
bool StoredAsPosted(plat::RecordFile& workOrders, long n) {
  Record stored(kWorkOrderLayout);
  stored.read(workOrders, n);
  return !workOrders.eof() && stored.status() == 'F' && stored.get(kWoPosted) == "1";
}

}  // namespace

std::vector<std::string> WorkerNames(const std::string& completedBy) {
  std::vector<std::string> names(1);
  bool afterBreak = false;
  for (char c : Upper(TrimRight(completedBy))) {
    if (c < 'A' || c > 'Z') {
      afterBreak = true;
      continue;
    }
    if (afterBreak) {
      if (static_cast<int>(names.size()) == kMaxWorkerNames) break;
      names.emplace_back();
      afterBreak = false;
    }
    names.back() += c;
  }
  return names;
}

PostingResult PostWorkOrder(const MasterConfig& cfg, PostingSide side, PostingFiles& files,
                            long workOrderNumber, const Record& workOrder, PostingNotices& notices,
                            PostingOrigin origin) {
  PostingResult result;
  const UpdateOutcome ran = RunJournalled(
      [&](std::vector<PostingStep>& steps) {
        if (StoredAsPosted(*files.workOrders, workOrderNumber)) return false;
        Posting p{cfg, side, files, workOrder, {}, {}, TransactionFile(cfg), origin};
        p.w.set(kWoPosted, "1");
        p.w.set(kWoStatus, "F");
        p.plan.write(*files.workOrders, workOrderNumber, p.w);
        p.costs.labour = LabourCost(p);
        IssueParts(p);
        p.costs.total = RoundHalfEven(static_cast<double>(p.costs.labour) + p.costs.parts);
        UpdateTask(p);
        if (side == PostingSide::Equipment) UpdateEquipment(p);
        result.costs = p.costs;
        steps = std::move(p.plan.steps);
        return true;
      },
      &notices);
  if (ran == UpdateOutcome::Busy) result.outcome = PostingOutcome::Busy;
  if (ran == UpdateOutcome::NotPlanned) result.outcome = PostingOutcome::AlreadyPosted;
  return result;
}

}  // namespace common
