// The journal of changes spanning several files.
//
// Format (binary-safe, lengths in decimal):
//   "RUXJOURNAL 1\n"
//   "W <path length> <record number> <record length> <byte count>\n" path bytes "\n"
//   "A <path length> <size before> <byte count>\n" path bytes "\n"
//   "END\n"
// The journal is only ever replaced atomically, so it is complete or
// absent; the END line still guards against a damaged file.
//
// The setting RUX_STOP_AFTER ("journal", "record" or "append") stops the
// program with SIGKILL right after that step: the kill tests use it to cut
// a change off half way on the real binary.
#include "common/journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <sstream>

#include "platform/dosname.h"
#include "platform/errors.h"
#include "platform/replacefile.h"

namespace common {

namespace {

constexpr const char* kMagic = "RUXJOURNAL 1";

void StopIfAskedAfter(const char* step) {
  const char* stop = std::getenv("RUX_STOP_AFTER");
  if (stop != nullptr && std::string(stop) == step) std::raise(SIGKILL);
}

int OpenForWrite(const std::string& path) {
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) plat::ThrowPathError(errno, path);
  return fd;
}

void CloseChecked(int fd, const std::string& path) {
  const bool synced = fsync(fd) == 0;
  const int err = errno;
  close(fd);
  if (!synced) plat::ThrowErrno(err, path);
}

void WriteAt(int fd, off_t at, const std::string& bytes, const std::string& path) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = pwrite(fd, bytes.data() + done, bytes.size() - done, at + done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int err = n < 0 ? errno : EIO;
      close(fd);
      plat::ThrowErrno(err, path);
    }
    done += static_cast<size_t>(n);
  }
}

std::string ReadAt(int fd, off_t at, size_t count) {
  std::string bytes(count, '\0');
  const ssize_t n = pread(fd, bytes.data(), count, at);
  bytes.resize(n < 0 ? 0 : static_cast<size_t>(n));
  return bytes;
}

// The whole record image: writing it again gives the same file.
void ApplyRecord(const JournalRecordWrite& w) {
  const int fd = OpenForWrite(w.path);
  WriteAt(fd, static_cast<off_t>(w.number - 1) * w.length, w.bytes, w.path);
  CloseChecked(fd, w.path);
}

// Appended already: nothing to do.  Not at all, or cut off part way: the
// text goes (again) right after the old end.  A file that has changed
// otherwise since (shorter than before, or other text after the old end)
// gets the text at its end, so nothing is overwritten.
void ApplyAppend(const JournalAppend& a) {
  const int fd = OpenForWrite(a.path);
  const long long size = plat::FileSize(fd);
  const long long end = a.sizeBefore + static_cast<long long>(a.bytes.size());
  if (size >= a.sizeBefore && ReadAt(fd, a.sizeBefore, a.bytes.size()) == a.bytes) {
    close(fd);
    return;
  }
  off_t at = static_cast<off_t>(size);
  if (size >= a.sizeBefore && size < end &&
      a.bytes.compare(0, size - a.sizeBefore,
                      ReadAt(fd, a.sizeBefore, static_cast<size_t>(size - a.sizeBefore))) == 0)
    at = static_cast<off_t>(a.sizeBefore);
  WriteAt(fd, at, a.bytes, a.path);
  CloseChecked(fd, a.path);
}

void Apply(const JournalChange& change) {
  for (const JournalRecordWrite& w : change.records) ApplyRecord(w);
  StopIfAskedAfter("record");
  for (const JournalAppend& a : change.appends) ApplyAppend(a);
  StopIfAskedAfter("append");
}

bool ReadHeader(std::istream& in, char& kind, std::vector<long long>& numbers, int count) {
  std::string line;
  if (!std::getline(in, line)) return false;
  std::istringstream fields(line);
  if (!(fields >> kind)) return false;
  numbers.assign(count, 0);
  for (long long& n : numbers)
    if (!(fields >> n) || n < 0) return false;
  return true;
}

bool ReadBytes(std::istream& in, long long count, std::string& out) {
  out.assign(static_cast<size_t>(count), '\0');
  return static_cast<bool>(in.read(out.data(), count));
}

}  // namespace

long long HostFileSize(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : 0;
}

std::string EncodeJournal(const JournalChange& change) {
  std::ostringstream out;
  out << kMagic << '\n';
  for (const JournalRecordWrite& w : change.records)
    out << "W " << w.path.size() << ' ' << w.number << ' ' << w.length << ' ' << w.bytes.size()
        << '\n'
        << w.path << w.bytes << '\n';
  for (const JournalAppend& a : change.appends)
    out << "A " << a.path.size() << ' ' << a.sizeBefore << ' ' << a.bytes.size() << '\n'
        << a.path << a.bytes << '\n';
  out << "END\n";
  return out.str();
}

bool DecodeJournal(const std::string& bytes, JournalChange& change) {
  change = {};
  std::istringstream in(bytes);
  std::string line;
  if (!std::getline(in, line) || line != kMagic) return false;
  for (;;) {
    const auto start = in.tellg();
    if (!std::getline(in, line)) return false;
    if (line == "END") return in.peek() == std::char_traits<char>::eof();
    in.seekg(start);
    char kind = 0;
    std::vector<long long> n;
    std::string path, data, newline;
    const int count = line.rfind("W ", 0) == 0 ? 4 : 3;
    if (!ReadHeader(in, kind, n, count)) return false;
    const long long dataCount = n.back();
    if (!ReadBytes(in, n[0], path) || !ReadBytes(in, dataCount, data) || in.get() != '\n')
      return false;
    if (kind == 'W' && n[1] >= 1 && n[2] >= 1) {
      change.records.push_back({path, static_cast<int>(n[2]), static_cast<long>(n[1]), data});
    } else if (kind == 'A') {
      change.appends.push_back({path, n[1], data});
    } else {
      return false;
    }
  }
}

void ApplyJournalled(const std::string& journalDosName, const JournalChange& change) {
  const std::string journal = plat::HostPath(journalDosName);
  const std::string bytes = EncodeJournal(change);
  const int err = plat::ReplaceFile(journal, [&](int fd) { return plat::WriteAll(fd, bytes); });
  if (err != 0) plat::ThrowErrno(err, journalDosName);
  StopIfAskedAfter("journal");
  Apply(change);
  if (unlink(journal.c_str()) != 0) plat::ThrowErrno(errno, journalDosName);
}

bool ReplayJournal(const std::string& journalDosName) {
  if (!plat::FileExists(journalDosName)) return false;
  const std::string journal = plat::HostPath(journalDosName);
  std::string bytes;
  if (const int err = plat::ReadAll(journal, bytes); err != 0) plat::ThrowErrno(err, journal);
  JournalChange change;
  if (!DecodeJournal(bytes, change))
    throw plat::RuntimeError(plat::kInputPastEnd, journalDosName + " is damaged");
  Apply(change);
  if (unlink(journal.c_str()) != 0) plat::ThrowErrno(errno, journalDosName);
  return true;
}

}  // namespace common
