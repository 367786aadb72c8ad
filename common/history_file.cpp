// The history file of one owner: its names, opening it, reading it whole
// and replacing it whole.  A rewrite never works on the history file in
// place: the new entries go into a work file written afresh, and COPY
// (which replaces its target atomically) puts it over the history file.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/history_log.h"
#include "common/numbers.h"
#include "platform/command.h"
#include "platform/dosname.h"
#include "platform/errors.h"
#include "platform/replacefile.h"
#include "platform/updatelock.h"

namespace common {

namespace {

constexpr int kEntryLength = 162;
constexpr char kBackupsOn[] = "1";
constexpr char kKillStepSetting[] = "RUX_TEST_HISTORY_KILL_STEP";
// The work file is written in a few pieces, so a test can cut it off
// half written.
constexpr long kWorkFilePieces = 4;
// How long a rewrite waits for the other programs to close the history:
// short, as the update lock is held meanwhile and every other user's save
// waits on it; a program that shows the history keeps it open far longer.
constexpr std::chrono::milliseconds kRewriteWait{1000};

// The number names a file inside the data directory: a separator in it
// would put the file (and its rewrites) somewhere else.
std::string FileStem(const std::string& number) {
  if (number.find_first_of("\\/:") != std::string::npos)
    throw plat::RuntimeError(plat::kBadFileName, "history file name from the number " + number);
  return number;
}

void Copy(const std::string& from, const std::string& to) {
  const plat::CommandResult r = plat::BuiltinCopy(from, to);
  if (!r.ran || r.status != 0)
    throw plat::RuntimeError(plat::kDeviceIOError, "COPY " + from + " " + to + ": " + r.message);
}

// The work file, complete or not at all: a half-written one from an
// earlier run is never read, it is replaced.
void WriteWorkFile(const std::string& dosName, const std::string& bytes, RewriteSteps& steps) {
  const std::string path = plat::HostPath(dosName);
  const size_t entries = bytes.size() / kEntryLength;
  const size_t piece =
      std::max<size_t>(1, (entries + kWorkFilePieces - 1) / kWorkFilePieces) * kEntryLength;
  const int err = plat::ReplaceFile(
      path,
      [&](int fd) {
        for (size_t at = 0; at < bytes.size(); at += piece) {
          if (const int e =
                  plat::WriteAll(fd, bytes.data() + at, std::min(piece, bytes.size() - at)))
            return e;
          steps.step();
        }
        return 0;
      },
      plat::Durability::WorkFile);
  if (err != 0) plat::ThrowPathError(err, path);
}

}  // namespace

RewriteSteps::RewriteSteps() {
  if (const char* k = std::getenv(kKillStepSetting)) killAt_ = std::atol(k);
}

void RewriteSteps::step() {
  if (killAt_ > 0 && ++done_ == killAt_) kill(getpid(), SIGKILL);
}

std::string HistoryFileName(const std::string& directory, const std::string& number) {
  return directory + FileStem(TrimRight(number)) + ".HST";
}

std::string HistoryFileName(const HistoryLog& h) {
  return HistoryFileName(h.directory, h.number);
}

std::string HistoryWorkName(const HistoryLog& h, const std::string& extension) {
  return h.directory + FileStem(Trim(h.number)) + extension;
}

bool OpenHistory(HistoryLog& h) {
  h.file->close();
  h.file->open(HistoryFileName(h), kEntryLength);
  std::error_code ec;
  const auto size = std::filesystem::file_size(plat::HostPath(h.file->name()), ec);
  const long long entries =
      ec ? 0 : (static_cast<long long>(size) + kEntryLength - 1) / kEntryLength;
  if (entries <= kMaxHistoryEntries) return true;
  h.file->close();
  HistoryMessage("HISTORY HAS OVER " + std::to_string(kMaxHistoryEntries) + " ENTRIES");
  return false;
}

bool IsLiveEntry(const Record& entry) {
  const char s = entry.status();
  return s == 'F' || s == 'S' || s == 'U';
}

bool IsPrintedEntry(const Record& entry) {
  const std::string s = Upper(TrimRight(entry.get(kHistoryStatus)));
  return s == "F" || s == "S" || s == "U";
}

std::vector<Record> ReadAllEntries(HistoryLog& h) {
  std::string bytes;
  const std::string path = plat::HostPath(h.file->name());
  if (const int err = plat::ReadAll(path, bytes)) plat::ThrowPathError(err, path);
  std::vector<Record> entries;
  entries.reserve(bytes.size() / kEntryLength + 1);
  for (size_t at = 0; at < bytes.size(); at += kEntryLength) {
    Record r(kValveHistoryLayout);
    r.bytes().assign(bytes, at, kEntryLength);
    r.bytes().resize(kEntryLength, '\0');
    entries.push_back(std::move(r));
  }
  return entries;
}

Record CopiedEntry(const Record& from) {
  Record to(kValveHistoryLayout);
  for (int f = kHistoryStatus; f <= kLastCopiedHistoryField; ++f) to.set(f, from.get(f));
  return to;
}

Record FreeEntry() {
  Record r(kValveHistoryLayout);
  r.makeFree();
  return r;
}

bool RewriteAlone(HistoryLog& h, const std::string& inUseText,
                  const std::function<void()>& rewrite) {
  std::string refusal;
  {
    const plat::UpdateLock update;
    if (!update.held()) {
      refusal = kUpdateBusyText;
    } else if (!h.file->takeWhole(kRewriteWait)) {
      refusal = inUseText;
    } else {
      rewrite();
      h.file->close();
      return true;
    }
  }
  // Told once the locks are given back: no key is waited for under them.
  h.file->close();
  HistoryMessage(refusal);
  return false;
}

void RewriteHistory(HistoryLog& h, const std::vector<Record>& entries, RewriteSteps& steps) {
  std::string bytes;
  bytes.reserve(entries.size() * kEntryLength);
  for (const Record& e : entries) bytes += e.bytes();
  const std::string history = HistoryFileName(h);
  const std::string work = HistoryWorkName(h, ".000");
  WriteWorkFile(work, bytes, steps);
  steps.step();
  if ((*h.cfg)[kBackups] == kBackupsOn) {
    Copy(history, HistoryWorkName(h, ".BAK"));
    steps.step();
  }
  Copy(work, history);
  h.file->close();
  steps.step();
  plat::RemoveFileIfExists(work);
  steps.step();
}

}  // namespace common
