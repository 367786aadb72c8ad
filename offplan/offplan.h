// The unscheduled-task program: its state and the screens it is made of.
// Every screen and operation takes the program state it works on; nothing
// is kept elsewhere.
#pragma once

#include <array>
#include <exception>
#include <optional>
#include <string>

#include "common/config.h"
#include "common/item_lookup.h"
#include "common/key_levels.h"
#include "common/layouts.h"
#include "common/record_lock.h"
#include "common/task_fields.h"
#include "platform/console.h"
#include "platform/keys.h"
#include "platform/recordfile.h"
#include "ui/menubar.h"

namespace offplan {

// What differs between the equipment side ("1") and the valve side ("2").
struct ModeTable {
  const char* argument;                 // "1" or "2"
  const char* extension;                // of the task, scheduled-task and notes files
  const char* screenTitle;              // header of the task form
  const char* labelWord;                // "Equipment" or "Valve"
  const char* numberLabel;              // form label of line 2
  const char* lookupFile;               // EQUIP.LST or VALVE.LST
  int lookupDirectory;                  // MASTER.CFG entry of its directory
  int lookupCapacity;                   // MASTER.CFG entry of its capacity
  bool valve;                           // the valve side
  std::array<const char*, 3> sortKeys;  // RUXSORT key words of SORT 1..3
  const char* fullReportKey;            // PRINT 1
  const char* recordReportKey;          // PRINT 2, followed by the record number
};

// The mode of a command-line argument, compared as a whole text; nullptr
// for anything but "1" and "2".
const ModeTable* ModeFor(const std::string& argument);

// Field numbers of a task record (UnscheduledTaskRecord).
using common::TaskField;
using enum common::TaskField;
using common::kPartLines;
inline const char* kUnusedPartLine = "** Not Used **";

// Form lines 2..11 (line n on screen row n + 7); 7 is never under the cursor.
constexpr int kFirstFormLine = 2;
constexpr int kNumberLine = 2;
constexpr int kDateLine = 6;
constexpr int kMeterLine = 7;
constexpr int kTimesLine = 8;
constexpr int kPriorityLine = 9;
constexpr int kLastDoneByLine = 11;
constexpr int kLastFormLine = 11;

// The record files the program keeps open while it runs, in the order they
// are opened.
struct TaskFiles {
  plat::RecordFile manufact;   // MANUFACT.LST, opened only
  plat::RecordFile vendor;     // VENDOR.LST, opened only
  plat::RecordFile parts;      // PARTS.LST
  plat::RecordFile equipment;  // EQUIP.LST
  plat::RecordFile scheduled;  // TASKS.LST / TASKS.VLV
  plat::RecordFile tasks;      // OFFPLAN.LST / OFFPLAN.VLV, the task file
  plat::RecordFile work;       // USWORK.LST
  plat::RecordFile valves;     // VALVE.LST
  plat::RecordFile labour;     // LABOR.LST (current directory)
  plat::RecordFile notes;      // NOTES.LST / NOTES.VLV
};

// The two whole-screen images: the form as last drawn, and the one used by
// question boxes and the shell.
constexpr int kFirstImage = 0;
constexpr int kSecondImage = 1;

struct OffplanState {
  common::MasterConfig cfg;
  common::TaskAttributes attrs;
  const ModeTable* mode = nullptr;
  int level = 4;

  TaskFiles files;
  long current = 1;  // task record on the form
  common::Record record{common::kUnscheduledTaskLayout};
  common::HeldRecord held;       // its edit lock against other users
  bool lastReadPastEnd = false;  // the last task read passed the end of the file

  int field = kFirstFormLine;  // form line under the cursor
  bool changed = false;
  bool adding = false;            // Add a Record is entering a new record
  std::string priorityName = "";  // shown after " - " on the priority line

  // Search (task search of the work-order side).
  int searchType = 1;
  bool continueSearch = false;
  std::string searchPattern;

  // WORK.CFG lines 1..5 ([0] unused) and the next work-order number.
  std::array<std::string, 6> workCounter{};
  std::string workOrderNumber;

