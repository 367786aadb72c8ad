// Changes that span several files (a part record and a transaction line)
// applied exactly once: the whole change is first written to a small
// journal file and forced to disk, then applied, then the journal is
// removed.  A program killed half way finds the journal at its next start
// and applies it again; every step can be repeated without doing it twice.
#pragma once

#include <string>
#include <vector>

namespace common {

// Record `number` (1-based) of a record file, written whole.
struct JournalRecordWrite {
  std::string path;  // host path
  int length = 0;    // record length
  long number = 0;
  std::string bytes;
};

// Bytes appended to a text file whose size before the change was
// `sizeBefore`.
struct JournalAppend {
  std::string path;  // host path
  long long sizeBefore = 0;
  std::string bytes;
};

struct JournalChange {
  std::vector<JournalRecordWrite> records;
  std::vector<JournalAppend> appends;
};

// The size of a host file now (0 when it does not exist): what an append
// records as its size before.
long long HostFileSize(const std::string& path);

// Writes the journal `journalDosName`, applies the change, forces the
// files to disk and removes the journal.  Errors are run-time errors; a
// failure before the journal is complete changes nothing, one after it
// leaves the journal for the next start.
void ApplyJournalled(const std::string& journalDosName, const JournalChange& change);

// At start: applies a journal left by a program that was stopped half way
// and removes it.  True when there was one.  A damaged journal is left in
// place and is run-time error 62.
bool ReplayJournal(const std::string& journalDosName);

// The journal's bytes, and back (false when damaged).
std::string EncodeJournal(const JournalChange& change);
bool DecodeJournal(const std::string& bytes, JournalChange& change);

}  // namespace common
