// Figures of the sort program on a large file: the time of "ruxsort
// VALVE2" on 100,000 valve records, beside the same sorting and copying
// done by the standard tools of this machine (sort -f of the same sort
// lines, cp of the file), and the program's peak memory.  The built-in
// SORT and COPY that ruxsort hands its work to are timed alone too.
//
//   ruxsort_bench [--records N] [--runs N]
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "common/layouts.h"
#include "platform/command.h"

namespace {

namespace fs = std::filesystem;
using BenchClock = std::chrono::steady_clock;

const std::string kRuxsort = std::string(RUX_BIN_DIR) + "/ruxsort";
const fs::path kValveFile = fs::path("DATA") / "VALVE.LST";
const fs::path kSortLines = fs::path("DATA") / "SORT.000";
constexpr const char* kOriginal = "VALVE.ORG";
constexpr const char* kOriginalLines = "SORT000.ORG";

struct ChildFigures {
  double seconds = 0;
  long maxRssKb = 0;
  int status = -1;
};

// Runs a program (looked up on PATH) with stdin and stdout on /dev/null;
// wall time and peak memory from wait4.  The caller holds no large data
// when it forks, so the peak is the child's own.
ChildFigures RunChild(const std::vector<std::string>& argv,
                      const std::vector<std::pair<std::string, std::string>>& env = {}) {
  const auto start = BenchClock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  ChildFigures f;
  rusage usage{};
  int status = 0;
  wait4(pid, &status, 0, &usage);
  f.seconds = std::chrono::duration<double>(BenchClock::now() - start).count();
  f.maxRssKb = usage.ru_maxrss;
  f.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return f;
}

double Seconds(const std::function<void()>& work) {
  const auto start = BenchClock::now();
  work();
  return std::chrono::duration<double>(BenchClock::now() - start).count();
}

std::string RandomText(std::mt19937& rng, size_t length) {
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz0123456789-";
  std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
  std::string s;
  for (size_t i = 0; i < length; ++i) s += kLetters[pick(rng)];
  return s;
}

// Valve records with random names, one in ten a free record; and the
// sort lines of VALVE2 (name, number, record number) that ruxsort writes
// to SORT.000 for them.
void WriteOriginals(long records) {
  const auto& layout = common::kValveLayout;
  std::mt19937 rng(1995);
  std::uniform_int_distribution<size_t> nameLength(8, 40);
  std::ofstream valves(kOriginal, std::ios::binary | std::ios::trunc);
  std::ofstream lines(kOriginalLines, std::ios::binary | std::ios::trunc);
  for (long n = 1; n <= records; ++n) {
    common::Record r(layout);
    if (n % 10 == 0) {
      r.makeFree();
    } else {
      r.set(1, "F");
      r.set(2, "V-" + std::to_string(n));
      r.set(3, RandomText(rng, nameLength(rng)));
      for (int f = 4; f <= 14; ++f) r.set(f, RandomText(rng, 10));
      lines << '"' << r.get(3) << "\",\"" << r.get(2) << "\"," << n << "\r\n";
    }
    valves << r.bytes();
  }
}

void WriteConfig(long capacity) {
  std::vector<std::string> e(37);
  for (int n = 8; n <= 15; ++n) e[n] = "DATA\\";
  for (int n = 16; n <= 23; ++n) e[n] = "50";
  e[23] = std::to_string(capacity);
  e[25] = "0";
  e[34] = "N";
  e[35] = "N";
  std::ofstream out("MASTER.CFG", std::ios::binary | std::ios::trunc);
  for (int n = 1; n <= 36; ++n) out << e[n] << "\r\n";
}

// Fresh input, written out to the disk so no run pays for the last one's
// writes.
void Prepare(const fs::path& from, const fs::path& to) {
  fs::copy_file(from, to, fs::copy_options::overwrite_existing);
  sync();
}

double Best(const std::vector<double>& v) {
  return *std::min_element(v.begin(), v.end());
}

}  // namespace

int main(int argc, char** argv) {
  long records = 100000;
  int runs = 3;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--records") == 0) records = std::atol(argv[i + 1]);
    if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
  }
  if (access(kRuxsort.c_str(), X_OK) != 0) {
    std::fprintf(stderr, "ruxsort_bench: %s not built\n", kRuxsort.c_str());
    return 1;
  }

  std::string tmpl = (fs::temp_directory_path() / "ruxsortbench.XXXXXX").string();
  const fs::path dir = mkdtemp(tmpl.data());
  const fs::path old = fs::current_path();
  fs::current_path(dir);
  fs::create_directory("DATA");
  WriteOriginals(records);
  const double fileBytes = static_cast<double>(fs::file_size(kOriginal));
  std::printf("ruxsort VALVE2 on %ld valve records (%.1f MB), best of %d runs\n", records,
              fileBytes / 1e6, runs);

  std::vector<double> ruxsort, tools, sortTool, copyTool, builtinSort, builtinCopy;
  long peakKb = 0;
  int failures = 0;
  for (int run = 0; run < runs; ++run) {
    WriteConfig(records);
    Prepare(kOriginal, kValveFile);
    const ChildFigures rs = RunChild({kRuxsort, "VALVE2"}, {{"RUX_CONSOLE", "memory"}});
    if (rs.status != 0) ++failures;
    ruxsort.push_back(rs.seconds);
    peakKb = std::max(peakKb, rs.maxRssKb);

    Prepare(kOriginal, kValveFile);
    Prepare(kOriginalLines, kSortLines);
    const ChildFigures st =
        RunChild({"sort", "-f", "DATA/SORT.000", "-o", "DATA/SORT.001"}, {{"LC_ALL", "C"}});
    const ChildFigures cp = RunChild({"cp", "DATA/VALVE.LST", "DATA/VALVE.CPY"});
    sortTool.push_back(st.seconds);
    copyTool.push_back(cp.seconds);
    tools.push_back(st.seconds + cp.seconds);

    Prepare(kOriginalLines, kSortLines);
    builtinSort.push_back(Seconds([] { plat::BuiltinSort("DATA\\SORT.000", "DATA\\SORT.001"); }));
    Prepare(kOriginal, kValveFile);
    builtinCopy.push_back(Seconds([] { plat::BuiltinCopy("DATA\\VALVE.LST", "DATA\\VALVE.CPY"); }));
  }

  std::printf("  ruxsort VALVE2            %7.3f s   peak memory %5.1f MB = %.2f x the file\n",
              Best(ruxsort), peakKb * 1024.0 / 1e6, peakKb * 1024.0 / fileBytes);
  std::printf("  sort -f + cp (LC_ALL=C)   %7.3f s   (sort %.3f s, cp %.3f s)\n", Best(tools),
              Best(sortTool), Best(copyTool));
  std::printf("  ratio ruxsort / tools     %7.2f\n", Best(ruxsort) / Best(tools));
  std::printf(
      "  built-in SORT alone       %7.3f s   built-in COPY alone %.3f s (flushed to disk)\n",
      Best(builtinSort), Best(builtinCopy));
  if (failures) std::printf("  ruxsort failed in %d of %d runs\n", failures, runs);

  fs::current_path(old);
  std::error_code ec;
  fs::remove_all(dir, ec);
  return failures ? 1 : 0;
}
