// The maintenance history log of one owner (a valve, or a piece of
// equipment): a record file of 162-byte entries named after the owner's
// number, and the seven operations on it (add, edit, delete by date,
// view, print, search, sort).  The owning program fills a HistoryLog with
// its files, colours and session state and runs a mode.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/config.h"
#include "common/layouts.h"
#include "common/record_lock.h"
#include "platform/console.h"
#include "platform/recordfile.h"

namespace common {

// Fields of a history entry.  The entry screen and the printout label
// fields 6 to 9 differently; the names follow the entry screen.
enum HistoryField : int {
  kHistoryStatus = 1,
  kHistoryOwner,
  kHistoryTask,
  kHistoryDate,
  kHistoryCost,
  kHistoryHours,
  kHistoryCompletedBy,
  kHistoryPriority,
  kHistoryExtra,  // printed, never entered
};
constexpr int kFirstHistoryFormField = kHistoryTask;
constexpr int kLastHistoryFormField = kHistoryPriority;
// Fields a rewrite carries over; field 9 and bytes 153 to 162 start blank.
constexpr int kLastCopiedHistoryField = kHistoryPriority;

// Entry numbers are the original's integers: a file with more entries
// than this cannot be worked on without losing the rest.
constexpr long kMaxHistoryEntries = 32767;

enum HistoryMode : int {
  kHistoryAdd = 1,
  kHistoryEdit,
  kHistoryDeleteByDate,
  kHistoryView,
  kHistoryPrint,
  kHistorySearch,
  kHistorySort,
};

// The entry screen of a kind of history: the labels of fields 3 to 8,
// the editor modes of add and edit, and what field 2 of an added entry
// holds.  The valve history labels its fields as the valve program does;
// the equipment history as the task program's posting fills them (meter
// reading, man-hours, completed by).
struct HistoryEntryForm {
  const char* labels[6];
  int addModes[6];
  int editModes[6];
  bool ownerWithDescription;  // "number, description", else the number alone
};
extern const HistoryEntryForm kValveHistoryForm;
extern const HistoryEntryForm kEquipmentHistoryForm;

// What a history operation works on, handed in by the owning program.
struct HistoryLog {
  const MasterConfig* cfg = nullptr;  // plant name, password, Backups
  std::string directory;              // data directory prefix, as stored
  std::string number;                 // owner number, as stored
  std::string description;            // owner's description line 1
  std::string printTitle;             // "VALVE HISTORY FOR #"
  std::string errorPrefix;            // RUXERR.LOG prefix of the program
  int windowText = 0;
  int prompt = 0;
  int level = 4;
  plat::RecordFile* file = nullptr;        // the history channel, left open
  plat::ScreenImage* formImage = nullptr;  // the form as last drawn
  long* step = nullptr;                    // the session's paging step
  std::string* pattern = nullptr;          // search pattern shared with the owner's search
  const HistoryEntryForm* form = &kValveHistoryForm;
};

// A rewrite of the whole history (the sort, the delete by date) needs the
// file alone: another program shows it, or is adding to it.
inline const char* kHistorySortInUseText = "IN USE BY ANOTHER USER - NOT SORTED";
inline const char* kHistoryDeleteInUseText = "IN USE BY ANOTHER USER - NOT DELETED";

// Runs one mode under the history error trap: a run-time error shows the
// error window, logs the program's error line, waits for a key and
// returns.  F10 passes through to the program.  The history file is closed
// afterwards, so no other user's sort of it is kept out by a history
// this program no longer shows.
void RunHistoryMode(HistoryLog& h, int mode);

// The operations (each expects the trap around it).
void AddHistoryEntry(HistoryLog& h);
void BrowseHistory(HistoryLog& h, bool edit);
void DeleteHistoryByDate(HistoryLog& h);
void PrintHistory(HistoryLog& h);
void SearchHistory(HistoryLog& h);
void SortHistory(HistoryLog& h);

// The entry shown by edit and view; in edit mode its edit lock is held.
struct HistoryCursor {
  long current = 1;
  Record entry{kValveHistoryLayout};
  HeldRecord held;
};
// One step back (by the session step), passing over "T" entries only.
void HistoryPrevious(HistoryLog& h, HistoryCursor& c);
// The next live entry after the current one; at the end the current one
// is read again.
void HistoryNext(HistoryLog& h, HistoryCursor& c);

// Files.
// The history file: directory, number without trailing blanks, ".HST".
// A number with a drive or directory separator in it names no file of the
// directory: run-time error 64.
std::string HistoryFileName(const std::string& directory, const std::string& number);
std::string HistoryFileName(const HistoryLog& h);
// A work or backup file of a rewrite: the number without leading and
// trailing blanks and the extension (".000", ".BAK").
std::string HistoryWorkName(const HistoryLog& h, const std::string& extension);
// Closes the channel and opens the history file (created when missing).
// A file with more entries than can be addressed is refused: the message
// is shown and false returned, the file left as it is.
bool OpenHistory(HistoryLog& h);
// Entries live for the screens: status "F", "S" or "U" as stored.
bool IsLiveEntry(const Record& entry);
// Live for the printout: the status upper-cased.
bool IsPrintedEntry(const Record& entry);
// Every entry of the open history file in one read; a short last entry
// is padded with zero bytes.
std::vector<Record> ReadAllEntries(HistoryLog& h);
// An entry as a rewrite writes it: fields 1 to 8 of `from`, the rest blank.
Record CopiedEntry(const Record& from);
// A slot a rewrite leaves empty: status "T", blanks.
Record FreeEntry();

// Test support: when the setting RUX_TEST_HISTORY_KILL_STEP is a number k,
// the program kills itself at the k-th step of a rewrite, so tests can
// cut a rewrite off at every point.  Unset, it does nothing.
class RewriteSteps {
 public:
  RewriteSteps();
  void step();

