// Sorting a history by date: one line per live entry in HISSORT.DAT, the
// SORT filter, and the entries rewritten in the sorted order with no free
// slots between them.
#include <string>
#include <vector>

#include "common/history_log.h"
#include "platform/command.h"
#include "platform/dosname.h"
#include "platform/errors.h"
#include "platform/textfile.h"

namespace common {

namespace {

constexpr char kSortLines[] = "HISSORT.DAT";
constexpr char kSortedLines[] = "HISSORT.001";

std::vector<std::string> SortLines(const std::vector<Record>& entries) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < entries.size(); ++i)
    if (IsLiveEntry(entries[i])) lines.push_back(HistorySortLine(entries[i], long(i) + 1));
  return lines;
}

void RunSort() {
  // Sorted lines left by a run that was cut off are never read for these.
  plat::RemoveFileIfExists(kSortedLines);
  const plat::CommandResult r =
      plat::commandRunner().run(std::string("SORT /+1 <") + kSortLines + " >" + kSortedLines);
  if (!r.ran || r.status != 0) throw plat::RuntimeError(plat::kDeviceIOError, "SORT failed");
}

// The live entries in the order of the sorted lines.  Every live entry
// must come back exactly once, or the history is left as it is.
std::vector<Record> InSortedOrder(const std::vector<Record>& entries, size_t liveCount) {
  std::vector<bool> taken(entries.size() + 1, false);
  std::vector<Record> sorted;
  for (const std::string& line : plat::ReadTextLines(kSortedLines)) {
    const long n = HistorySortLineEntry(line);
    if (n < 1 || n > long(entries.size()) || taken[n] || !IsLiveEntry(entries[n - 1])) continue;
    taken[n] = true;
    sorted.push_back(CopiedEntry(entries[n - 1]));
  }
  if (sorted.size() != liveCount)
    throw plat::RuntimeError(plat::kDeviceIOError, "sorted history lines incomplete");
  return sorted;
}

}  // namespace

void SortHistory(HistoryLog& h) {
  if (!OpenHistory(h)) return;
  // HISSORT.DAT and HISSORT.001 are the installation's, in its directory:
  // the update lock that RewriteAlone holds keeps two users' sorts apart.
  RewriteAlone(h, kHistorySortInUseText, [&] {
    const std::vector<Record> entries = ReadAllEntries(h);
    const std::vector<std::string> lines = SortLines(entries);
    // Nothing to sort: the file stays as it is and no work file is made.
    if (lines.empty()) return;
    RewriteSteps steps;
    plat::WriteTextLines(kSortLines, lines);
    steps.step();
    RunSort();
    steps.step();
    RewriteHistory(h, InSortedOrder(entries, lines.size()), steps);
    plat::RemoveFileIfExists(kSortLines);
    steps.step();
    plat::RemoveFileIfExists(kSortedLines);
  });
}

}  // namespace common
