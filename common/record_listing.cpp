// Printed listings of the companion forms.
#include "common/record_listing.h"

#include "common/numbers.h"
#include "platform/clock.h"
#include "ui/screen.h"

namespace common {

namespace {

const std::string kRule(79, '-');

// Headings and record values both pass through here, so they share the same tab and width in each
// column.
PrintLine TableLine(const std::vector<ListingColumn>& columns,
                    const std::function<std::string(const ListingColumn&)>& text) {
  PrintLine line;
  for (const ListingColumn& c : columns) line.tab(c.column).text(Fit(text(c), c.width));
  return line;
}

void PrintTableHead(LinePrinter& printer, const MasterConfig& cfg, const std::string& title,
                    int page, const std::vector<ListingColumn>& columns) {
  PrintListingHead(printer, cfg, title, page);
  printer.print(TableLine(columns, [](const ListingColumn& c) { return std::string(c.heading); }));
  printer.print(kRule);
}

}  // namespace

// A minus sign takes the place of the leading blank: "7" becomes " 7", "-5" stays "-5", and a
// blank figure gives an empty text.
std::string FigureText(const std::string& stored) {
  const std::string text = TrimRight(TrimLeft(stored));
  if (text.empty() || text[0] == '-') return text;
  return " " + text;
}

void PrintListingHead(LinePrinter& printer, const MasterConfig& cfg, const std::string& title,
                      int page) {
  const std::string& plant = cfg[kPlantName];
  const int plantColumn = ui::CenterColumn(plant);
  printer.print(PrintLine()
                    .text(plat::DateText())
                    .tab(plantColumn)
                    .text(plant)
                    .tab(72)
                    .text(plat::TimeText()));
  PrintLine second;
  second.tab(plantColumn).text(std::string(plant.size(), '~'));
  // Page 0 means a listing without page numbers, as PrintFormRecord asks for.
  if (page > 0) second.tab(72).text("Page " + SignedText(page));
  printer.print(second);
  printer.print(PrintLine().tab(ui::CenterColumn(title)).text(title));
  printer.print(kRule);
}

// Reads into a record of its own and counts only the lines it prints. With nothing to list, the
// page head and column headings still come out.
void PrintRecordTable(RecordForm& f, const std::string& title,
                      const std::vector<ListingColumn>& columns,
                      const std::function<bool(const Record&)>& include,
                      const std::function<void(LinePrinter&)>& totals) {
  LinePrinter printer;
  int page = 1, lines = 0;
  Record r(*f.spec->layout);
  PrintTableHead(printer, f.cfg, title, page, columns);
  for (long n = 1; n <= f.capacity; ++n) {
    r.read(f.file, n);
    // The capacity may lie beyond the last stored record, so the end of the file also ends the
    // listing.
    if (f.file.eof()) break;
    // The live test comes first, so include is never asked about a free record.
    if (!IsLiveRecord(f, r) || !include(r)) continue;
    // Tested before a line is printed, so a new page starts only when another record needs it: 50
    // records fill one page, the 51st opens page 2.
    if (lines == kListingLinesPerPage) {
      printer.formFeed();
      PrintTableHead(printer, f.cfg, title, ++page, columns);
      lines = 0;
    }
    printer.print(TableLine(columns, [&](const ListingColumn& c) { return c.text(r); }));
    ++lines;
  }
  // Runs after the last record, so totals can print sums gathered by include or the column texts.
  // Its lines are not counted against the page length.
  if (totals) {
    printer.print(kRule);
    totals(printer);
  }
  printer.formFeed();
  printer.end();
}

// Prints the form's buffer rather than the stored record, so edits not yet saved would appear too.
void PrintFormRecord(RecordForm& f, const std::string& title) {
  LinePrinter printer;
  PrintListingHead(printer, f.cfg, title, 0);
  for (const FormField& field : f.spec->fields)
    printer.print(PrintLine().text(field.label).text(" ").text(f.record.get(field.field)));
  printer.print(kRule);
  printer.formFeed();
  printer.end();
}

}  // namespace common
