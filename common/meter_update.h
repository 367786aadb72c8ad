// The meter step of the equipment register: a new meter reading of an
// item raises the meter of the item and its components and the
// accumulated meter of their scheduled tasks, by the same rules as the
// meter step of a posting, and the readings of one update are applied
// exactly once through the posting journal.
#pragma once

#include <string>
#include <vector>

#include "common/config.h"
#include "common/posting.h"
#include "common/posting_journal.h"
#include "platform/recordfile.h"

namespace common {

struct MeterReading {
  std::string number;   // the item's equipment number
  std::string reading;  // as typed, written into the meter fields
};

// Every record the readings change, with its final bytes, in order: each
// equipment record that matches a reading's number (the item, status
// "F", by its number; a component, status "C", whose field 11 begins with
// the number) and whose meter is below a reading above 0 gets the reading
// in field 18; each scheduled task of a matched record's number whose
// meter at the last update (field 7) is below the reading adds the
// difference to field 32 and takes the reading in field 7.  A task whose
// accumulated meter then passes its interval (field 8, above 0) adds a
// maintenance-due notice.  Nothing is written.
std::vector<PostingStep> PlanMeterReadings(const MasterConfig& cfg, plat::RecordFile& equipment,
                                           plat::RecordFile& scheduledTasks,
                                           const std::vector<MeterReading>& readings);

// Plans the readings from the records as they are under the update lock,
// stores the journal, writes the records and removes the journal; the
// notices follow once the lock is given back.  An update cut off half way
// is finished by FinishInterruptedPosting.  False, with nothing written,
// when another program kept the update lock for the whole wait.
bool ApplyMeterReadings(const MasterConfig& cfg, plat::RecordFile& equipment,
                        plat::RecordFile& scheduledTasks, const std::vector<MeterReading>& readings,
                        PostingNotices& notices);

}  // namespace common
