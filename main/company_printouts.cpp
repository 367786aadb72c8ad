// PRINT: the full listing (7 companies a page), the summary (49 a page)
// and the record on the form, each under the page header with the plant
// name.  Only records in use are printed; a page is started only when a
// company is to go on it, so no page is left with a header alone.
#include <string>

#include "common/config.h"
#include "common/lineprinter.h"
#include "common/numbers.h"
#include "main/company.h"
#include "platform/clock.h"
#include "platform/speaker.h"

namespace rux {

namespace {

constexpr int kSummaryLinesPerPage = 49;
constexpr int kFullBlocksPerPage = 7;
constexpr int kRightColumn = 72;
const std::string kRule(79, '-');

struct PageHeader {
  std::string plantName;
  std::string title;
  std::string listName;
  bool numbered;
  bool summaryColumns;
};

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

void PrintCentredWithRule(common::LinePrinter& p, const std::string& text) {
  const int column = PrintCentreColumn(text);
  p.print(common::PrintLine().tab(column).text(text));
  p.print(common::PrintLine().tab(column).text(std::string(text.size(), '~')));
}

void PrintPageHeader(common::LinePrinter& p, const PageHeader& h, int page) {
  const int plantColumn = PrintCentreColumn(h.plantName);
  p.print(common::PrintLine()
              .text(plat::DateText())
              .tab(plantColumn)
              .text(h.plantName)
              .tab(kRightColumn)
              .text(plat::TimeText()));
  common::PrintLine underline;
  underline.tab(plantColumn).text(std::string(h.plantName.size(), '~'));
  if (h.numbered) underline.tab(kRightColumn).text("Page " + common::SignedText(page) + " ");
  p.print(underline);
  PrintCentredWithRule(p, h.title);
  if (h.summaryColumns)
    p.print(common::PrintLine()
                .text("Number")
                .tab(15)
                .text(h.listName + " Name")
                .tab(60)
                .text("Phone #"));
  p.print(kRule);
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

// Pages of a listing: the first header at once, each further one when
// the page before it is full and another company follows.
class Pages {
 public:
  Pages(common::LinePrinter& p, const PageHeader& h, int perPage)
      : p_(p), header_(h), perPage_(perPage) {
    PrintPageHeader(p_, header_, page_);
  }
  void beforeEntry() {
    if (onPage_ == perPage_) {
      p_.formFeed();
      PrintPageHeader(p_, header_, ++page_);
      onPage_ = 0;
    }
    ++onPage_;
  }

 private:
  common::LinePrinter& p_;
  const PageHeader& header_;
  int perPage_;
  int page_ = 1;
  int onPage_ = 0;
};

using EntryPrinter = void (*)(common::LinePrinter&, const common::Record&);

// Both listings go through every record in use up to the capacity; the
// record the form shows plays no part.
void PrintListing(CompanyEditorState& e, common::LinePrinter& p, const PageHeader& h, int perPage,
                  EntryPrinter printEntry) {
  Pages pages(p, h, perPage);
  ForEachUsedRecord(e, [&](const common::Record& r, long) {
    pages.beforeEntry();
    printEntry(p, r);
  });
}

void FinishJob(common::LinePrinter& p) {
  plat::speaker().beep();
  p.formFeed();
  p.end();
}

}  // namespace

int PrintCentreColumn(const std::string& text) {
  return static_cast<int>(common::RoundHalfEven(40.0 - static_cast<double>(text.size()) / 2.0));
}

void PrintCompanyList(CompanyEditorState& e, CompanyPrintMode mode) {
  SavePrompt(e);
  const std::string listName = e.list->listName;
  const PageHeader header{e.rux.cfg[common::kPlantName], TitleFor(listName, mode), listName,
                          mode != CompanyPrintMode::Single, mode == CompanyPrintMode::Summary};
  common::LinePrinter p;
  switch (mode) {
    case CompanyPrintMode::Summary:
      PrintListing(e, p, header, kSummaryLinesPerPage, PrintSummaryLine);
      break;
    case CompanyPrintMode::Full:
      PrintListing(e, p, header, kFullBlocksPerPage, PrintRecordBlock);
      break;
    case CompanyPrintMode::Single:
      PrintPageHeader(p, header, 0);
      if (e.current <= e.capacity && IsUsed(e)) PrintRecordBlock(p, e.record);
      break;
  }
  FinishJob(p);
  if (mode != CompanyPrintMode::Single) ReadCompanyRecord(e, e.current);
}

}  // namespace rux
