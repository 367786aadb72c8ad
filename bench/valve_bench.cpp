// Figures of the valve program's file work: a search that goes through
// 32,000 valve records without a match, and a date sort of a history of
// 30,000 entries (HISSORT.DAT, SORT, the work file and the copy over the
// history file), each in a fresh installation directory.
//
//   valve_bench [--runs N]
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/config.h"
#include "common/history_log.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/memoryconsole.h"
#include "platform/recordfile.h"
#include "platform/speaker.h"
#include "valve/valve.h"
#include "valve/valve_search.h"

namespace {

namespace fs = std::filesystem;
using BenchClock = std::chrono::steady_clock;

constexpr long kValves = 32000;
constexpr long kEntries = 30000;

double MillisecondsSince(BenchClock::time_point start) {
  return std::chrono::duration<double, std::milli>(BenchClock::now() - start).count();
}

// A fresh directory as the current directory for one run.
class Scratch {
 public:
  Scratch() {
    // mkdtemp replaces the X's in place, so it needs a writable string of its own.
    std::string tmpl = (fs::temp_directory_path() / "valvebench.XXXXXX").string();
    path_ = mkdtemp(tmpl.data());
    old_ = fs::current_path();
    fs::current_path(path_);
    // Made after the change of directory, so that the relative DATA/ paths of the runs fall inside
    // the scratch directory.
    fs::create_directories("DATA");
  }
  ~Scratch() {
    // The old directory is restored before the scratch one is deleted; the error code keeps a
    // failed delete from throwing out of the destructor.
    fs::current_path(old_);
    std::error_code ec;
    fs::remove_all(path_, ec);
  }

 private:
  fs::path path_, old_;
};

void WriteValves(const std::string& name, long count) {
  plat::RecordFile f;
  f.open(name, common::kValveLayout.length);
  common::Record r(common::kValveLayout);
  for (long n = 1; n <= count; ++n) {
    r.bytes()[0] = 'F';
    r.set(valve::kValveNumber, "V" + std::to_string(n));
    // Neither the numbers nor the descriptions contain BUTTERFLY, the text searched for, so no
    // record can end the search early.
    r.set(valve::kValveDesc1, "GATE VALVE " + std::to_string(n));
    r.write(f, n);
  }
}

double SearchMilliseconds(plat::MemoryConsole& console) {
  // Declared first and so destroyed last, after the state that holds VALVE.LST open.
  Scratch scratch;
  WriteValves("DATA/VALVE.LST", kValves);
  valve::ValveState s;
  s.valves.open("DATA/VALVE.LST", common::kValveLayout.length);
  s.valveCapacity = kValves;
  s.searchType = valve::kSearchName;
  s.findAgain = false;
  s.record.read(s.valves, 1);
  // All keys are queued before the call, since the search runs to its end inside ValveSearch with
  // nobody to type.
  console.pushKeys("BUTTERFLY");
  console.pushKey("\r");
  console.pushKey("x");  // ends "File Not Found"
  const auto start = BenchClock::now();
  valve::ValveSearch(s);
  const double ms = MillisecondsSince(start);
  // A missing message only warns on stderr; the time is returned and counted all the same.
  if (!console.contains("File Not Found")) std::fprintf(stderr, "the search did not end\n");
  return ms;
}

void WriteHistory(const std::string& name, long count) {
  std::string bytes;
  common::Record r(common::kValveHistoryLayout);
  for (long n = 1; n <= count; ++n) {
    char date[16];
    // Multipliers scatter the dates so the sort has real work: n = 1 gives 08-14-31, n = 2 gives
    // 03-27-62. Days stop at 28, so each date exists in its month.
    std::snprintf(date, sizeof date, "%02ld-%02ld-%02ld", n * 7 % 12 + 1, n * 13 % 28 + 1,
                  n * 31 % 100);
    // The first byte cycles through the three letters: U for n = 1, F for 2, S for 3.
    r.bytes()[0] = "SUF"[n % 3];
    r.set(common::kHistoryOwner, "V1, GATE VALVE 1");
    r.set(common::kHistoryTask, "TASK " + std::to_string(n));
    r.set(common::kHistoryDate, date);
    r.set(common::kHistoryHours, std::to_string(n % 50));
    bytes += r.bytes();
  }
  FILE* f = std::fopen(name.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

double SortMilliseconds(bool backups) {
  Scratch scratch;
  WriteHistory("DATA/V1.HST", kEntries);
  common::MasterConfig cfg;
  cfg[common::kBackups] = backups ? "1" : "0";
  plat::RecordFile history;
  plat::ScreenImage form{};
  long step = 1;
  std::string pattern;
  // h only points at the locals above, so they must live until SortHistory returns.
  common::HistoryLog h;
  h.cfg = &cfg;
  h.directory = "DATA/";
  h.number = "V1";
  h.file = &history;
  h.formImage = &form;
  h.step = &step;
  h.pattern = &pattern;
  const auto start = BenchClock::now();
  common::SortHistory(h);
  const double ms = MillisecondsSince(start);
  // A finished sort leaves all entries, 30,000 x 162 = 4,860,000 bytes, and no work file behind.
  if (fs::file_size("DATA/V1.HST") != kEntries * 162 || fs::exists("HISSORT.DAT"))
    std::fprintf(stderr, "the sort did not finish\n");
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 3;
  // The option counts only when it and its value are the sole arguments; a value below 1 or no
  // number becomes 1.
  if (argc == 3 && std::string(argv[1]) == "--runs") runs = std::max(1, std::atoi(argv[2]));
  plat::MemoryConsole console;
  plat::RecordingSpeaker speaker;
  plat::setConsole(&console);
  plat::setSpeaker(&speaker);

  // Start values far above a real time, so the first run replaces them; the minimum is the run
  // least disturbed by other load.
  double search = 1e9, sort = 1e9, sortWithBackup = 1e9;
  for (int i = 0; i < runs; ++i) {
    search = std::min(search, SearchMilliseconds(console));
    sort = std::min(sort, SortMilliseconds(false));
    sortWithBackup = std::min(sortWithBackup, SortMilliseconds(true));
  }
  std::printf("valve search, %ld records, no match:       %8.1f ms (best of %d)\n", kValves, search,
              runs);
  std::printf("history sort by date, %ld entries:        %8.1f ms (best of %d)\n", kEntries, sort,
              runs);
  std::printf("history sort by date, %ld entries, backup: %7.1f ms (best of %d)\n", kEntries,
              sortWithBackup, runs);
  // The globals are cleared before the local console and speaker they point to are destroyed.
  plat::setSpeaker(nullptr);
  plat::setConsole(nullptr);
  return 0;
}
