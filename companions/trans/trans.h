// trans: inventory transactions.  "TRANS 1" bin labels for chosen parts,
// "TRANS 2" receipts, "TRANS 3" parts used outside a work order; the
// year's transaction log with its totals from both.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/companion_screen.h"
#include "common/part_issue.h"
#include "common/transactions.h"
#include "platform/recordfile.h"

namespace trans {

enum class Mode { Labels = 1, Receipts = 2, Uses = 3 };

// The values of the receipt and use form.
struct MovementForm {
  long part = 0;       // record of the part shown, 0 none
  bool count = false;  // a stock count: the quantity is the count
  std::string number, quantity, unitCost, item, date;
};

struct TransState {
  explicit TransState(common::CompanionSession& comp) : c(comp) {}
  common::CompanionSession& c;
  Mode mode = Mode::Labels;
  plat::RecordFile parts;
  long partCapacity = 0;
  std::vector<long> labels;  // part records chosen for labels, in order
  MovementForm form;
  std::string lastMessage;  // what the last booking did, on the screen
};

// Levels of the operations.
constexpr int kViewLevel = 1;
constexpr int kBookLevel = 3;
constexpr int kResetLevel = 4;  // a count resets the stock figure

// The program: argv words after the program name.
int RunTrans(const std::vector<std::string>& args);
// The main screen of the mode, with its menu.
common::CompanionScreen TransScreen(TransState& s);

// Opens PARTS.LST and takes the parts capacity.
void OpenParts(TransState& s);
std::string PartsFileName(const TransState& s);
common::Record ReadPart(TransState& s, long n);

// Bin labels.
void DrawLabelList(TransState& s);
void AddLabel(TransState& s);
void AddAllLabels(TransState& s);
void ClearLabels(TransState& s);
void PrintLabels(TransState& s);

// The movement form shared by receipts and uses.
void DrawMovementForm(TransState& s);
void BookReceipt(TransState& s);
void BookUse(TransState& s);
void BookCount(TransState& s);
// The form's steps: each false when the user left with ESC or the value
// was refused (with a message).
bool EnterPart(TransState& s, bool count = false);
bool EnterQuantity(TransState& s);
bool EnterCount(TransState& s);
bool EnterDate(TransState& s);
bool EnterUnitCost(TransState& s);
bool EnterItem(TransState& s);
// "mm-dd-yy" with a real month and day.
bool IsShortDate(const std::string& text);

// A booking's change of a part, worked out from its record.
using PartMove = std::function<common::PartMovement(const common::Record& part)>;
// The files were kept by another program's update for the whole wait.
inline const char* kBookingBusyText = "FILES BUSY WITH ANOTHER USER - NOT BOOKED";
// Books a movement of part record `partRecord` (the part of the form) in
// turn with every other update of the installation: the record is read
// afresh, `move` works the movement out from it into `booked`, and the part
// record and its transaction line are written exactly once.  False (with
// a message, nothing written) when the files stay busy, the part is no
// longer there, or a new figure would not fit its field.
bool BookMovement(TransState& s, long partRecord, const PartMove& move,
                  common::PartMovement& booked);

// The transaction log of a year: on the screen and printed.
std::vector<std::string> TransactionLogLines(const common::TransactionLog& log, int year);
void ShowTransactionLog(TransState& s);
void PrintTransactionLog(TransState& s);

}  // namespace trans
