// ruxsort: sorts one record file of the suite by a key word and rebuilds
// it.  The run's state is one struct handed from step to step.
#pragma once

#include <array>
#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/config.h"
#include "common/layouts.h"
#include "platform/recordfile.h"

namespace ruxsort {

// A file family: where its files lie, which records it keeps and what a
// sort of it leaves besides the rebuilt file.
struct Family {
  int directoryEntry;  // MASTER.CFG entry of the data directory
  int capacityEntry;   // records examined; rewritten when storesCount
  const common::Layout* layout;
  const char* keptStatuses;  // field-1 characters of the records kept
  const char* numberList;    // "EQUIP.HST", "VALVE.HST" or nullptr
  const char* backupName;
  bool storesCount;
};

// One key word of the command line: the file and the two sort items.
struct SortKey {
  const char* keyWord;
  const Family* family;
  const char* fileName;
  int firstField;
  int secondField;
};

// The table of the key words, and the lookup (exact comparison); null
// for an unknown word.
const std::vector<SortKey>& SortKeys();
const SortKey* FindSortKey(const std::string& keyWord);

// DOS names of everything one sort touches, all in the family's directory.
struct SortFiles {
  std::string data, backup, numberList, sortLines, sortedLines, rebuilt;
};
SortFiles FilesFor(const SortKey& key, const common::MasterConfig& cfg);

// The state of one run.
struct SortRun {
  std::string keyWord;  // the command line's text, also the error prefix
  const SortKey* key = nullptr;
  common::MasterConfig cfg;
  // PARTS.LST, EQUIP.LST and VALVE.LST, open from the start whatever the
  // key word.
  std::array<plat::RecordFile, 3> startFiles;
  SortFiles files;
  plat::RecordFile data;
  long capacity = 0;       // records examined for the sort lines
  std::vector<bool> kept;  // [n]: record n (within the capacity) has a sort line
  long sortLines = 0;
  long newCount = 0;
  std::string countEntryBefore;  // the capacity entry's text before the finish
};

// The whole program for the words of its command line; the process exit
// status (0, or 1 after the error handler).
int RunSortProgram(const std::vector<std::string>& args);

// Start: MASTER.CFG, the files every run opens, the "SHELL to" line of
// USER.LOG.
void StartSort(SortRun& run);
// Run step 1: the "SORTING RECORDS" box.
void DrawSortingBox(const SortRun& run);
// Opens the file of the key word (created empty when missing) and takes
// it for the rewrite, waiting a few seconds for other programs that have
// it open to let go (FileInUse when they do not).
void OpenDataFile(SortRun& run);
// Removes the temporaries that stopped processes left beside the files
// the run replaces (the data file, backup, number list, sorted lines,
// MASTER.CFG).
void RemoveStrayTemporaries(const SortRun& run);
// Run step 3: the number list of the equipment and valve families.
void WriteNumberList(SortRun& run);
// Run step 4.1: SORT.000.
void WriteSortLines(SortRun& run);
// Run step 4.2: the SORT command.
void RunSortCommand(SortRun& run);
// Run steps 4.3 and 4.4: SORT.002 in the order of SORT.001.
void RebuildRecords(SortRun& run);
// Run step 5: the copies, then the count in MASTER.CFG, the work files
// removed.
void FinishSort(SortRun& run);
// The error handler: window, RUXERR.LOG line, one key.
void SortErrorHandler(const SortRun& run, int number);

// The file to sort is open in another program (another user's editor),
// or another program's sort has the work files, and stays so for longer
// than the sort waits: nothing is changed.
struct FileInUse : std::exception {
  const char* what() const noexcept override { return "file in use by another program"; }
};
// The exit status of a run refused so.
constexpr int kFileInUseStatus = 2;
// The refusal's window: what was not sorted and why, then one key.
void FileInUseMessage(const SortRun& run);
// Run step 6.
void EndSort(SortRun& run);

// Records of a family that a sort keeps.
bool IsKept(const Family& family, std::string_view record);
// Which records go where: those up to the capacity are sorted, those
// beyond it are carried after them in their order.
bool WithinCapacity(const SortRun& run, long recordNumber);

// The sort line of a record: the two items quoted, the record number,
// CR LF.  AppendSortLine adds it to `lines`.
std::string SortLine(const SortKey& key, std::string_view record, long recordNumber);
void AppendSortLine(std::string& lines, const SortKey& key, std::string_view record,
                    long recordNumber);
// The record number of a sort line, taken after its last comma; 0 when
// the line holds none.
long SortLineRecordNumber(std::string_view line);

// A file read from the front in large blocks: what has been read and not
// yet taken is available as one piece.
class BlockInput {
 public:
  BlockInput(const std::string& dosName, long long startOffset = 0);  // error 53 when missing
  ~BlockInput();
  BlockInput(const BlockInput&) = delete;
  BlockInput& operator=(const BlockInput&) = delete;
  std::string_view available() const {
    return std::string_view(data_).substr(begin_, end_ - begin_);
  }
  void take(size_t bytes) { begin_ += bytes; }
  // Reads one more block after what is available; false at the end.
  bool fill();

