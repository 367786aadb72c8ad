// The start-up, in its fixed order: configuration and colours, level, the
// user-log line, the mode, WORK.CFG, the record files, the first record.
#include "common/config.h"
#include "common/posting.h"
#include "common/screens.h"
#include "common/session.h"
#include "offplan/offplan.h"
#include "offplan/work_orders.h"
#include "platform/clock.h"
#include "platform/keys.h"

namespace offplan {

void StartUp(OffplanState& s, const ModeTable& mode) {
  plat::EnableF10Trap(true);
  // Capacities of this program read an empty entry as 0.
  common::LoadMasterConfig(s.cfg, common::EmptyCapacity::Zero);
  s.attrs = common::ComputeTaskAttributes(s.cfg.colours);
  s.level = common::ReadSessionLevel(s.cfg);
  // The screen title names the side that was entered.
  common::AppendUserLog(s.cfg,
                        common::TimedLine(std::string("  SHELL to ") + mode.screenTitle + " At "));
  common::KeyClick();
  s.mode = &mode;
  PrepareWorkOrderNumber(s);
  // A posting cut off last time is finished before any file is opened.
  common::FinishInterruptedPosting();
  OpenTaskFiles(s);
  s.field = kFirstFormLine;
  s.changed = false;
  s.current = 1;
  ShowFirstRecordInUse(s);
}

}  // namespace offplan
