// Storing, replaying and removing the journal of a posting.
#include "common/posting_journal.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <sstream>

#include "platform/dosname.h"
#include "platform/errors.h"
#include "platform/keys.h"
#include "platform/replacefile.h"
#include "platform/signalguard.h"
#include "platform/updatelock.h"

namespace common {

namespace {

constexpr const char* kJournalHeader = "RUX POSTING JOURNAL 1\n";

// One file kept open while the journal's steps are written, so each is
// forced to disk once at the end.
class OpenFiles {
 public:
  ~OpenFiles() {
    for (auto& [path, fd] : fds_) close(fd);
  }
  int fd(const std::string& dosName) {
    const std::string path = plat::HostPath(dosName);
    auto it = fds_.find(path);
    if (it != fds_.end()) return it->second;
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) plat::ThrowPathError(errno, path);
    fds_[path] = fd;
    return fd;
  }
  void syncAll() {
    for (auto& [path, fd] : fds_)
      if (fsync(fd) != 0) plat::ThrowErrno(errno, path);
  }

 private:
  std::map<std::string, int> fds_;
};

void WriteAt(int fd, const std::string& bytes, off_t offset, const std::string& name) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n =
        pwrite(fd, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) plat::ThrowErrno(errno, name);
    done += static_cast<size_t>(n);
  }
}

