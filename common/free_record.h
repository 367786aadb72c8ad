// The free-record search of the record editors: the first free record up
// to the capacity, or a new one past it with the capacity raised.
#pragma once

#include "common/config.h"
#include "platform/recordfile.h"

namespace common {

// How a raised capacity is written into its MASTER.CFG entry: plain
// digits ("51") or the NumberText form with its leading blank (" 51").
enum class CapacityForm { Digits, NumberText };

// Examines records 1, 2, ... up to the capacity held in `capacityEntry`
// (and no further than the end of the file) and returns the first whose
// status is "T" and whose edit lock no other program holds (another
// user's add into it).  When there is none, the capacity is raised by one,
// stored in the entry in `form`, MASTER.CFG is rewritten with all 36
// entries, and the new capacity is returned.  Records that were never
// written (neither "F" nor "T") are not reused.  A raised capacity passes
// over records in use after the old one, so a capacity set below them
// never hands one out.
long FindFreeRecord(plat::RecordFile& file, MasterConfig& cfg, int capacityEntry,
                    CapacityForm form);

// The same search for a file that may hold fewer records than its
// capacity (a new installation): when no record up to the end of the file
// is "T" and the file ends below the capacity, the record after its last
// is taken and the capacity is left as it is, so the file never gets a
// gap of records that were never written.
long FindFreeRecordOrEnd(plat::RecordFile& file, MasterConfig& cfg, int capacityEntry,
                         CapacityForm form);

}  // namespace common
