// What the locks between users cost a single user: a record save (the
// save check that re-reads the record, then the write) and a browse step
// (reading the next record and taking its edit lock), each against the
// same work without the locks, on VALVE.LST records.
//
//   lock_bench [--steps N]
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "common/layouts.h"
#include "common/record_lock.h"
#include "platform/recordfile.h"

namespace {

namespace fs = std::filesystem;
using BenchClock = std::chrono::steady_clock;

constexpr long kRecords = 2000;

class Scratch {
 public:
  Scratch() {
    std::string tmpl = (fs::temp_directory_path() / "lockbench.XXXXXX").string();
    path_ = mkdtemp(tmpl.data());
    old_ = fs::current_path();
    fs::current_path(path_);
  }
  ~Scratch() {
    fs::current_path(old_);
    std::error_code ec;
    fs::remove_all(path_, ec);
  }

 private:
  fs::path path_, old_;
};

// Microseconds per step of `step(n)` over `steps` steps.
template <typename Step>
double PerStep(long steps, Step step) {
  const auto start = BenchClock::now();
  for (long i = 0; i < steps; ++i) step(i % kRecords + 1);
  return std::chrono::duration<double, std::micro>(BenchClock::now() - start).count() /
         static_cast<double>(steps);
}

}  // namespace

int main(int argc, char** argv) {
  long steps = 20000;
  if (argc == 3 && std::strcmp(argv[1], "--steps") == 0) steps = std::atol(argv[2]);
  Scratch scratch;
  const int length = common::kValveLayout.length;
  plat::RecordFile file;
  file.open("VALVE.LST", length);
  std::string record(static_cast<size_t>(length), ' ');
  record[0] = 'F';
  for (long n = 1; n <= kRecords; ++n) file.write(n, record);

  std::string read;
  const double browsePlain = PerStep(steps, [&](long n) { file.read(n, read); });
  common::HeldRecord held;
  const double browseLocked = PerStep(steps, [&](long n) {
    file.read(n, read);
    common::ShowRecord(file, held, n, read);
  });
  const double savePlain = PerStep(steps, [&](long n) { file.write(n, record); });
  // The record as shown, its lock already held (the browse step's work).
  const double saveLocked = PerStep(steps, [&](long n) {
    held = {n, false, record};
    const plat::UpdateLock update;
    if (!common::SaveRefusal(file, held, n, update).empty()) std::abort();
    file.write(n, record);
    common::RecordSaved(held, n, record);
  });
  std::printf("record locks (%ld steps over %ld valve records):\n", steps, kRecords);
  std::printf("  browse step: %.2f us without locks, %.2f us with the edit lock\n", browsePlain,
              browseLocked);
  std::printf("  record save: %.2f us without locks, %.2f us with the save check and update lock\n",
              savePlain, saveLocked);
  return 0;
}
