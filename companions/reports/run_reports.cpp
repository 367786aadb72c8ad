// The program: the key word is checked, the listing printed at once (the
// caller's PRINT item asked for it), and the screen tells what was printed;
// PRINT / Print Again repeats the job, ESC or FILES / EXIT goes back.
#include <string>
#include <utility>
#include <vector>

#include "common/companion_screen.h"
#include "common/levels.h"
#include "common/numbers.h"
#include "common/screens.h"
#include "companions/reports/reports.h"
#include "ui/screen.h"

namespace reports {

namespace {

using common::kPrintLevel;
// Prints the requested listing first and only then shows a screen that reports the outcome. One
// ReportState carries the request and the latest result: printing replaces the result, and the
// drawing code reads it afresh each time, so a repeated job shows its own figures. A bad request
// ends with a message before anything is printed.
constexpr int kFirstBodyRow = 7;
constexpr int kBodyCol = 12;

struct ReportState {
  common::CompanionSession& c;
  Request request;
  std::string keyWord;
  PrintResult last;
};

std::string Describe(const ReportState& s) {
  const std::string side = s.request.valves ? "valve" : "equipment";
  // Record 0 can stand for the full listing because ParseRequest refuses 0 as a record number.
  if (s.request.record == 0) return "Full listing of the " + side + " unscheduled tasks";
  return "The " + side + " task in record " + std::to_string(s.request.record);
}

std::string Outcome(const PrintResult& r) {
  // Both counts choose their own plural, as in "Printed: 1 task on 2 pages".
  if (!r.printed) return r.problem;
  return "Printed: " + std::to_string(r.tasks) + (r.tasks == 1 ? " task" : " tasks") + " on " +
         std::to_string(r.pages) + (r.pages == 1 ? " page" : " pages");
}

void Print(ReportState& s) {
  // Below the print level nothing runs and the last result stays as it was.
  if (s.c.level < kPrintLevel) return;
  s.last = PrintTasks(s.c.cfg, s.request);
  if (!s.last.printed) common::CompanionMessage(s.c, s.last.problem, "Nothing was printed");
}

void DrawBody(const ReportState& s) {
  const int attr = s.c.cfg.attrs.prompt;
  ui::PrintAt("Report " + s.keyWord, kFirstBodyRow, kBodyCol, s.c.cfg.attrs.highlight);
  ui::PrintAt(Describe(s), kFirstBodyRow + 1, kBodyCol, attr);
  ui::PrintAt(Outcome(s.last), kFirstBodyRow + 2, kBodyCol, attr);
}

void Run(common::CompanionSession& c, const std::vector<std::string>& args) {
  // The key word is kept in upper case for display only; parsing starts again from the raw
  // argument. With no argument it stays empty and args[0] is not touched.
  ReportState s{c, {}, args.empty() ? std::string() : common::Upper(args[0]), {}};
  // The count is tested first, so args[0] is read only when it exists.
  if (args.size() != 1 || !ParseRequest(args[0], s.request)) {
    common::ScreenHeader("Listings", c.cfg);
    common::CompanionMessage(c, "Unknown report: " + (s.keyWord.empty() ? "(none)" : s.keyWord),
                             "Use OFFPLANA, OFFPLANB, OFFPLANC<n> or OFFPLAND<n>");
    return;
  }
  common::ScreenHeader("Listings", c.cfg);
  Print(s);
  // Both the drawing and the Print Again action hold a reference to the local state, which lives
  // until the main screen returns.
  const common::CompanionScreen screen{"Listings", [&] { DrawBody(s); },
                                       ReportsMenu([&] { Print(s); })};
  common::CompanionMainScreen(c, screen);
}

}  // namespace

std::vector<common::CompanionTitle> ReportsMenu(std::function<void()> printAgain) {
  // Print Again needs the print level, as Print itself does; EXIT has level 0 and no action of its
  // own.
  return {{" PRINT ", {{" Print Again ", kPrintLevel, std::move(printAgain)}}},
          {" FILES ", {{" EXIT ", 0, nullptr}}}};
}

int RunReports(const std::vector<std::string>& args) {
  common::CompanionSession c("REPORTS", "Reports");
  // The arguments are captured by reference, which holds because the session runs within this
  // call.
  return common::RunCompanion(c, [&](common::CompanionSession& comp) { Run(comp, args); });
}

}  // namespace reports
