// Reset Work Orders: after the question and the system password, every
// work order with a date in its date field is removed.  USWORK.LST is
// rebuilt whole beside itself and renamed over the old file, so a failed
// step or a kill leaves the old file complete.  The rebuild needs the file
// alone: another program that has it open (the other side's offplan, a
// posting) would go on writing into the replaced file and lose its
// changes, so the reset is refused while one has; their opens wait for
// the rebuild and then open the new file.
#include <string>

#include "common/config.h"
#include "common/numbers.h"
#include "common/question_box.h"
#include "common/screens.h"
#include "offplan/work_orders.h"
#include "platform/command.h"
#include "platform/dosname.h"
#include "platform/errors.h"
#include "platform/replacefile.h"
#include "ui/editfield.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace offplan {

namespace {

constexpr const char* kWorkFile = "USWORK.LST";
constexpr int kEscKey = 27;  // the field editor's exit code of Esc

bool ConfirmReset(OffplanState& s) {
  const plat::KeyString key =
      common::AskQuestion("Should Records Be Reset?  [Yes / NO]", s.screens[kSecondImage]);
  common::KeyClick();
  return common::Upper(key) == "Y";
}

bool PasswordGiven(OffplanState& s) {
  const std::string& password = s.cfg[common::kPassword];
  ui::DrawWindow(18, 25, 4, 31, 79, 2, 2, "Reset Work Orders", 2);
  ui::PrintAt(">>>Enter Password<<<", 19, 30, s.attrs.prompt);
  std::string entry(password.size(), ' ');
  int exitKey = 0;
  ui::EditField(entry, 20, 30, s.attrs.windowText, 2, exitKey, true);
  ui::RestoreScreen(s.screens[kSecondImage]);
  return entry == common::Upper(password);
}

// The year is asked as it always was; it does not select the records.
// Esc there backs out of the reset.
bool AskYear(OffplanState& s) {
  ui::DrawWindow(18, 13, 3, 54, 79, 2, 2, "Reset Work Orders", 2);
  ui::PrintAt("All Completed Work Orders For Year [19yy] -->", 19, 15, s.attrs.prompt);
  std::string year(2, ' ');
  int exitKey = 0;
  ui::EditField(year, 19, 61, s.attrs.windowText, 3, exitKey);
  ui::RestoreScreen(s.screens[kSecondImage]);
  return exitKey != kEscKey;
}

// A backup that could not be made stops the reset before anything changed.
void Backup(const OffplanState& s) {
  const std::string from = s.cfg.path(common::kDirWork, kWorkFile);
  const std::string to = s.cfg.path(common::kDirWork, "USWORK.BAK");
  const plat::CommandResult r = plat::commandRunner().run("COPY " + from + " " + to);
  if (!r.ran || r.status != 0) throw plat::RuntimeError(plat::kPathFileAccessError, to);
}

// The work orders whose date completed is blank, fields 1 to 29, in order.
std::string KeptWorkOrders(OffplanState& s) {
  std::string kept;
  common::Record w(common::kWorkOrderLayout);
  common::Record copy(common::kWorkOrderLayout);
  for (long n = 1; n <= s.files.work.recordCount(); ++n) {
    w.read(s.files.work, n);
    if (!common::TrimRight(w.get(kWoCompleted)).empty()) continue;
    copy = common::Record(common::kWorkOrderLayout);
    for (int f = kWoStatus; f <= kWoPosted; ++f) copy.set(f, w.get(f));
    kept += copy.bytes();
  }
  return kept;
}

void RebuildWorkFile(OffplanState& s) {
  const std::string name = s.cfg.path(common::kDirWork, kWorkFile);
  const std::string kept = KeptWorkOrders(s);
  const std::string path = plat::HostPath(name);
  const int err = plat::ReplaceFile(path, [&](int fd) { return plat::WriteAll(fd, kept); });
  if (err != 0) plat::ThrowPathError(err, path);
}

// Opening the file again gives back the hold of the whole file: the new
// file after a rebuild, the old one after a failed step.
void ReopenWorkFile(OffplanState& s) {
  s.files.work.open(s.cfg.path(common::kDirWork, kWorkFile), common::kWorkOrderLayout.length);
}

void TellWorkFileInUse(OffplanState& s) {
  ui::DrawWindow(19, 11, 4, 58, 78, 2, 2, "", 3);
  ui::PrintAt(std::string(kWorkFile) + " IS IN USE BY ANOTHER PROGRAM", 20, 13, 79);
  ui::PrintAt("NOT RESET - TRY AGAIN LATER.  PRESS ANY KEY", 21, 13, 79);
  ui::WaitKey();
  common::KeyClick();
  ui::RestoreScreen(s.screens[kSecondImage]);
}

}  // namespace

void ResetWorkOrders(OffplanState& s) {
  ui::RestoreScreen(s.screens[kFirstImage]);
  if (!ConfirmReset(s) || !PasswordGiven(s)) return;
  if (!AskYear(s)) return;
  if (!s.files.work.takeWhole()) {
    TellWorkFileInUse(s);
    return;
  }
  try {
    if (s.cfg[common::kBackups] == "1") Backup(s);
    RebuildWorkFile(s);
  } catch (const plat::RuntimeError&) {
    try {
      ReopenWorkFile(s);
    } catch (const plat::RuntimeError&) {
      // The step's own error is the one to report.
    }
    throw;
  }
  ReopenWorkFile(s);
}

}  // namespace offplan
