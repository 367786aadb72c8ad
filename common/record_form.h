// The record-form engine of the companion editors: a table of fields
// drives the form, the field cursor, the edits, the save question, the
// movement over free records, add, copy, delete, notes, search and sort.
// A program is such a table plus its own operations (menu items, extra
// screens, printouts); it keeps one RecordForm for the whole run.
//
// Every read of a record of the form's file goes through ReadFormRecord
// and every write through WriteFormRecord, so that record locks for
// several users can be taken in those two places.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/config.h"
#include "common/key_levels.h"
#include "common/layouts.h"
#include "common/record_lock.h"
#include "platform/console.h"
#include "platform/keys.h"
#include "platform/recordfile.h"
#include "ui/menubar.h"

namespace common {

// What a field edit checks or fills in beyond the editor's mode.
enum class FieldRule {
  Plain,
  UniqueNumber,  // no other live record holds the same number
  Date,          // Enter on a blank field gives today's mm-dd-yy
  Manufacturer,  // looked up in MANUFACT.LST
  Vendor,        // looked up in VENDOR.LST
  Status,        // one of the form's live status letters
};

// One field of the form: where its label and value stand and how it is
// edited.  The order of the table is the order of the field cursor and of
// the entries of Add.
struct FormField {
  int field;  // field number of the record layout
  int row;
  int labelColumn;
  const char* label;
  int valueColumn;
  int mode;  // EditField mode: 0 as typed, 2 upper case, 7 numbers
  FieldRule rule = FieldRule::Plain;
};

// The editor modes the form tables use.
constexpr int kAsTyped = 0, kUpper = 2, kDigits = 3, kNumbers = 7;

// One column of a two-column form: where its labels and its values start.
struct FormColumn {
  int label;
  int value;
};
inline FormField FieldIn(FormColumn column, int field, int row, const char* label, int mode,
                         FieldRule rule = FieldRule::Plain) {
  return {field, row, column.label, label, column.value, mode, rule};
}

// A search the SEARCH menu offers: the field it looks in and its box title.
struct FormSearch {
  int field;
  const char* boxTitle;
};

// The fixed description of one form.
struct FormSpec {
  const char* title;         // header title
  const char* shellName;     // USER.LOG: "  SHELL to <name> At ..."
  const Layout* layout;      // of the form's file
  int directoryEntry;        // MASTER.CFG entry of the file's directory
  const char* fileName;      // "PARTS.LST"
  int capacityEntry;         // MASTER.CFG entry of the capacity
  const char* liveStatuses;  // field-1 letters of a record in use
  char newStatus;            // status of an added record
  int numberField;           // the field that must be unique
  std::vector<FormField> fields;
  std::vector<int> copyEdits;   // fields typed anew by Copy after the number
  std::vector<int> copyBlanks;  // fields Copy leaves blank
  std::vector<FormSearch> searches;
  // The form window: row, column, height, width.
  int windowRow = 7, windowColumn = 2, windowHeight = 17, windowWidth = 78;
};

enum class FormRedraw { KeyLoop, ValuesOnly, Full };

// Levels of the gates.
constexpr int kViewLevel = 0;
constexpr int kPrintLevel = 1;
constexpr int kSortLevel = 2;
constexpr int kEditLevel = 3;
constexpr int kDeleteLevel = 4;

// Screen images: the form as last drawn, under a box, under a search.
enum FormImage : int { kFormImage = 0, kBoxImage = 1, kSearchImage = 2 };

struct FormAttributes {
  int windowText = 0, highlight = 0, edit = 0, prompt = 0;
};

struct RecordForm {
  explicit RecordForm(const FormSpec& s) : spec(&s), record(*s.layout) {}

  const FormSpec* spec;
  MasterConfig cfg;
  FormAttributes attrs;
  std::string errorPrefix;  // of the program's RUXERR.LOG lines
  int level = 4;
  bool shellLogged = false;  // the "SHELL to" line is written: an exit pairs it

