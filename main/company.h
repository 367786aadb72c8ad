// The manufacturer and vendor listings: the record file, its editor, its
// sort and its printouts.  One editor state is passed to every piece.
#pragma once

#include <optional>
#include <string>

#include "common/layouts.h"
#include "common/listing_page.h"
#include "common/record_lock.h"
#include "main/rux.h"
#include "platform/keys.h"
#include "platform/recordfile.h"

namespace rux {

// Field numbers of a company record.
enum CompanyField : int {
  kStatusField = 1,
  kCompanyId,
  kCompanyName,
  kCompanyAddress,
  kCompanyCity,
  kCompanyState,
  kCompanyZip,
  kCompanyPhone,
  kContactPerson,
  kContactExtension,
  kCompanyFax,
  kFaxExtension,
};
constexpr int kFirstFormField = kCompanyId;
constexpr int kLastFormField = kFaxExtension;
constexpr int kCompanyRecordLength = 200;

// What tells the two lists apart.
struct CompanyList {
  const char* selector;     // "1" or "2"
  const char* screenTitle;  // header of the editor
  const char* listName;     // used in printouts
  const char* fileName;     // without extension: file, backup copy, error prefix
  int directoryEntry;       // MASTER.CFG entry of the directory
  int capacityEntry;        // MASTER.CFG entry of the capacity
};

// The list of a selector; anything but "2" is the manufacturers.
const CompanyList& CompanyListFor(const std::string& selector);
const CompanyList& OtherCompanyList(const CompanyList& list);

struct CompanyEditorState {
  explicit CompanyEditorState(RuxState& s) : rux(s) {}
  RuxState& rux;
  const CompanyList* list = nullptr;
  std::string directory;  // of the list file, taken when it is opened
  long capacity = 0;      // highest record number the editor uses
  long current = 1;       // record shown on the form
  int field = kCompanyId;
  bool changed = false;
  plat::RecordFile file;
  common::Record record{common::kCompanyLayout};
  common::HeldRecord held;  // the edit lock of the record shown
  bool lastReadPastEnd = false;
  double idleStart = 0;
};

// What the editor does after a key or a menu choice.
enum class EditorStep { Stay, Redraw, Leave, SwitchList, ExitProgram };

// The record file (company_file.cpp).
std::string CompanyDirectory(const CompanyEditorState& e);
std::string CompanyFilePath(const CompanyEditorState& e);
// Takes the directory of the editor's list, closes the file if open and
// opens the list's file (created empty when missing).
void OpenCompanyFile(CompanyEditorState& e);
void ReadCompanyRecord(CompanyEditorState& e, long n);
// Writes the buffer as record n.
void WriteCompanyRecord(CompanyEditorState& e, long n);
// Status "F", then written; a record in use beyond the capacity raises it.
// Not written when another user holds record n or has changed it since it
// was shown: the user is told, and the record shown is read afresh.  Not
// written either while another program keeps the installation's update
// lock: the user is told and the buffer stays, changed, still to be
// saved.  True when written.
bool WriteUsedCompanyRecord(CompanyEditorState& e, long n);
// A message in the save prompt's box (what another user's hold or change
// refused), one key.
void TellCompanyRefusal(CompanyEditorState& e, const std::string& text);
inline const char* kListInUseText = "IN USE BY ANOTHER USER - NOT SORTED";
// The installation's update lock of one write, given back before a
// refusal is told, so that no other program's save waits on it while the
// user reads why.
using CompanySaveLock = std::optional<plat::UpdateLock>;
// Whether another program kept the update lock for the whole wait.
bool CompanyFilesBusy(const CompanySaveLock& update);
// The check of WriteUsedCompanyRecord alone (for a delete); the buffer is
// left alone when the update lock was not had.
bool MayWriteCompanyRecord(CompanyEditorState& e, long n, CompanySaveLock& update);
// The record on the form is the one shown to the other users' editors:
// its edit lock taken when it is one the form did not show before.
void HoldShownCompanyRecord(CompanyEditorState& e);
// True (and the user told) when another user holds the record shown, so
// it may only be viewed.
bool OthersHaveCompanyRecord(CompanyEditorState& e);
// The capacity entry as a number (0 when negative); a capacity past the
// range of record numbers is a run-time error rather than a scan of
// millions of records.
constexpr long kMaxCompanyCapacity = 32767;
long CompanyCapacity(const CompanyEditorState& e);
// The capacity raised to the entry of MASTER.CFG when another user's add
// has raised it since the editor opened, so that the new companies are
// shown; never lowered.
void CatchUpCompanyCapacity(CompanyEditorState& e);
void GoToFirstUsedRecord(CompanyEditorState& e);
// The record for a new entry: the first free one, or the first one past
// the capacity that is not in use.  Writing it there raises the capacity
// (WriteUsedCompanyRecord).
long FindFreeRecord(CompanyEditorState& e);
bool IsUsed(const CompanyEditorState& e);
// Calls each(record, number) for every record in use from 1 to the
// capacity, in file order; past the end of the file none is in use.
template <typename Each>
void ForEachUsedRecord(CompanyEditorState& e, Each each) {
  for (long n = 1; n <= e.capacity; ++n) {
    ReadCompanyRecord(e, n);
    if (e.lastReadPastEnd) break;
    if (e.record.status() == 'F') each(e.record, n);
  }
}

// Browsing (company_browse.cpp).
// False when the changes could not be saved for the moment (the files
// busy with another program) and stay on the form: the editor then stays
// where it is.
bool SavePrompt(CompanyEditorState& e);
void NextRecord(CompanyEditorState& e, long step);
void PreviousRecord(CompanyEditorState& e, long step);

// The form (company_form.cpp).
void DrawCompanyEditor(CompanyEditorState& e);
void DrawCompanyLabels(const CompanyEditorState& e);
void ShowCompanyValues(const CompanyEditorState& e);
void ShowCompanyField(const CompanyEditorState& e, int field, int attr);
int CompanyFieldRow(int field);
constexpr int kCompanyValueColumn = 29;
// Overtyping the current field with a typed character (level 3 or more).
void OvertypeCompanyField(CompanyEditorState& e, unsigned char typed);
const std::string& PhoneTemplate(const RuxState& s);

// TOOLS (company_tools.cpp).
EditorStep AddCompanyRecord(CompanyEditorState& e);
EditorStep SaveCompanyRecord(CompanyEditorState& e);
EditorStep DeleteCompanyRecord(CompanyEditorState& e);

// SORT (company_sort.cpp): key 1 ID, 2 name, 3 state, 4 zip.
void SortCompanyFile(CompanyEditorState& e, int key);
// A line of SORT.000 for a record; the record number is its last item.
std::string CompanySortLine(const common::Record& r, int key, long recordNumber);
// The record number at the end of a sorted line; 0 when there is none.
long SortLineRecordNumber(const std::string& line);

// PRINT (company_printouts.cpp).
enum class CompanyPrintMode { Full, Summary, Single };
void PrintCompanyList(CompanyEditorState& e, CompanyPrintMode mode);
// Printer column of a centred text: 40 - length / 2, halves to even.
using common::PrintCentreColumn;

// The menu (company_menu.cpp).
EditorStep RunCompanyMenu(CompanyEditorState& e);

// HELP / INDEX (company_help.cpp).
void CompanyKeyHelp(CompanyEditorState& e);

}  // namespace rux