std::string ReadAt(int fd, size_t size, off_t offset) {
  std::string bytes(size, '\0');
  size_t got = 0;
  while (got < size) {
    const ssize_t n = pread(fd, bytes.data() + got, size - got, offset + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

void WriteRecord(OpenFiles& files, const PostingStep& step) {
  std::string bytes = step.bytes;
  bytes.resize(static_cast<size_t>(step.recordLength), ' ');
  const off_t offset = static_cast<off_t>(step.record - 1) * step.recordLength;
  WriteAt(files.fd(step.file), bytes, offset, step.file);
}

// The lines go where the journal says, and only where they are not there
// yet: a replay after a cut-off completes what was written.  Should the file
// hold something else there (another program appended in the meantime), the
// lines go at its end.
void AppendOnce(OpenFiles& files, const PostingStep& step) {
  const int fd = files.fd(step.file);
  const off_t size = plat::FileSize(fd);
  const off_t at = static_cast<off_t>(step.offset);
  if (size >= at) {
    const std::string there = ReadAt(fd, step.bytes.size(), at);
    if (step.bytes.compare(0, there.size(), there) == 0) {
      if (there.size() < step.bytes.size())
        WriteAt(fd, step.bytes.substr(there.size()), at + static_cast<off_t>(there.size()),
                step.file);
      return;
    }
  }
  WriteAt(fd, step.bytes, size, step.file);
}

void EncodeStep(std::ostringstream& out, const PostingStep& step) {
  if (step.kind == PostingStep::Kind::Record)
    out << "R " << step.recordLength << ' ' << step.record;
  else
    out << "A " << step.offset;
  out << ' ' << step.file.size() << ' ' << step.bytes.size() << '\n'
      << step.file << step.bytes << '\n';
}

// Takes `n` bytes from `at`; false past the end.
bool Take(const std::string& text, size_t& at, size_t n, std::string& out) {
  if (at > text.size() || text.size() - at < n) return false;
  out = text.substr(at, n);
  at += n;
  return true;
}

bool DecodeStep(const std::string& text, size_t& at, PostingStep& step) {
  const size_t end = text.find('\n', at);
  if (end == std::string::npos) return false;
  std::istringstream head(text.substr(at, end - at));
  at = end + 1;
  char kind = 0;
  size_t nameLength = 0, byteLength = 0;
  head >> kind;
  if (kind == 'R') {
    step.kind = PostingStep::Kind::Record;
    head >> step.recordLength >> step.record;
  } else if (kind == 'A') {
    step.kind = PostingStep::Kind::Append;
    head >> step.offset;
  } else {
    return false;
  }
  head >> nameLength >> byteLength;
  std::string lineEnd;
  return !head.fail() && Take(text, at, nameLength, step.file) &&
         Take(text, at, byteLength, step.bytes) && Take(text, at, 1, lineEnd) && lineEnd == "\n";
}

// The journal's removal is made lasting too: a journal that came back
// after a power cut would write its records again over later changes.
void SyncCurrentDirectory() {
  const int fd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// F10 answers a notice like any other key while the writes run: the exit
// key must not leave a posting half applied until the next start.
class F10HeldOff {
 public:
  F10HeldOff() : was_(plat::F10TrapEnabled()) { plat::EnableF10Trap(false); }
  ~F10HeldOff() { plat::EnableF10Trap(was_); }
  F10HeldOff(const F10HeldOff&) = delete;
  F10HeldOff& operator=(const F10HeldOff&) = delete;

 private:
  bool was_;
};

[[noreturn]] void KillNow() {
  raise(SIGKILL);
  std::abort();
}

int KillSetting() {
  const char* value = std::getenv(kPostingKillSetting);
  return value && *value ? std::atoi(value) : -1;
}

bool Writes(const std::vector<PostingStep>& steps) {
  for (const PostingStep& step : steps)
    if (step.writes()) return true;
  return false;
}

// The journal that is there while this program holds the update lock: its
// program ended before it was done.
bool FinishLeftBehind() {
  if (!plat::FileExists(kPostingJournal)) return false;
  const std::string path = plat::HostPath(kPostingJournal);
  std::string text;
  const int err = plat::ReadAll(path, text);
  if (err != 0) plat::ThrowPathError(err, path);
  std::vector<PostingStep> steps;
  if (!DecodeJournal(text, steps)) {
    // Not a journal this program stored whole: kept for a look, never
    // replayed.
    plat::RemoveFileIfExists(kDamagedPostingJournal);
    plat::RenameFile(kPostingJournal, kDamagedPostingJournal);
    return false;
  }
  ApplyJournal(steps);
  return true;
}

}  // namespace

std::string EncodeJournal(const std::vector<PostingStep>& steps) {
  std::ostringstream out;
  out << kJournalHeader;
  long count = 0;
  for (const PostingStep& step : steps) {
    if (!step.writes()) continue;
    EncodeStep(out, step);
    ++count;
  }
  out << "END " << count << '\n';
  return out.str();
}

bool DecodeJournal(const std::string& text, std::vector<PostingStep>& steps) {
  steps.clear();
  const std::string header = kJournalHeader;
  if (text.compare(0, header.size(), header) != 0) return false;
  size_t at = header.size();
  while (at < text.size() && text.compare(at, 4, "END ") != 0) {
    PostingStep step;
    if (!DecodeStep(text, at, step)) return false;
    steps.push_back(step);
  }
  return text.substr(at) == "END " + std::to_string(steps.size()) + "\n";
}

void StoreJournal(const std::vector<PostingStep>& steps) {
  const std::string text = EncodeJournal(steps);
  const std::string path = plat::HostPath(kPostingJournal);
  const int err = plat::ReplaceFile(path, [&](int fd) { return plat::WriteAll(fd, text); });
  if (err != 0) plat::ThrowPathError(err, path);
}

void ApplyJournal(const std::vector<PostingStep>& steps, int killAfter) {
  if (killAfter == 0) KillNow();
  // A file-size limit is a full disk to report (error 61), not a signal
  // that ends the program in the middle of the writes.
  plat::SignalsIgnored fileSizeSignal({SIGXFSZ});
  const F10HeldOff f10HeldOff;
  OpenFiles files;
  int written = 0;
  for (const PostingStep& step : steps) {
    if (step.kind == PostingStep::Kind::Record)
      WriteRecord(files, step);
    else if (step.kind == PostingStep::Kind::Append)
      AppendOnce(files, step);
    if (step.writes() && ++written == killAfter) KillNow();
  }
  files.syncAll();
  plat::RemoveFileIfExists(kPostingJournal);
  SyncCurrentDirectory();
}

void ShowNotices(const std::vector<PostingStep>& steps, PostingNotices& notices) {
  const F10HeldOff f10HeldOff;
  for (const PostingStep& step : steps) {
    if (step.kind == PostingStep::Kind::Reorder) notices.reorder(step.partLine);
    if (step.kind == PostingStep::Kind::MaintenanceDue) notices.maintenanceDue(step.bytes);
  }
}

UpdateOutcome RunJournalled(const std::function<bool(std::vector<PostingStep>&)>& plan,
                            PostingNotices* notices) {
  std::vector<PostingStep> steps;
  {
    const plat::UpdateLock update;
    if (!update.held()) return UpdateOutcome::Busy;
    FinishLeftBehind();
    if (!plan(steps)) return UpdateOutcome::NotPlanned;
    // An update that writes nothing leaves the journal alone.
    if (Writes(steps)) {
      StoreJournal(steps);
      ApplyJournal(steps, KillSetting());
    }
  }
  if (notices) ShowNotices(steps, *notices);
  return UpdateOutcome::Done;
}

bool FinishInterruptedPosting() {
  if (!plat::FileExists(kPostingJournal)) return false;
  // While another program holds the lock the journal is its update, still
  // running: it is not this program's to finish.
  const plat::UpdateLock update;
  return update.held() && FinishLeftBehind();
}

}  // namespace common
