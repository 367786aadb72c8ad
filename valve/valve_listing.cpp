// The three valve listings: every valve in full with its notes, the
// summary, and the valve on the form.  The record on the form keeps its
// unsaved changes: the listings read the file into a record of their own.
#include "valve/valve_listing.h"

#include <map>
#include <string>
#include <tuple>

#include "common/lineprinter.h"
#include "common/notes_screen.h"
#include "common/numbers.h"
#include "platform/clock.h"
#include "platform/speaker.h"
#include "ui/screen.h"

namespace valve {

namespace {

using common::PrintLine;

constexpr int kRightColumn = 72;
constexpr int kSecondColumn = 45;
constexpr int kSummaryColumn = 15;
// Column at which PrintNotes centres its heading; the other columns here are likewise fixed, while
// plant names and titles are centred by their length.
constexpr int kNotesTitleColumn = 34;
// Pages are counted in valves, not lines: the head takes 4 lines and a block 11, so three valves
// without notes fill 4 + 3 * 11 = 37 lines, and notes come on top.
constexpr int kValvesPerPage = 3;
// With the 5 lines of PrintSummaryHead a full summary page is 56 lines.
constexpr int kSummaryLinesPerPage = 51;
constexpr char kFullTitle[] = "* * * * 100% VALVE LISTING * * * *";
constexpr char kThisTitle[] = "* * * * VALVE LISTINGS * * * *";
constexpr char kSummaryTitle[] = "* * * * 100% VALVE SUMMARY LISTING * * * *";
const std::string kRule(79, '-');

// The two lines every head starts with: date, plant name and time, then a row of tildes under the
// name. The underline takes its column and length from the name itself, so the two stay aligned
// for any plant name. Page 0 leaves the page number out.
void PrintPlantLines(common::LinePrinter& p, const ValveState& s, int page) {
  const std::string& plant = s.cfg[common::kPlantName];
  const int column = ui::CenterColumn(plant);
  p.print(PrintLine()
              .text(plat::DateText())
              .tab(column)
              .text(plant)
              .tab(kRightColumn)
              .text(plat::TimeText()));
  PrintLine underline;
  underline.tab(column).text(std::string(plant.size(), '~'));
  if (page > 0) underline.tab(kRightColumn).text("Page " + common::SignedText(page) + " ");
  p.print(underline);
}

// The head of modes "A" and "T" (page 0: no page number).
void PrintHead(common::LinePrinter& p, const ValveState& s, const std::string& title, int page) {
  PrintPlantLines(p, s, page);
  p.print(PrintLine().tab(ui::CenterColumn(title)).text(title));
  p.print(kRule);
}

void PrintSummaryHead(common::LinePrinter& p, const ValveState& s, int page) {
  PrintPlantLines(p, s, page);
  p.print(PrintLine().tab(ui::CenterColumn(kSummaryTitle)).text(kSummaryTitle));
  p.print(PrintLine().text("Number").tab(kSummaryColumn).text("Description"));
  p.print(kRule);
}

void PrintPair(common::LinePrinter& p, const std::string& left, const std::string& right) {
  p.print(PrintLine().text(left).tab(kSecondColumn).text(right));
}

// One valve as nine lines of fields, a rule and an empty line. PrintWithNotes puts the notes
// straight after it, so that closing rule also separates the valve from its notes.
void PrintBlock(common::LinePrinter& p, const common::Record& r) {
  PrintPair(p, "Valve #...... : " + r.get(kValveNumber), "Type..... : " + r.get(kValveType));
  p.print("Valve........ : " + r.get(kValveDesc1));
  p.print("Description.. : " + r.get(kValveDesc2));
  p.print("Valve Loc.... : " + r.get(kValveLocation));
  p.print("Manufacturer. : " + r.get(kValveManufacturer));
  p.print("Vendor....... : " + r.get(kValveVendor));
  PrintPair(p, "Model Number. : " + r.get(kValveModel), "Serial #.. : " + r.get(kValveSerial));
  PrintPair(p, "Material..... : " + r.get(kValveSize), "Size...... : " + r.get(kValveMaterial));
  PrintPair(p, "Date Of Purchase.. : " + r.get(kValvePurchaseDate),
            "Date In Service: " + r.get(kValveInService));
  p.print(kRule);
  p.print("");
}

// The note lines are the fields from 4 onwards, one for each of kNoteLines. Blank ones are left
// out, so gaps inside a note close up on paper; the others are printed untrimmed, which keeps
// their indentation.
void PrintNotes(common::LinePrinter& p, const common::Record& notes) {
  constexpr int kFirstNoteField = 4;
  p.print(PrintLine().tab(kNotesTitleColumn).text("Valve Notes"));
  p.print("");
  for (int line = 0; line < common::kNoteLines; ++line) {
    const std::string text = notes.get(kFirstNoteField + line);
    if (!common::TrimRight(text).empty()) p.print(text);
  }
  p.print("");
  p.print(kRule);
}

// Notes belong to a valve by status, number and first description together, not by record number.
// NotesIndex calls this on notes records as well, so kTaskNotesLayout must hold the owner's number
// and first line under the same field numbers as kValveLayout.
common::NotesOwner OwnerOf(const common::Record& valve) {
  return {valve.status(), valve.get(kValveNumber), valve.get(kValveDesc1)};
}

// The notes records by owner, the first of each owner kept, so the full
// printout reads NOTES.VLV once rather than once per valve.
class NotesIndex {
 public:
  explicit NotesIndex(plat::RecordFile& file) {
    common::Record r(common::kTaskNotesLayout);
    for (long n = 1; n <= file.recordCount(); ++n) {
      r.read(file, n);
      // emplace does nothing when the key is already there, which is what keeps the first of
      // several records for one owner.
      byOwner_.emplace(KeyOf(OwnerOf(r)), r);
    }
  }
  // The pointer leads into the map and is good only while the index lives; null means that the
  // valve has no notes.
  const common::Record* find(const common::Record& valve) const {
    const auto it = byOwner_.find(KeyOf(OwnerOf(valve)));
    return it == byOwner_.end() ? nullptr : &it->second;
  }

