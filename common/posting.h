// Posting a completed work order: the labour and parts cost, the parts
// inventory and its issue statistics, the transaction lines of the year,
// the task record, the history record of the equipment item or valve, the
// equipment record with its components and the meters of its scheduled
// tasks.  Shared by the task program and the scheduled work-order program.
//
// A posting is applied exactly once, even when it is cut off.  It is first
// worked out in full without writing anything (every record it will write,
// with its final bytes); that list is stored as a journal beside WORK.CFG
// and forced to disk; then the records are written one by one; then the
// journal is removed.  A posting cut off half way (a kill, a power cut, a
// disk error) leaves the journal behind, and the next start of the program,
// or the next posting, writes the listed records again.  Writing a record's
// final bytes twice gives the same file, so nothing is issued twice; the
// transaction lines are written at the file position noted in the journal
// and only where they are not there yet.
//
// Postings, stock bookings and meter updates run one at a time across the
// installation: each holds the update lock ("RUX.LCK") from its first read
// until its journal is removed, so none plans from records another is
// about to change, and a journal seen under the lock is truly left behind.
// The notices that wait for a key come after the lock is given back.
#pragma once

#include <string>
#include <vector>

#include "common/config.h"
#include "common/layouts.h"
#include "platform/recordfile.h"

namespace common {

enum class PostingSide { Equipment, Valve };

// The record files a posting reads, open as the program keeps them.  The
// scheduled-task and task files are those of the side (".LST" or ".VLV").
struct PostingFiles {
  plat::RecordFile* workOrders = nullptr;
  plat::RecordFile* parts = nullptr;
  plat::RecordFile* equipment = nullptr;
  plat::RecordFile* scheduledTasks = nullptr;
  plat::RecordFile* tasks = nullptr;
  plat::RecordFile* labour = nullptr;
};

// What a posting shows while it runs.  The screen form is below; tests
// record the calls.
class PostingNotices {
 public:
  virtual ~PostingNotices() = default;
  // Part line 1..9 left its part below the reorder point.
  virtual void reorder(int partLine) = 0;
  // A scheduled task of this equipment number is due by its meter.
  virtual void maintenanceDue(const std::string& equipmentNumber) = 0;
};

// The task program's notices: "** REORDER **" beside the part line with its
// tones, and the "PM Tasks For --> ... Required" box waiting for a key.
class ScreenPostingNotices : public PostingNotices {
 public:
  explicit ScreenPostingNotices(int warningAttr) : warningAttr_(warningAttr) {}
  void reorder(int partLine) override;
  void maintenanceDue(const std::string& equipmentNumber) override;

 private:
  int warningAttr_;
};

// The amounts of one posting.
struct PostingCosts {
  float labour = 0;
  float parts = 0;
  long total = 0;  // labour + parts rounded, halves to even
};

// The most worker names field 10 is read for.  A sixth and later name is
// not costed, and the hours are shared among the five that are, so every
// actual man-hour is costed once.
constexpr int kMaxWorkerNames = 5;
// The worker names of field 10 (letters only, in upper case; the first is
// empty when the field begins with a break).
std::vector<std::string> WorkerNames(const std::string& completedBy);

// The kind of task a work order was made from.  An unscheduled one updates
// its task in files.tasks and writes history with status "U"; a scheduled
// one updates its task in files.tasks (the scheduled-task file), resets the
// meter accumulated since the service and writes history with status "S".
enum class PostingOrigin { Unscheduled, Scheduled };

enum class PostingOutcome {
  Posted,
  // The stored work order is posted already (by another program since
  // it was read): nothing is written again.
  AlreadyPosted,
  // Another program's update kept the files for the whole wait: nothing
  // written, the work order still open, to be posted again later.
  Busy,
};
struct PostingResult {
  PostingOutcome outcome = PostingOutcome::Posted;
  PostingCosts costs;  // of a posting that ran
};
// What the user is told of a posting or booking that found the files busy.
inline const char* kPostingBusyText = "FILES BUSY WITH ANOTHER USER - NOT POSTED";

// Writes the work order (with its posted flag set and status "F") as record
// `workOrderNumber` and applies it to every file that depends on it, with
// every record read afresh under the update lock; the notices follow once
// the lock is given back.  Run-time errors found while working the
// posting out (a missing history directory, an unreadable file) come before
// anything is written.  The caller must not hold the update lock itself, or
// the notices would wait for their key under it.
PostingResult PostWorkOrder(const MasterConfig& cfg, PostingSide side, PostingFiles& files,
                            long workOrderNumber, const Record& workOrder, PostingNotices& notices,
                            PostingOrigin origin = PostingOrigin::Unscheduled);

// The journal of a posting in progress, in the current directory.
inline const char* kPostingJournal = "POSTING.JNL";
// A journal that cannot be read as one is kept under this name.
inline const char* kDamagedPostingJournal = "POSTING.BAD";

// Finishes a posting that was cut off: writes the records of the journal
// that is left, then removes it.  Returns true when there was one.  While
// another program keeps the update lock for the whole wait the journal is
// that program's update, still running, and is left alone (false).
bool FinishInterruptedPosting();

// Test setting: the posting ends the process with SIGKILL after this many
// record writes (0: right after the journal is stored).
inline const char* kPostingKillSetting = "RUX_POSTING_KILL_AFTER";

}  // namespace common