  plat::RecordFile file;  // the form's own file, open for the whole run
  plat::RecordFile manufacturers, vendors;
  long manufacturerCapacity = 0, vendorCapacity = 0;
  plat::RecordFile notes;  // open when the form has notes (Ctrl-N)
  long capacity = 1;

  long current = 1;   // record shown
  Record record;      // its buffer, with the pending edits
  HeldRecord held;    // its edit lock against other users
  size_t cursor = 0;  // index into spec->fields
  long step = 1;
  bool changed = false;

  // Search state (Ctrl-L continues the last search).
  int searchType = 0;  // 1-based index into spec->searches; 0 none yet
  std::string searchPattern;

  std::array<plat::ScreenImage, 3> screens{};
  double idleStart = 0;

  // The program's part: the menu bar (F1), closing its own files at the
  // end, what it shows beside the values, and a veto over a field's new
  // text (false keeps the old value; the hook tells the user why).
  std::function<FormRedraw()> onMenu;
  std::function<void()> onClose;  // closes the program's own files
  std::function<void()> onValuesShown;
  std::function<bool(int field, std::string& work)> acceptEdit;
  // A key the program handles itself before the shared key table (a form
  // whose keys differ, as the valve form's Del); nullopt leaves the key
  // to the table.
  std::function<std::optional<FormRedraw>(const plat::KeyString& key)> onKey;
  // Runs inside the save after the record is written, with the record as
  // it was stored before (a changed number carried into other files); a
  // run-time error here is the save's failure.
  std::function<void(const Record& before)> afterSave;
};

// Opening: MASTER.CFG, attributes, the form's file and the company files,
// the level and the "SHELL to" line; the first live record becomes
// current.  A form file with a torn last record is refused (error 59).
void OpenRecordForm(RecordForm& f);
// The capacity entry read anew from MASTER.CFG (after a sort).
void ReloadFormCapacity(RecordForm& f);
// The capacity raised to the entry of MASTER.CFG when another program has
// raised it since (an add of another user past the capacity), so that its
// records are shown and counted; never lowered.
void CatchUpFormCapacity(RecordForm& f);
void ReopenFormFile(RecordForm& f);

// The read and write paths of the form's file.
void ReadFormRecord(RecordForm& f, long n);
void WriteFormRecord(RecordForm& f, long n, const Record& r);
// Whether another user holds the record shown, told on the screen (view
// only); a record let go since is read afresh and shown.
bool FormRecordInUse(RecordForm& f);
// Whether record n may be written now; if not, the lock is given back, the
// user is told why and the record shown is read afresh, its edits dropped.
// `update` is held from the check until the record is written; when
// another program kept it (FilesBusy), the user is told and the form is
// left as it is.
bool FormMayWrite(RecordForm& f, long n, SaveLock& update);
// Takes the update lock of one write into `update`.  A lock file that
// cannot be opened (a directory, no write permission) is told as a failed
// save and false returned; the form is left as it is.
bool TakeSaveLock(RecordForm& f, SaveLock& update);
// Record n as the file holds it, the form's buffer left alone.
void ReadStoredRecord(RecordForm& f, long n, Record& r);
bool IsLiveRecord(const RecordForm& f, const Record& r);
// Lowest live record up to the capacity; 0 when there is none.
long FirstLiveRecord(RecordForm& f);
// A live record up to the capacity, other than slot `except` (the one
// being edited), whose number, trimmed and in upper case, equals the
// typed one likewise.
bool NumberTaken(RecordForm& f, const std::string& typed, long except);

// Drawing.
void DrawForm(RecordForm& f, const char* windowTitle);
void ShowFormValues(RecordForm& f);
void ShowFormField(RecordForm& f, const FormField& field, int attr);
const FormField* CursorField(const RecordForm& f);
// The red message box, one key, the screen put back.
void FormMessage(RecordForm& f, const std::string& text);
// A question box read with one key: with `defaultYes` any key but "N"
// means yes, else only "Y" does.
bool FormQuestion(RecordForm& f, const std::string& question, bool defaultYes);

// The key loop of the form until the program ends.
[[noreturn]] void RunFormLoop(RecordForm& f);
// One key of the form's key table (tests and the loop).
FormRedraw HandleFormKey(RecordForm& f, const plat::KeyString& key);
// The keys of the shared table with their levels (a program's own keys
// come first through onKey).
KeyLevels RecordFormKeyLevels();

// Field edits.  `first` is a typed character that starts the edit with
// the field blanked (0: Enter, the edit starts from the stored text).
void EditCursorField(RecordForm& f, int first = 0);
void BlankCursorField(RecordForm& f);
// The edit of one field into `work` at its place, with its rule.
// Returns the editor's exit key.
int EditFieldText(RecordForm& f, const FormField& field, std::string& work, long numberSlot);

// The save question and the save.  Declined shows the stored record
// again; Failed (told on the screen and in RUXERR.LOG) leaves the record
// changed, to be saved again.
enum class FormSaveOutcome { NothingToSave, Declined, Saved, Failed };
FormSaveOutcome FormSaveCheck(RecordForm& f);
// A record that could not be written: the RUXERR.LOG line and the
// "RECORD NOT SAVED" box.
void ReportSaveFailure(RecordForm& f, int errorNumber);

// Movement over the live records.
void FormMoveForward(RecordForm& f);
void FormMoveBack(RecordForm& f);

// The record operations.  `preset` fields are filled in by the caller
// (`record`) and not typed.
void AddFormRecord(RecordForm& f, const char* title = "Add Record to Database",
                   const Record* preset = nullptr, const std::vector<int>& presetFields = {});
void CopyFormRecord(RecordForm& f);
void DeleteFormRecord(RecordForm& f);
void FormNotes(RecordForm& f);
// The free record for Add and Copy (may raise the capacity entry); one
// that another user's add holds is passed over.
long FindFreeFormRecord(RecordForm& f);
// The free record n held while a new record's entries are typed, so that
// another user's add at the same moment takes another one.
void HoldFreeFormRecord(RecordForm& f, long n);

// Search `type` (1-based); `again` continues after the current record.
void FormSearchRecords(RecordForm& f, int type, bool again);
// SORT: save check, file closed, "RUXSORT <keyWord>", file reopened, the
// first live record shown.
void SortFormFile(RecordForm& f, const std::string& keyWord);
// Quick help of the form's keys.
void FormQuickHelp(RecordForm& f);

// The menu dispatch shared by the companion editors: the chosen title and
// item run the row of the table with the same numbers, after its level
// gate (refused: nothing happens but the redraw of the row).
struct FormChoice {
  int title, item;
  int level;
  std::function<void()> act;
};
FormRedraw RunFormMenu(RecordForm& f, const ui::MenuTable& menu,
                       const std::vector<FormChoice>& choices);

// The rows every companion form's menu shares: TOOLS 1 to 5 (add, save,
// delete, notes, copy), SEARCH items 1 to `searches` and the search again
// after them, HELP (INDEX, quick help) and FILES (quit, Drop To DOS) on
// the two titles from `helpTitle`.
std::vector<FormChoice> FormStandardChoices(RecordForm& f, int searchTitle, int searches,
                                            int helpTitle);
// A printout from the menu: the record is saved (or not) first.
std::function<void()> FormPrintChoice(RecordForm& f, std::function<void()> listing);

// The exit: save check, "EXIT From" line, screen cleared, files closed;
// then ProgramEnded is thrown.
struct ProgramEnded {
  int status = 0;
};
[[noreturn]] void CloseRecordForm(RecordForm& f, int status = 0);

// A whole companion program around its form: the F10 trap, `startUp`
// (which opens the form), the key loop, and the error handler (window,
// RUXERR.LOG line with `errorPrefix`, one key, the exit).  Returns the
// process exit status.
int RunFormProgram(RecordForm& f, const std::string& errorPrefix,
                   const std::function<void()>& startUp);

}  // namespace common
