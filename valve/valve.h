// The valve program's state and the screens it is made of.  Every screen
// takes the program state it works on; nothing is kept elsewhere.
#pragma once

#include <array>
#include <exception>
#include <string>

#include "common/config.h"
#include "common/key_levels.h"
#include "common/layouts.h"
#include "common/record_lock.h"
#include "platform/console.h"
#include "platform/recordfile.h"
#include "ui/menubar.h"

namespace valve {

// Field numbers of a VALVE.LST record.
enum ValveField : int {
  kValveStatus = 1,
  kValveNumber,
  kValveDesc1,
  kValveDesc2,
  kValveManufacturer,
  kValveVendor,
  kValveModel,
  kValveSerial,
  kValveType,
  kValveSize,
  kValveLocation,
  kValveMaterial,
  kValvePurchaseDate,
  kValveInService,
};
constexpr int kFirstFormField = kValveNumber;
constexpr int kLastFormField = kValveInService;
constexpr int kLabelColumn = 6;
constexpr int kValueColumn = 29;
// The row of a form field.
constexpr int FieldRow(int field) {
  return field + 6;
}
constexpr int kClockRow = 2;
constexpr int kClockColumn = 72;

inline const char* kValveFileName = "VALVE.LST";
inline const char* kNumberListName = "VALVE.HST";
inline const char* kFormTitle = "Valve Listings";

// Screen images: 1 the form with its values, 2 under a question box or a
// shell, 4 under the search boxes.
enum ScreenImageNumber : int { kFormImage = 1, kBoxImage = 2, kSearchImage = 4 };

struct ValveState {
  common::MasterConfig cfg;
  common::ValveAttributes attrs;
  int level = 4;
  // Capacities taken at start (the valve capacity follows entry 23 when an
  // add raises it).
  long manufacturerCapacity = 50;
  long vendorCapacity = 50;
  long scheduledTaskCapacity = 50;
  long unscheduledTaskCapacity = 50;
  long valveCapacity = 50;

  // Open for the whole run.
  plat::RecordFile manufacturers, vendors, scheduledTasks, unscheduledTasks, notes, valves;
  // The history file of the last history operation, open until the next
  // one or the end of the program.
  plat::RecordFile history;

  long current = 1;  // record of VALVE.LST shown on the form
  common::Record record{common::kValveLayout};
  common::HeldRecord held;  // its edit lock against other users
  int field = kFirstFormField;
  long step = 1;

  // Pending changes of the current record.
  bool changed = false;
  bool numberChanged = false;
  std::string oldNumber;

  // Search state (search again with Ctrl-L).
  int searchType = 0;
  std::string searchPattern;
  bool findAgain = false;

