// PRINT: the full listing (7 companies a page), the summary (49 a page)
// and the record on the form, each under the page header with the plant
// name.  Only records in use are printed; a page is started only when a
// company is to go on it, so no page is left with a header alone.
#include <string>

#include "common/config.h"
#include "common/lineprinter.h"
#include "common/listing_page.h"
#include "common/numbers.h"
#include "main/company.h"

namespace rux {

namespace {

constexpr int kSummaryLinesPerPage = 49;
constexpr int kFullBlocksPerPage = 7;
const std::string kRule(79, '-');

std::string TitleFor(const std::string& listName, CompanyPrintMode mode) {
  switch (mode) {
    case CompanyPrintMode::Full:
      return listName + " 100% FULL LISTING";
    case CompanyPrintMode::Summary:
      return listName + " 100% SUMMARY LISTING";
    case CompanyPrintMode::Single:
      break;
  }
  return listName + "LISTING";
}

std::string SummaryColumns(const std::string& listName) {
  return common::PrintLine()
      .text("Number")
      .tab(15)
      .text(listName + " Name")
      .tab(60)
      .text("Phone #")
      .str();
}

void PrintRecordBlock(common::LinePrinter& p, const common::Record& r) {
  using common::PrintLine;
  p.print(PrintLine()
              .text("Name....: " + r.get(kCompanyName))
              .tab(59)
              .text("Company # " + r.get(kCompanyId)));
  p.print("Address.: " + r.get(kCompanyAddress));
  p.print("City....: " + r.get(kCompanyCity));
  p.print("State.. : " + common::Upper(r.get(kCompanyState)));
  p.print(PrintLine()
              .text("Zip.... : " + r.get(kCompanyZip))
              .tab(40)
              .text("Phone.. : " + r.get(kCompanyPhone)));
  p.print(PrintLine()
              .text("POC.... : " + r.get(kContactPerson))
              .tab(40)
              .text("Ext.. : " + r.get(kContactExtension)));
  p.print(PrintLine()
              .text("FAX #.. : " + r.get(kCompanyFax))
              .tab(40)
              .text("Ext.. : " + r.get(kFaxExtension)));
  p.print(kRule);
}

void PrintSummaryLine(common::LinePrinter& p, const common::Record& r) {
  p.print(common::PrintLine()
              .text(r.get(kCompanyId))
              .tab(15)
              .text(r.get(kCompanyName))
              .zone()
              .tab(60)
              .text(r.get(kCompanyPhone)));
}

using EntryPrinter = void (*)(common::LinePrinter&, const common::Record&);

// Both listings go through every record in use up to the capacity; the
// record the form shows plays no part.
void PrintListing(CompanyEditorState& e, common::LinePrinter& p, const common::ListingHeader& h,
                  int perPage, EntryPrinter printEntry) {
  common::ListingPages pages(p, h, perPage);
  ForEachUsedRecord(e, [&](const common::Record& r, long) {
    pages.beforeEntry();
    printEntry(p, r);
  });
}

}  // namespace

void PrintCompanyList(CompanyEditorState& e, CompanyPrintMode mode) {
  if (!SavePrompt(e)) return;
  const std::string listName = e.list->listName;
  const common::ListingHeader header{
      e.rux.cfg[common::kPlantName], TitleFor(listName, mode), mode != CompanyPrintMode::Single,
      mode == CompanyPrintMode::Summary ? SummaryColumns(listName) : std::string()};
  common::LinePrinter p;
  switch (mode) {
    case CompanyPrintMode::Summary:
      PrintListing(e, p, header, kSummaryLinesPerPage, PrintSummaryLine);
      break;
    case CompanyPrintMode::Full:
      PrintListing(e, p, header, kFullBlocksPerPage, PrintRecordBlock);
      break;
    case CompanyPrintMode::Single:
      common::PrintListingHeader(p, header, 0);
      if (e.current <= e.capacity && IsUsed(e)) PrintRecordBlock(p, e.record);
      break;
  }
  common::FinishListing(p);
  if (mode != CompanyPrintMode::Single) ReadCompanyRecord(e, e.current);
}

}  // namespace rux
