// The printouts of the parts program: the full listing, this record, the
// stock value and the reorder list.
#include <algorithm>
#include <cstdio>

#include "common/numbers.h"
#include "common/record_listing.h"
#include "companions/parts/parts.h"

namespace parts {

namespace {

using common::LeadingNumber;
using common::ListingColumn;
using common::Record;

// Builds each printout from a list of columns, a test that picks the records and, for the stock
// value, a closing line. The column helpers wrap a field or a calculation in a function that
// yields the cell's text, so the shared table printer needs no knowledge of parts. Figures are
// stored as text and turned into numbers at the moment they are compared or multiplied.
ListingColumn Text(int column, int width, const char* heading, int field) {
  return {column, width, heading, [field](const Record& r) { return r.get(field); }};
}
ListingColumn Number(int column, int width, const char* heading,
                     std::function<double(const Record&)> value) {
  // Captures by value, because the column is used after this call has returned. The width is a
  // minimum: 12345678.90 takes 11 characters in a column of 10.
  return {column, width, heading, [value, width](const Record& r) {
            char text[32];
            std::snprintf(text, sizeof text, "%*.2f", width, value(r));
            return std::string(text);
          }};
}
ListingColumn Quantity(int column, const char* heading, int field) {
  return {column, 7, heading,
          [field](const Record& r) { return common::FigureText(r.get(field)); }};
}

double Value(const Record& r) {
  return LeadingNumber(r.get(kOnHand)) * LeadingNumber(r.get(kUnitCost));
}

bool Everything(const Record&) {
  return true;
}

}  // namespace

bool BelowReorderPoint(const Record& part) {
  // On hand equal to the reorder point is not below it, so 5 against 5 stays off the list.
  return part.status() == 'F' &&
         LeadingNumber(part.get(kOnHand)) < LeadingNumber(part.get(kReorderPoint));
}

double QuantityToOrder(const Record& part) {
  const double shortfall =
      LeadingNumber(part.get(kReorderPoint)) - LeadingNumber(part.get(kOnHand));
  // With reorder point 10, on hand 2 and reorder quantity 5, the shortfall of 8 wins; 3 already on
  // order leave 5 to ask for. With stock above the reorder point the shortfall is negative and the
  // reorder quantity counts.
  const double wanted = std::max(LeadingNumber(part.get(kReorderQuantity)), shortfall);
  return std::max(0.0, wanted - LeadingNumber(part.get(kOnOrder)));
}

void PrintFullListing(common::RecordForm& f) {
  common::PrintRecordTable(
      f, "* * * * 100% PARTS LISTING * * * *",
      {Text(1, 25, "Part Number", kNumber), Text(27, 30, "Description", kDescription),
       Text(58, 14, "Location", kLocation), Quantity(73, "On Hand", kOnHand)},
      Everything);
}

void PrintThisPart(common::RecordForm& f) {
  common::PrintFormRecord(f, "* * * * PARTS LISTING * * * *");
}

void PrintStockValue(common::RecordForm& f) {
  double total = 0;
  common::PrintRecordTable(
      f, "* * * * STOCK VALUE * * * *",
      {Text(1, 25, "Part Number", kNumber), Text(27, 24, "Description", kDescription),
       Quantity(52, "On Hand", kOnHand), Quantity(61, "Cost", kUnitCost),
       Number(70, 10, "     Value", Value)},
      [&total](const Record& r) {
        // The test that picks records also adds up the total, so it relies on being called once
        // per record and before the closing line is printed.
        total += Value(r);
        return true;
      },
      [&total](common::LinePrinter& printer) {
        char text[32];
        // Same width and start column as the Value column, 10 at 70, so the total lines up under
        // the figures.
        std::snprintf(text, sizeof text, "%10.2f", total);
        printer.print(common::PrintLine().tab(52).text("Total Stock Value").tab(70).text(text));
      });
}

void PrintReorderList(common::RecordForm& f) {
  // A part is listed by its stock alone; when enough is on order already, it still appears, with 0
  // under Order.
  common::PrintRecordTable(
      f, "* * * * REORDER LIST * * * *",
      {Text(1, 25, "Part Number", kNumber),
       Text(27, 22, "Description", kDescription),
       Quantity(50, "On Hand", kOnHand),
       Quantity(58, "Reorder", kReorderPoint),
       Quantity(66, "Ordered", kOnOrder),
       {74, 6, "Order", [](const Record& r) { return common::NumberText(QuantityToOrder(r)); }}},
      BelowReorderPoint);
}

}  // namespace parts