 private:
  long killAt_ = 0;
  long done_ = 0;
};

// Runs `rewrite` with the open history file held alone, under the
// installation's update lock (taken first, as a posting takes it before it
// opens the history file).  While another program has the file open, or
// keeps the update lock, nothing is done: the file is closed and the user
// told with `inUseText` or "FILES BUSY WITH ANOTHER USER - NOT SAVED".
bool RewriteAlone(HistoryLog& h, const std::string& inUseText,
                  const std::function<void()>& rewrite);

// Replaces the history file with `entries` (closing the channel): the
// work file is written afresh, the history file copied to its backup when
// entry 25 is "1", the work file copied over the history file, and the
// work file removed.  Each step replaces whole files, so at any moment the
// history file is the old one or the new one.  The channel stays open (and
// held, under RewriteAlone) until the new file is in place, so no other
// program opens the old one in between.
void RewriteHistory(HistoryLog& h, const std::vector<Record>& entries, RewriteSteps& steps);

// Keys.
// Delete-by-date key: characters 7-10, 1-2 and 4-5 of the date, blanks
// ignored, read as a number (0 when blank).
double DeleteDateKey(const std::string& date);
// The key of a typed range end: year, month and day run together.
double RangeKey(const std::string& year, const std::string& month, const std::string& day);
// Sort key: the last two characters of the date without trailing blanks,
// then characters 1-2 and 4-5.
std::string SortDateKey(const std::string& date);
// A line of HISSORT.DAT (without its line end).
std::string HistorySortLine(const Record& entry, long entryNumber);
// The entry number after the last comma of a sorted line; 0 when none.
long HistorySortLineEntry(const std::string& line);

// The red message box of the history screens (beep, one key).
void HistoryMessage(const std::string& text);

// The entry form of add, edit, view and search: the window with the
// title and the six labels.
void DrawHistoryForm(const std::string& title, const HistoryEntryForm& form = kValveHistoryForm);
void ShowHistoryFields(const Record& entry);
// Title of edit, view and search: number and description, joined by ", ".
std::string HistoryFormTitle(const HistoryLog& h);
constexpr int HistoryFieldRow(int field) {
  return field + 7;
}
constexpr int kHistoryValueColumn = 28;
constexpr int kHistoryFormAttr = 79;
constexpr int kHistoryLabelAttr = 78;
constexpr int kHistoryEditAttr = 31;

}  // namespace common