 private:
  int fd_ = -1;
  std::string path_;
  std::string data_;
  size_t begin_ = 0, end_ = 0;
};

// Sequential reading of a record file, for the passes over the whole
// file.  A short last record (a file cut off) is padded with blanks, as
// every field of a record is.
class RecordScanner {
 public:
  RecordScanner(const std::string& dosName, int recordLength, long firstRecord = 1);
  // The next record, valid until the next call; false at the end of the
  // file.
  bool next(std::string_view& record);
  long number() const { return number_; }  // of the record last read

 private:
  BlockInput in_;
  size_t length_;
  std::string shortRecord_;
  long number_;
};

// Reads runs of neighbouring records of a record file in one go.
class RecordReader {
 public:
  RecordReader(const std::string& dosName, int recordLength);
  ~RecordReader();
  RecordReader(const RecordReader&) = delete;
  RecordReader& operator=(const RecordReader&) = delete;
  // Records first .. first + count - 1 into `bytes`; what lies past the
  // end of the file (a short last record) reads as blanks.
  void read(long first, long count, std::string& bytes);

 private:
  int fd_ = -1;
  int length_;
  std::string path_;
};

// Buffered output to an open descriptor; errors are run-time errors.
class BufferedOutput {
 public:
  BufferedOutput(int fd, std::string hostPath) : fd_(fd), path_(std::move(hostPath)) {}
  void write(std::string_view bytes);
  void flush();

 private:
  int fd_;
  std::string path_;
  std::string buffer_;
};

// A work file written from the start (an old one is truncated).
class WorkFileWriter {
 public:
  explicit WorkFileWriter(const std::string& dosName);
  ~WorkFileWriter();
  WorkFileWriter(const WorkFileWriter&) = delete;
  WorkFileWriter& operator=(const WorkFileWriter&) = delete;
  void write(std::string_view bytes) { out_.write(bytes); }
  void close();

 private:
  std::string path_;
  int fd_;
  BufferedOutput out_;
};

// Replaces a file as a whole with what `produce` writes: it is written
// beside the target and renamed over it only when complete.
void ReplaceFileWith(const std::string& dosName,
                     const std::function<void(BufferedOutput&)>& produce);

// Reads a text file line by line (CR LF or LF; a Ctrl-Z ends the text).
class LineReader {
 public:
  explicit LineReader(const std::string& dosName) : in_(dosName) {}  // error 53 when missing
  bool next(std::string& line);

 private:
  BlockInput in_;
  bool atMark_ = false;
};

// Size in bytes of a file, -1 when it is missing or not a plain file.
long long FileSize(const std::string& dosName);

}  // namespace ruxsort
