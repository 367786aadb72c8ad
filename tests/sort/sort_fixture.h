// A small installation for the sort program: MASTER.CFG with every data
// directory in DATA\, record files built from field values, and the real
// ruxsort run as a child without a terminal.
#pragma once

#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/layouts.h"
#include "tests/support/harness.h"

namespace sort_test {

namespace fs = std::filesystem;
using testing_support::CrLf;
using testing_support::ReadFile;
using testing_support::WriteFile;

inline const std::string kBinary = std::string(RUX_BIN_DIR) + "/ruxsort";
inline const std::string kDataDir = "DATA";
constexpr uid_t kNobody = 65534;

// Field values by field number; status in field 1.
using Fields = std::map<int, std::string>;

inline common::Record MakeRecord(const common::Layout& layout, const Fields& fields) {
  common::Record r(layout);
  for (const auto& [field, text] : fields) r.set(field, text);
  return r;
}

inline std::string Bytes(const std::vector<common::Record>& records) {
  std::string bytes;
  for (const auto& r : records) bytes += r.bytes();
  return bytes;
}

// A valve record named by its number.
inline common::Record Valve(const std::string& status, const std::string& number) {
  return MakeRecord(common::kValveLayout, {{1, status}, {2, number}, {3, "Valve " + number}});
}

// The 36 entries of a MASTER.CFG: every directory DATA\, capacities 50,
// no backups, Users Log on, Security off.
inline std::vector<std::string> DefaultConfig() {
  std::vector<std::string> e(37);
  e[1] = "Test Plant";
  for (int n = 8; n <= 15; ++n) e[n] = "DATA\\";
  for (int n = 16; n <= 23; ++n) e[n] = "50";
  e[25] = "0";
  const char* colours[] = {"1", "15", "15", "15", "14", "15", "14", "4"};
  for (int n = 26; n <= 33; ++n) e[n] = colours[n - 26];
  e[34] = "Y";
  e[35] = "N";
  return e;
}

// The text of a MASTER.CFG from entries 1..36 (entry 0 unused).
inline std::string ConfigText(const std::vector<std::string>& entries) {
  return CrLf(std::vector<std::string>(entries.begin() + 1, entries.end()));
}

struct RunOptions {
  bool asUnprivilegedUser = false;  // when the tests run as root
  long fileSizeLimit = -1;          // bytes, for RLIMIT_FSIZE
};

class SortInstallation : public ::testing::Test {
 protected:
  SortInstallation() {
    fs::create_directory(kDataDir);
    writeConfig();
  }

  void SetUp() override {
    ASSERT_EQ(access(kBinary.c_str(), X_OK), 0) << kBinary << " is not built";
  }

  void writeConfig() { WriteFile("MASTER.CFG", ConfigText(config)); }
  std::vector<std::string> configLines() const {
    std::vector<std::string> lines;
    std::string text = ReadFile("MASTER.CFG");
    for (size_t start = 0; start < text.size();) {
      size_t end = text.find("\r\n", start);
      lines.push_back(text.substr(start, end - start));
      start = end + 2;
    }
    return lines;
  }
  std::string configEntry(int n) const { return configLines().at(n - 1); }

  static fs::path data(const std::string& name) { return fs::path(kDataDir) / name; }
  static void writeRecords(const std::string& name, const std::vector<common::Record>& records) {
    WriteFile(data(name), Bytes(records));
  }
  // The records of a data file, cut by the layout's length.
  static std::vector<common::Record> readRecords(const std::string& name,
                                                 const common::Layout& layout) {
    const std::string bytes = ReadFile(data(name));
    std::vector<common::Record> records;
    for (size_t at = 0; at + layout.length <= bytes.size(); at += layout.length) {
      common::Record r(layout);
      r.bytes() = bytes.substr(at, layout.length);
      records.push_back(r);
    }
    return records;
  }
  // One field of every record, trailing blanks removed.
  static std::vector<std::string> column(const std::string& name, const common::Layout& layout,
                                         int field) {
    std::vector<std::string> values;
    for (const auto& r : readRecords(name, layout)) {
      std::string v = r.get(field);
      values.push_back(v.substr(0, v.find_last_not_of(' ') + 1));
    }
    return values;
  }
  static bool exists(const std::string& name) { return fs::exists(data(name)); }
  static bool anyWorkFile() {
    return exists("SORT.000") || exists("SORT.001") || exists("SORT.002");
  }

  // Runs the real program; its exit status.
  int runSort(const std::vector<std::string>& args, const RunOptions& options = {}) {
    return sortStatus(startSort(args, options));
  }
  // Starts the real program without waiting for it; sortStatus waits for
  // the run and gives its exit status.
  pid_t startSort(const std::vector<std::string>& args, const RunOptions& options = {}) {
    if (options.asUnprivilegedUser && geteuid() == 0) GiveTreeTo(dir.path(), kNobody);
    const pid_t pid = fork();
    if (pid == 0) ExecSort(args, options);
    return pid;
  }
  static int sortStatus(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  // Runs the real program on a pseudo-terminal of 80x25 with the terminal
  // back end; its exit status, and what it sent to the terminal.
  int runSortOnTerminal(const std::vector<std::string>& args, std::string& output) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid == 0) {
      setenv("TERM", "xterm", 1);
      unsetenv("RUX_CONSOLE");
      ExecProgram(args);
    }
    char buffer[4096];
    for (;;) {
      const ssize_t n = read(master, buffer, sizeof buffer);
      if (n <= 0) break;  // EIO once the program has ended
      output.append(buffer, static_cast<size_t>(n));
    }
    close(master);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  std::vector<std::string> config = DefaultConfig();
  testing_support::TempDir dir;

 private:
  static void GiveTreeTo(const fs::path& root, uid_t uid) {
    if (chown(root.c_str(), uid, uid) != 0) perror("chown");
    for (const auto& e : fs::recursive_directory_iterator(root))
      if (lchown(e.path().c_str(), uid, uid) != 0) perror("lchown");
  }

  [[noreturn]] static void ExecSort(const std::vector<std::string>& args,
                                    const RunOptions& options) {
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    setenv("RUX_CONSOLE", "memory", 1);
    if (options.fileSizeLimit >= 0) {
      const rlimit limit{static_cast<rlim_t>(options.fileSizeLimit),
                         static_cast<rlim_t>(options.fileSizeLimit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (options.asUnprivilegedUser && geteuid() == 0) {
      if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(120);
    }
    ExecProgram(args);
  }

  [[noreturn]] static void ExecProgram(const std::vector<std::string>& args) {
    std::vector<char*> argv{const_cast<char*>(kBinary.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(kBinary.c_str(), argv.data());
    _exit(127);
  }
};

}  // namespace sort_test
