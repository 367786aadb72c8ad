// Printed listings of the companion forms: the page head, column tables
// of the records in use with paging, and the record block of one record.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/lineprinter.h"
#include "common/record_form.h"

namespace common {

// One printed column: where it starts, its heading and its text for a
// record (cut to `width`).
struct ListingColumn {
  int column;
  int width;
  const char* heading;
  std::function<std::string(const Record&)> text;
};

// A stored figure as a column prints it: a figure typed on a form is kept
// as typed ("7"), one worked out by a posting with its leading blank
// (" 12"); both print in the second form, so a column of them lines up.
std::string FigureText(const std::string& stored);

constexpr int kListingLinesPerPage = 50;

// Lines 1 to 4 of every page: the date, the plant name centred, the time;
// the plant name underlined with "~" and the page number at column 72;
// the title centred; 79 "-".
void PrintListingHead(LinePrinter& printer, const MasterConfig& cfg, const std::string& title,
                      int page);

// Every live record of the form's file (up to its capacity) for which
// `include` is true, one line each under the column headings, 50 to a
// page.  `totals` (if any) prints after the last line.  The form's record
// buffer is not touched.
void PrintRecordTable(RecordForm& f, const std::string& title,
                      const std::vector<ListingColumn>& columns,
                      const std::function<bool(const Record&)>& include,
                      const std::function<void(LinePrinter&)>& totals = nullptr);

// The current record: the page head and one line per form field, its
// label and its whole value, in the order of the form.
void PrintFormRecord(RecordForm& f, const std::string& title);

}  // namespace common