  std::array<plat::ScreenImage, 2> screens{};
  double idleStart = 0;  // when the form (or parts screen) was last drawn
  ui::MenuTable menu;    // rebuilt on every full redraw
  int exitStatus = 0;    // 1 once a run-time error has ended the session
};

// Thrown when the exit sequence has finished; RunOffplan returns on it.
struct ProgramEnded : std::exception {
  int status = 0;
  explicit ProgramEnded(int st = 0) : status(st) {}
  const char* what() const noexcept override { return "program ended"; }
};

// Where the main loop goes on after a key or a menu choice.
enum class Next { FullRedraw, FormRedraw, Stay };

// The whole program for one mode: start-up, main loop, exit.  Catches F10,
// run-time errors and ProgramEnded; returns the process exit status.
int RunOffplan(const ModeTable& mode);

// Start-up and exit (startup.cpp, exit_sequence.cpp).
void StartUp(OffplanState& s, const ModeTable& mode);
[[noreturn]] void ExitSequence(OffplanState& s);
// The exit's last steps without screens, questions or key reads: the
// files closed and the EXIT line of USER.LOG.  An unsaved change is not
// written.
void EndQuietly(OffplanState& s);
// The error handler with the program's prefix, then a key.
void HandleRuntimeError(OffplanState& s, int number);

// WORK.CFG (work_counter.cpp): the five lines read and written back.
void ReadWorkCounter(OffplanState& s);
void WriteWorkCounter(const OffplanState& s);

// The record files (task_files.cpp).
void OpenTaskFiles(OffplanState& s);
void ReopenTaskFile(OffplanState& s);
void CloseTaskFiles(OffplanState& s);
std::string TaskFileName(const OffplanState& s);   // with its directory
std::string NotesFileName(const OffplanState& s);  // with its directory
long TaskCapacity(const OffplanState& s);          // entry 21
void ReadTaskRecord(OffplanState& s, long n);      // into s.record, s.current unchanged
void WriteTaskRecord(OffplanState& s, long n);
// Another user holds the task shown: told, view only.  One let go since is
// read afresh.
bool TaskRecordInUse(OffplanState& s);
// The installation's update lock of one write, given back before a
// refusal is told, so that no other program's save waits on it while the
// user reads why.
using TaskSaveLock = std::optional<plat::UpdateLock>;
// Whether another program kept the update lock for the whole wait.
inline bool TaskFilesBusy(const TaskSaveLock& update) {
  return update && !update->held();
}
// Whether task record n may be written now; if not, the lock is given
// back, the user is told why and the task shown is read afresh, its
// changes dropped; when the files were busy (TaskFilesBusy) the user is
// told and the form left as it is.
bool MayWriteTask(OffplanState& s, long n, TaskSaveLock& update);
// The task capacity raised to the entry of MASTER.CFG when another user's
// add has raised it since this program read it; never lowered.
void CatchUpTaskCapacity(OffplanState& s);
// The same with a lock the caller holds throughout (told while held).
bool MayWriteTask(OffplanState& s, long n, const plat::UpdateLock& update);
bool TaskInUse(const OffplanState& s);

// Record navigation (navigation.cpp); each runs SavePrompt first.
void ForwardRecords(OffplanState& s, long step);
void BackRecords(OffplanState& s, long step);
void FirstRecord(OffplanState& s);
void LastRecord(OffplanState& s);
// Without the save question: the first record in use, else record 1.
void ShowFirstRecordInUse(OffplanState& s);

// The task form (task_form.cpp).
void FullRedraw(OffplanState& s);  // menu table, header, form window
void FormRedraw(OffplanState& s);  // labels and values, idle time, first image
void DrawFormValues(OffplanState& s);
void ShowFormLine(OffplanState& s, int line, int attr);
int FormRow(int line);
const char* PriorityName(const std::string& priority);  // nullptr when none
std::string NumberAndDescription(const common::Record& task);
int NextFormLine(int line);
int PreviousFormLine(int line);

// The main loop and its key table (main_loop.cpp, form_keys.cpp).
void MainLoop(OffplanState& s);
Next HandleFormKey(OffplanState& s, const plat::KeyString& key);
// The keys of the form's table with their levels.
common::KeyLevels FormKeyLevels();

// The menu (task_menu.cpp).
ui::MenuTable TaskMenuTable(const OffplanState& s);
Next RunTaskMenu(OffplanState& s);

// The task editor (edit_task_line.cpp, save_prompt.cpp, add_task.cpp,
// delete_task.cpp, copy_task.cpp, task_notes.cpp, look_up.cpp).
// `typed` is the character that started the edit; 0 in Add.
void EditTaskLine(OffplanState& s, int line, unsigned char typed);
void SavePrompt(OffplanState& s);
void AddTaskRecord(OffplanState& s);
void DeleteTaskRecord(OffplanState& s);
void CopyTaskRecord(OffplanState& s);
void EditTaskNotes(OffplanState& s);
using FoundItem = common::FoundItem;  // meter reading blank in valve mode
std::optional<FoundItem> LookUpNumber(OffplanState& s, const std::string& text);
// A part line of a found part: its number without trailing blanks, ", "
// and its description.  `trimLeading` compares without leading blanks too
// (the parts screen); Add compares without trailing blanks only.
std::optional<std::string> LookUpPart(OffplanState& s, const std::string& text,
                                      bool trimLeading = true);
// The "Number Not Found" style message box at row 18; waits for a key.
void NotFoundBox(OffplanState& s, const std::string& text);

// The parts and tools screen (parts_screen.cpp).
void ShowPartsScreen(OffplanState& s);
// Its frame (header, window with `title`, the item, headings, rule) and
// its nine lines; Add a Record walks the same lines.
void DrawPartsFrame(OffplanState& s, const char* title);
void DrawPartLines(OffplanState& s);

// Sort, print, help and shell (sort_tasks.cpp, listing.cpp, short_help.cpp,
// drop_to_dos.cpp).
void SortTaskFile(OffplanState& s, int key);
void RunListing(OffplanState& s, int item);
void RunHelpProgram(OffplanState& s);
void ShortHelp(OffplanState& s);
void DropToDos(OffplanState& s);

}  // namespace offplan
