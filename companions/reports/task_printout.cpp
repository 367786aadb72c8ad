// The task listings: a block per task (number, description, the three
// task texts, the schedule figures, the part lines with their
// quantities) under the suite's page header; the single record also
// with its notes.  Only records in use are printed.
#include <string>
#include <vector>

#include "common/layouts.h"
#include "common/lineprinter.h"
#include "common/listing_page.h"
#include "common/notes_screen.h"
#include "common/numbers.h"
#include "common/task_fields.h"
#include "companions/reports/reports.h"
#include "platform/dosname.h"
#include "platform/recordfile.h"

namespace reports {

namespace {

using common::PrintLine;
using common::Record;

// Turns the task records of one side, equipment or valves, into printed lines and reports back
// what was printed or why nothing was. PrintTasks chooses the files and then the full listing or
// the single record. Both get a task's text from TaskBlock as finished lines, so the full listing
// knows a block's height before printing it. The single record also prints the lines that NotesOf
// takes from the separate notes file.
constexpr int kLinesPerPage = 56;  // below the five header lines
constexpr int kSecondColumn = 25;
constexpr int kThirdColumn = 52;
constexpr int kPartColumn = 13;
constexpr int kQuantityColumn = 68;
constexpr int kNoteColumn = 3;
const std::string kRule(79, '-');

struct TaskFiles {
  std::string tasks;  // OFFPLAN.LST / OFFPLAN.VLV
  std::string notes;  // NOTES.LST / NOTES.VLV
  std::string side;   // "EQUIPMENT" / "VALVE"
};

TaskFiles FilesFor(const common::MasterConfig& cfg, bool valves) {
  const std::string ext = valves ? "VLV" : "LST";
  return {cfg.path(common::kDirOffplan, "OFFPLAN." + ext),
          cfg.path(common::kDirEquip, "NOTES." + ext), valves ? "VALVE" : "EQUIPMENT"};
}

bool IsTask(const Record& r) {
  return r.status() == 'F';
}

// Two leading asterisks mark a slot without a part. A text shorter than that compares unequal, so
// an empty slot is left to the blank test in PartLines.
bool IsUnusedPartLine(const std::string& line) {
  return line.compare(0, 2, "**") == 0;
}

// Part and quantity are paired by position: slot k is field kFirstPartLine + k - 1 and its
// quantity kFirstQuantity + k - 1. Skipped slots leave no gap, so a task with only slots 1 and 4
// filled gives two lines.
std::vector<std::string> PartLines(const Record& task) {
  std::vector<std::string> lines;
  for (int k = 1; k <= common::kPartLines; ++k) {
    const std::string part = task.get(common::kFirstPartLine + k - 1);
    if (IsUnusedPartLine(part) || common::Trim(part).empty()) continue;
    lines.push_back(PrintLine()
                        .tab(kPartColumn)
                        .text(part)
                        .tab(kQuantityColumn)
                        .text("Qty:" + task.get(common::kFirstQuantity + k - 1))
                        .str());
  }
  return lines;
}

std::vector<std::string> TaskBlock(const Record& t) {
  std::vector<std::string> lines = {
      PrintLine()
          .text("Number....: " + t.get(common::kTaskNumber))
          .tab(kSecondColumn)
          .text("Description: " + t.get(common::kDescription))
          .str(),
      "Task 1....: " + t.get(common::kTask1),
      "Task 2....: " + t.get(common::kTask2),
      "Task 3....: " + t.get(common::kTask3),
      PrintLine()
          .text("Last Done.: " + t.get(common::kDateLastDone))
          .tab(kSecondColumn)
          .text("Meter.....: " + t.get(common::kMeterReading))
          .tab(kThirdColumn)
          .text("Times/Year: " + t.get(common::kTimesPerYear))
          .str(),
      PrintLine()
          .text("Priority..: " + t.get(common::kPriority))
          .tab(kSecondColumn)
          .text("Man-Hours.: " + t.get(common::kManHours))
          .tab(kThirdColumn)
          .text("Done By: " + t.get(common::kLastDoneBy))
          .str(),
  };
  std::vector<std::string> parts = PartLines(t);
  if (parts.empty()) {
    lines.push_back("Parts.....: none");
  } else {
    // The label overwrites the twelve blanks left of kPartColumn. It is itself twelve characters
    // long, so the first part stays in line with the parts below it.
    parts[0].replace(0, 12, "Parts.....: ");
    lines.insert(lines.end(), parts.begin(), parts.end());
  }
  return lines;
}

// The notes record that belongs to the task, if there is one.
std::vector<std::string> NotesOf(const std::string& notesFile, const Record& task) {
  std::vector<std::string> lines;
  if (!plat::FileExists(notesFile)) return lines;
  plat::RecordFile notes;
  notes.open(notesFile, common::kTaskNotesLayout.length);
  const common::NotesOwner owner{task.status(), task.get(common::kTaskNumber),
                                 task.get(common::kTask1)};
  // The record found is not taken as a match by itself: its status, number and first task line are
  // compared with the owner's, ignoring trailing blanks and letter case. A mismatch, or a read
  // past the end, gives no notes.
  const long n = common::FindNotesRecord(notes, owner);
  Record r(common::kTaskNotesLayout);
  r.read(notes, n);
  const auto same = [](const std::string& a, const std::string& b) {
    return common::Upper(common::TrimRight(a)) == common::Upper(common::TrimRight(b));
  };
  if (notes.eof() || r.status() != owner.status || !same(r.get(2), owner.number) ||
      !same(r.get(3), owner.firstLine))
    return lines;
  for (int k = 1; k <= common::kNoteLines; ++k) {
    // Note line k is field k + 3, behind the number in field 2 and the first task line in field 3.
    // Empty lines are dropped, so the printed notes close up.
    const std::string line = common::TrimRight(r.get(k + 3));
    if (!line.empty()) lines.push_back(PrintLine().tab(kNoteColumn).text(line).str());
  }
  return lines;
}

void PrintLines(common::LinePrinter& p, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) p.print(line);
}

PrintResult PrintFullListing(const common::MasterConfig& cfg, const TaskFiles& files) {
  plat::RecordFile tasks;
  tasks.open(files.tasks, common::kUnscheduledTaskLayout.length);
  const common::ListingHeader header{cfg[common::kPlantName],
                                     files.side + " TASKS 100% FULL LISTING", true, ""};
  common::LinePrinter p;
  common::ListingPages pages(p, header, kLinesPerPage);
  PrintResult result;
  Record r(common::kUnscheduledTaskLayout);
  const long capacity = cfg.capacity(common::kCapOffplan);
  // Records count from 1. The configured capacity is the upper limit, and a shorter file ends the
  // loop at the first read past its end, before the record is looked at.
  for (long n = 1; n <= capacity; ++n) {
    r.read(tasks, n);
    if (tasks.eof()) break;
    if (!IsTask(r)) continue;
    std::vector<std::string> block = TaskBlock(r);
    // The rule joins the block before its size is passed on, so the height given to the pages
    // includes it.
    block.push_back(kRule);
    pages.beforeEntry(static_cast<int>(block.size()));
    PrintLines(p, block);
    ++result.tasks;
  }
  common::FinishListing(p);
  result.printed = true;
  result.pages = pages.page();
  return result;
}

PrintResult PrintOneTask(const common::MasterConfig& cfg, const TaskFiles& files, long number) {
  PrintResult result;
  plat::RecordFile tasks;
  tasks.open(files.tasks, common::kUnscheduledTaskLayout.length);
  Record r(common::kUnscheduledTaskLayout);
  // The number is the record's position in the file, not the task number on the listing. An unused
  // record is refused before the printer is set up.
  r.read(tasks, number);
  if (tasks.eof() || !IsTask(r)) {
    result.problem = "Task record " + std::to_string(number) + " is not in use";
    return result;
  }
  const common::ListingHeader header{cfg[common::kPlantName], files.side + " TASK RECORD LISTING",
                                     false, ""};
  common::LinePrinter p;
  common::PrintListingHeader(p, header, 0);
  PrintLines(p, TaskBlock(r));
  const std::vector<std::string> notes = NotesOf(files.notes, r);
  if (!notes.empty()) {
    p.print("Notes.....:");
    PrintLines(p, notes);
  }
  p.print(kRule);
  common::FinishListing(p);
  result.printed = true;
  result.tasks = 1;
  result.pages = 1;
  return result;
}

}  // namespace

PrintResult PrintTasks(const common::MasterConfig& cfg, const Request& request) {
  const TaskFiles files = FilesFor(cfg, request.valves);
  if (!plat::FileExists(files.tasks)) {
    PrintResult result;
    result.problem = "No task file " + files.tasks;
    return result;
  }
  // Record 0 can stand for the whole file because records are numbered from 1.
  return request.record == 0 ? PrintFullListing(cfg, files)
                             : PrintOneTask(cfg, files, request.record);
}

}  // namespace reports