 private:
  using Key = std::tuple<char, std::string, std::string>;
  // Trailing blanks and letter case do not count in the match: "v-10  " and "V-10" give the same
  // key. The status is compared exactly.
  static Key KeyOf(const common::NotesOwner& o) {
    return {o.status, common::Upper(common::TrimRight(o.number)),
            common::Upper(common::TrimRight(o.firstLine))};
  }
  std::map<Key, common::Record> byOwner_;
};

void PrintWithNotes(common::LinePrinter& p, const common::Record& valve,
                    const common::Record* notes) {
  PrintBlock(p, valve);
  if (notes) PrintNotes(p, *notes);
}

// Calls each(record) for the records 1, 2, ... up to the end of the file
// or the capacity, passing over free ones.
template <typename Each>
void ForEachValve(ValveState& s, Each each) {
  // One record serves the whole pass, so a callback must copy whatever it wants to keep after it
  // returns.
  common::Record r(common::kValveLayout);
  for (long n = 1; n <= s.valveCapacity; ++n) {
    r.read(s.valves, n);
    // The end of the file shows only after a read beyond it, so this test has to come before the
    // record is used.
    if (s.valves.eof()) break;
    if (r.status() != 'T') each(r);
  }
}

void FullListing(ValveState& s, common::LinePrinter& p) {
  const NotesIndex notes(s.notes);
  int page = 1, onPage = 0;
  ForEachValve(s, [&](const common::Record& r) {
    // The head waits for the first valve of a page, so no head is printed without a valve below
    // it. With 7 valves, heads come before valves 1, 4 and 7 and form feeds after 3 and 6;
    // ValveListing ejects the last page.
    if (onPage == 0) PrintHead(p, s, kFullTitle, page);
    PrintWithNotes(p, r, notes.find(r));
    if (++onPage == kValvesPerPage) {
      onPage = 0;
      plat::speaker().beep();
      p.formFeed();
      ++page;
    }
  });
}

// Pages like FullListing, but a valve takes one line and the notes file is not read.
void SummaryListing(ValveState& s, common::LinePrinter& p) {
  int page = 1, onPage = 0;
  ForEachValve(s, [&](const common::Record& r) {
    if (onPage == 0) PrintSummaryHead(p, s, page);
    p.print(PrintLine().text(r.get(kValveNumber)).tab(kSummaryColumn).text(r.get(kValveDesc1)));
    if (++onPage == kSummaryLinesPerPage) {
      onPage = 0;
      plat::speaker().beep();
      p.formFeed();
      ++page;
    }
  });
}

// Prints s.record itself, so edits not yet saved appear on paper, and the notes are looked up
// under the number and name as they now stand on the form.
void ThisRecord(ValveState& s, common::LinePrinter& p) {
  PrintHead(p, s, kThisTitle, 0);
  const common::NotesOwner owner = OwnerOf(s.record);
  common::Record notes(common::kTaskNotesLayout);
  notes.read(s.notes, common::FindNotesRecord(s.notes, owner));
  // The record number from FindNotesRecord is not proof of a match; the record read there is
  // printed only if it names this owner.
  PrintWithNotes(p, s.record, common::NotesBelongTo(notes, owner) ? &notes : nullptr);
}

}  // namespace

// A letter other than the three prints no listing, but the closing beep, form feed and end of the
// print job still follow.
void ValveListing(ValveState& s, char mode) {
  common::LinePrinter p;
  if (mode == 'A') FullListing(s, p);
  if (mode == 'S') SummaryListing(s, p);
  if (mode == 'T') ThisRecord(s, p);
  // The end-of-file state is that of the record on the form again.
  common::Record current(common::kValveLayout);
  // Read into a local record, because reading into s.record would overwrite the unsaved edits on
  // the form.
  current.read(s.valves, s.current);
  plat::speaker().beep();
  p.formFeed();
  p.end();
}

}  // namespace valve
