// The program: a booking cut off by the last run is finished first, then
// the screen of the mode the argument names, with its menu.
#include <string>
#include <vector>

#include "common/numbers.h"
#include "common/posting.h"
#include "common/screens.h"
#include "companions/trans/trans.h"
#include "platform/dosname.h"

namespace trans {

namespace {

constexpr int kFormPromptRow = 24;

const char* TitleOf(Mode mode) {
  switch (mode) {
    case Mode::Labels:
      return "Bin Label Printouts";
    case Mode::Receipts:
      return "Inventory Transactions (Received)";
    case Mode::Uses:
      return "Inventory Transactions (Consumed)";
  }
  // Reached only by a value outside the three modes; it keeps every path returning a string.
  return "";
}

// The actions hold s by reference, so the state must outlive the screen built from them. It does:
// Run keeps it until the main screen has returned.
std::vector<common::CompanionItem> LogItems(TransState& s) {
  return {{" View Transaction Log  ", kViewLevel, [&] { ShowTransactionLog(s); }},
          {" Print Transaction Log ", kViewLevel, [&] { PrintTransactionLog(s); }}};
}

// Shared by both kinds of screen. EXIT has no action of its own and asks for level 0.
const common::CompanionTitle kFiles{" FILES ", {{" EXIT ", 0, nullptr}}};

common::CompanionScreen LabelScreen(TransState& s) {
  return {TitleOf(s.mode),
          [&] { DrawLabelList(s); },
          {{" LABELS ",
            {{" Add A Part      ", kViewLevel, [&] { AddLabel(s); }},
             {" All Parts       ", kViewLevel, [&] { AddAllLabels(s); }},
             {" Clear The List  ", kViewLevel, [&] { ClearLabels(s); }},
             {" Print Labels    ", kViewLevel, [&] { PrintLabels(s); }}}},
           kFiles},
          kFormPromptRow};
}

// Receipts and uses share the form, the log menu and the drawing routine; only the first menu
// differs. The count adjustment is offered with receipts alone and asks for a higher level than a
// booking, 4 against 3.
common::CompanionScreen MovementScreen(TransState& s) {
  const bool receipts = s.mode == Mode::Receipts;
  common::CompanionTitle book =
      receipts
          ? common::CompanionTitle{" RECEIPT ",
                                   {{" Book A Receipt   ", kBookLevel, [&] { BookReceipt(s); }},
                                    {" Count Adjustment ", kResetLevel, [&] { BookCount(s); }}}}
          : common::CompanionTitle{" USE ",
                                   {{" Book A Part Used ", kBookLevel, [&] { BookUse(s); }}}};
  return {TitleOf(s.mode),
          [&] { DrawMovementForm(s); },
          {book, {" LOG ", LogItems(s)}, kFiles},
          kFormPromptRow};
}

// The argument is compared as text after trimming: " 2 " is accepted, "02" is not. On false the
// mode is left as it was.
bool ModeOf(const std::vector<std::string>& args, Mode& mode) {
  if (args.size() != 1) return false;
  const std::string a = common::Trim(args[0]);
  if (a == "1")
    mode = Mode::Labels;
  else if (a == "2")
    mode = Mode::Receipts;
  else if (a == "3")
    mode = Mode::Uses;
  else
    return false;
  return true;
}

void Run(common::CompanionSession& c, const std::vector<std::string>& args) {
  TransState s{c};
  // Tested before anything else, so a wrong argument neither finishes a booking nor opens the
  // parts file.
  if (!ModeOf(args, s.mode)) {
    common::ScreenHeader("Inventory Transactions", c.cfg);
    common::CompanionMessage(c, "Unknown transaction: " + (args.empty() ? "(none)" : args[0]),
                             "Use TRANS 1, TRANS 2 or TRANS 3");
    return;
  }
  // Has to come before OpenParts, so that the program starts from parts whose interrupted booking
  // is complete. The result is kept because the message is shown only after the file is open.
  const bool finished = common::FinishInterruptedPosting();
  OpenParts(s);
  if (finished) {
    // The main screen is not up yet, so the message needs a header drawn for it.
    common::ScreenHeader(TitleOf(s.mode), c.cfg);
    common::CompanionMessage(c, "The booking cut off in the last run has been completed");
  }
  // Returns when the user leaves the program; the menu actions need the parts file open until
  // then.
  common::CompanionMainScreen(c, TransScreen(s));
  s.parts.close();
}

}  // namespace

// Relies on s.mode, which Run has set from the argument by now.
common::CompanionScreen TransScreen(TransState& s) {
  return s.mode == Mode::Labels ? LabelScreen(s) : MovementScreen(s);
}

// Must run before any ReadPart or EnterPart. The record length comes from the same layout that
// ReadPart uses, so the two stay in step.
void OpenParts(TransState& s) {
  s.parts.open(PartsFileName(s), common::kPartLayout.length);
  s.partCapacity = s.c.cfg.capacity(common::kCapParts);
}

std::string PartsFileName(const TransState& s) {
  return s.c.cfg.path(common::kDirParts, "PARTS.LST");
}

// Each call reads the file again and returns a record of its own, so a caller holding one across a
// booking has the old figures.
common::Record ReadPart(TransState& s, long n) {
  common::Record r(common::kPartLayout);
  r.read(s.parts, n);
  return r;
}

int RunTrans(const std::vector<std::string>& args) {
  common::CompanionSession c("TRANS", "Inventory Transactions");
  return common::RunCompanion(c, [&](common::CompanionSession& comp) { Run(comp, args); });
}

}  // namespace trans