  std::array<plat::ScreenImage, 5> screens{};
  double idleStart = 0;
  ui::MenuTable menu;
};

// What the form does after a key or a menu choice.
enum class Redraw { KeyLoop, ValuesOnly, Full };

// Thrown when ValveExit has finished; main() returns on it.
struct ProgramEnded : std::exception {
  int status = 0;
  explicit ProgramEnded(int s = 0) : status(s) {}
  const char* what() const noexcept override { return "program ended"; }
};

// The whole program, from the start-up to ValveExit.  Returns the process
// exit status.  Catches F10, run-time errors and ProgramEnded.
int RunValve();

// Start-up (valve_startup.cpp): configuration, files, level, the log line,
// VALVE.HST and the first live record.
void StartUp(ValveState& s);
void OpenValveFile(ValveState& s);
// Entry 23 read anew from MASTER.CFG (after a sort has rewritten it).
void ReloadValveCapacity(ValveState& s);
// VALVE.HST afresh: field 2 upper-cased of every live record.
void RewriteNumberList(ValveState& s);
// Appends one number, upper-cased, to VALVE.HST.
void AppendNumberList(ValveState& s, const std::string& number);

// The record file (valve_records.cpp).
void ReadValve(ValveState& s, long n);
void WriteValve(ValveState& s, long n);
bool IsLive(const common::Record& r);
// The lowest live record number, 0 when there is none.
long FirstLiveRecord(ValveState& s);
// The history file of a valve number: the valve data directory, the number
// without trailing blanks, ".HST".
std::string HistoryFileName(const ValveState& s, const std::string& number);

// The form (valve_form.cpp).
void DrawValveForm(ValveState& s);
void ShowValveFields(ValveState& s);
void ShowValveField(ValveState& s, int field, int attr);
// The thirteen labels at rows 8 to 20.
void PrintValveLabels(const ValveState& s);
const char* ValveFieldLabel(int field);

// The main loop and its key table (valve_main_loop.cpp).
[[noreturn]] void MainLoop(ValveState& s);
Redraw HandleFormKey(ValveState& s, const plat::KeyString& key);
// The keys of the form's tables with their levels.
common::KeyLevels ValveKeyLevels();

// Navigation (valve_navigation.cpp).
// Both start with the save check and stay on the record when its save
// failed.
void MoveForward(ValveState& s);
void MoveBack(ValveState& s);
// Home and End: MoveBack starting from record `from`, set only once the
// save check has written the current record to its own slot.
void MoveBackFrom(ValveState& s, long from);
// The capacity raised to the entry of MASTER.CFG when another user's add
// has raised it since this program read it; never lowered.
void CatchUpCapacity(ValveState& s);

// The menu (valve_menu.cpp).
ui::MenuTable ValveMenuTable();
Redraw RunValveMenu(ValveState& s);
// SORT item k: "RUXSORT VALVE<k>" with VALVE.LST closed.
void SortValves(ValveState& s, int key);
// FILES / Drop To DOS.
void DropToDos(ValveState& s);

// Quick help (valve_quick_help.cpp).
void QuickHelp(ValveState& s);

// Exit and error handler (valve_exit.cpp).
[[noreturn]] void ValveExit(ValveState& s);
[[noreturn]] void ValveErrorHandler(ValveState& s, int number);
// The steps of ValveExit without screens or key reads, for a hang-up or
// SIGTERM: the pending changes are not asked about and stay unsaved, the
// exit line is written and the files are closed.
void EndOnRequest(ValveState& s);

// The record editor.
// Field edit with Enter (valve_field_edit.cpp).
void EditValveField(ValveState& s);
// Duplicate-number scan: a live record whose number, trailing blanks
// removed and upper-cased, equals the typed number without trailing blanks.
// The slot `bufferSlot` (0 for none) counts with the record buffer's
// contents rather than its stored ones.
bool NumberExists(ValveState& s, const std::string& typed, long bufferSlot);
// The field editor's mode of a form field, at the form or during Add.
int FieldMode(int field, bool adding);
bool IsDateField(int field);
// Fields 5 and 6: the look-up, or "NO NUMBER MATCH IN DATABASE".
void LookUpCompanyField(ValveState& s, int field, std::string& work);
// The date rule: Enter gives today's mm-dd-yy, Esc and Ctrl-C keep the text.
void ApplyDateRule(std::string& text, int exitKey);
// The red message box of the editor ("NUMBER ALREADY EXISTS").
void MessageBox(ValveState& s, const std::string& text, int col);
// Another user's hold on the current record, or change of it, told in
// the message box.  TellIfOthersHave: true (and told) when another
// program holds the record, which may then only be viewed.
void TellRecordRefused(ValveState& s, const std::string& text);
bool TellIfOthersHave(ValveState& s);
// "NUMBER ALREADY EXISTS" in the message box.
void ShowDuplicateNumber(ValveState& s);
// A working copy of a field before anything is typed: all blanks.
std::string BlankField(int field);

// The save check and the number carry-over (valve_save_check.cpp).
void ValveSaveCheck(ValveState& s);
enum class SaveOutcome { NothingToSave, Declined, Saved, Failed };
// The save check, telling what came of it.
SaveOutcome RunSaveCheck(ValveState& s);

// A changed valve number carried over (valve_number_carry.cpp): the
// record saved into its slot, the task records and the history file.
struct NumberChange {
  long slot = 0;
  std::string record;  // the valve record as saved, all 309 bytes
  std::string oldNumber, newNumber;
};
// The journal in the valve data directory that names a change under way.
inline const char* kNumberChangeJournal = "VALVENUM.JRN";
// Run-time error 58 when the new number's history name is taken by
// another file while the old one exists.
void CheckHistoryName(const ValveState& s, const NumberChange& change);
// All or nothing: on a run-time error every step taken is put back and
// the error is thrown on.
void CarryNumberOver(ValveState& s, const NumberChange& change);
// At start-up: finishes a change that a killed run left half done, taking
// the update lock first (a journal of another program's carry under way
// is not touched).
void FinishNumberChange(ValveState& s);

// Add, Copy, Delete, Notes (valve_add.cpp, valve_copy.cpp, valve_delete.cpp,
// valve_notes.cpp).
void AddValve(ValveState& s);
void CopyValve(ValveState& s);
void DeleteValve(ValveState& s);
void ValveNotes(ValveState& s);
// The free slot for add and copy (may raise entry 23 and rewrite MASTER.CFG).
long FindFreeValveSlot(ValveState& s);
// The header, the clock and the entry window of Add and Copy with the labels.
void DrawEntryWindow(ValveState& s, const char* title);

}  // namespace valve
