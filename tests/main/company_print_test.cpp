// PRINT: the page header, the summary (49 a page), the full listing (7 a
// page) and this record, line for line as the printer receives them.
#include <gtest/gtest.h>

#include "common/lineprinter.h"
#include "tests/main/company_fixture.h"

namespace company_test {
namespace {

// Printed() cuts the output at CR LF, so a form feed sent as a line of its own compares equal to
// this string.
const std::string kFormFeed = "\f";
const std::string kRule(79, '-');
const std::string kDate = "01-05-1995";  // the fake clock's
const std::string kTime = "08:00:00";

// Returns four lines: date, plant name and time; tildes under the plant name; the title; tildes
// under the title. An empty `page` leaves the page number out, as when a single record is printed.
// Callers pass " 1", giving "Page  1 " at column 72.
std::vector<std::string> Header(const std::string& plant, int plantColumn, const std::string& title,
                                int titleColumn, const std::string& page) {
  std::vector<std::pair<int, std::string>> underline = {
      {plantColumn, std::string(plant.size(), '~')}};
  if (!page.empty()) underline.push_back({72, "Page " + page + " "});
  return {At({{1, kDate}, {plantColumn, plant}, {72, kTime}}), At(underline),
          At({{titleColumn, title}}), At({{titleColumn, std::string(title.size(), '~')}})};
}

// Eight lines including the closing rule. The numbers are layout fields as UsedRecord fills them,
// so field 3 is the name and field 2 the id. The values keep their padding.
std::vector<std::string> Block(const common::Record& r) {
  return {At({{1, "Name....: " + r.get(3)}, {59, "Company # " + r.get(2)}}),
          "Address.: " + r.get(4),
          "City....: " + r.get(5),
          "State.. : " + r.get(6),
          At({{1, "Zip.... : " + r.get(7)}, {40, "Phone.. : " + r.get(8)}}),
          At({{1, "POC.... : " + r.get(9)}, {40, "Ext.. : " + r.get(10)}}),
          At({{1, "FAX #.. : " + r.get(11)}, {40, "Ext.. : " + r.get(12)}}),
          kRule};
}

std::string SummaryLine(const common::Record& r) {
  return At({{1, r.get(2)}, {15, r.get(3)}, {60, r.get(8)}});
}

void Append(std::vector<std::string>& to, const std::vector<std::string>& lines) {
  to.insert(to.end(), lines.begin(), lines.end());
}

// "ACME WIDGET CO." is 15 long: column 32.
const int kPlantColumn = 32;

class PrintScenario : public CompanyScenario {
 protected:
  // Call it after Run. "A\r\n\f\r\n" comes back as the two lines "A" and "\f".
  std::vector<std::string> Printed() {
    std::vector<std::string> lines;
    const std::string& out = printer.output;
    size_t start = 0;
    for (size_t end; (end = out.find("\r\n", start)) != std::string::npos; start = end + 2)
      lines.push_back(out.substr(start, end - start));
    // After the loop `start` lies just past the last CR LF, so it equals the size only when no
    // unfinished line follows.
    EXPECT_EQ(start, out.size()) << "output not ended by CR LF";
    return lines;
  }
  // Item 1 is the full listing, 2 the summary and 3 the current record. Esc then leaves the
  // editor, so keys a test needs beforehand must be queued before this call.
  void Print(int item) {
    Menu(4, item);
    Keys({kEsc});
    Run();
  }
  int Beeps() {
    int n = 0;
    // The comparison counts as 1 or 0, so other speaker events are passed over.
    for (const auto& e : speaker.events) n += e == "beep";
    return n;
  }
};

TEST_F(PrintScenario, ThisRecordPrintsTheHeaderWithoutPageAndTheBlock) {
  // The state is given in lower case on purpose: the printout must show capitals while the stored
  // record keeps "il".
  const Company acme{"ACME",
                     "Acme Valve Works",
                     "12 Forge Lane",
                     "Springfield",
                     "il",
                     "62701",
                     "(217)" + std::string(1, char(255)) + "555-0134",
                     "Jo Ames",
                     "12",
                     "",
                     "9"};
  WriteList("MANUFACT.LST", {UsedRecord(acme)});
  Print(3);
  std::vector<std::string> expected =
      Header("ACME WIDGET CO.", kPlantColumn, "MANUFACTURERLISTING", 30, "");
  expected.push_back(kRule);
  Append(expected, Block(UsedRecord(acme)));
  // Index 8 is the state line: the header takes 0 to 3, the rule 4, and the block starts at 5 with
  // name, address and city before the state.
  expected[8] = "State.. : IL";  // printed in upper case
  expected.push_back(kFormFeed);
  EXPECT_EQ(Printed(), expected);
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(printer.jobs, 1);
}

TEST_F(PrintScenario, ThisRecordOnAFreeRecordPrintsTheHeaderOnly) {
  // With every record free, the current one has no company to print, yet the page is still headed
  // and ejected.
  WriteList("MANUFACT.LST", NumberedList(3, {1, 2, 3}));
  Print(3);
  std::vector<std::string> expected =
      Header("ACME WIDGET CO.", kPlantColumn, "MANUFACTURERLISTING", 30, "");
  expected.push_back(kRule);
  expected.push_back(kFormFeed);
  EXPECT_EQ(Printed(), expected);
}

// A record typed on the blank form past the end of an empty list and
// written by the save prompt is the record printed.
TEST_F(PrintScenario, ThisRecordPrintsARecordTheSavePromptJustWrote) {
  WriteList("MANUFACT.LST", {});
  Keys({"A", kEnter});
  Menu(4, 3);
  // "y" answers the save prompt that the menu choice raises because the typed id is not yet
  // stored; Esc then leaves the editor.
  Keys({"y", kEsc});  // the save prompt comes before the printout
  Run();
  // The phone is expected blank, not as kPhoneTemplate: a phone field nobody typed in must not
  // reach the record as bare punctuation.
  Company a{"A", "", "", "", "", "", "", "", "", "", ""};
  std::vector<std::string> expected =
      Header("ACME WIDGET CO.", kPlantColumn, "MANUFACTURERLISTING", 30, "");
  expected.push_back(kRule);
  Append(expected, Block(UsedRecord(a)));
  expected.push_back(kFormFeed);
  EXPECT_EQ(Printed(), expected);
}

TEST_F(PrintScenario, SummaryOf50Prints49OnTheFirstPageAndSkipsFreeRecords) {
  auto list = NumberedList(52, {3});
  // The configured capacity is 50, so it is raised to cover the 52 records written here.
  state.cfg[common::kCapManufact] = "52";
  WriteList("MANUFACT.LST", list);
  Print(2);
  const std::string title = "MANUFACTURER 100% SUMMARY LISTING";  // 33 long: column 24
  const std::string columns = At({{1, "Number"}, {15, "MANUFACTURER Name"}, {60, "Phone #"}});
  std::vector<std::string> expected = Header("ACME WIDGET CO.", kPlantColumn, title, 24, " 1");
  expected.push_back(columns);
  expected.push_back(kRule);
  // Records 1 to 50 without the free record 3 make exactly 49 lines, so the page is filled by used
  // records and not by record numbers.
  for (int n = 1; n <= 50; ++n)
    if (n != 3) expected.push_back(SummaryLine(list[size_t(n - 1)]));
  expected.push_back(kFormFeed);
  Append(expected, Header("ACME WIDGET CO.", kPlantColumn, title, 24, " 2"));
  expected.push_back(columns);
  expected.push_back(kRule);
  // Indexes 50 and 51 are records 51 and 52, the two left over for the second page.
  expected.push_back(SummaryLine(list[50]));
  expected.push_back(SummaryLine(list[51]));
  expected.push_back(kFormFeed);
  EXPECT_EQ(Printed(), expected);
}

TEST_F(PrintScenario, FullListingPrints7ToAPage) {
  auto list = NumberedList(10, {2, 5});
  state.cfg[common::kCapManufact] = "10";
  WriteList("MANUFACT.LST", list);
  Print(1);
  const std::string title = "MANUFACTURER 100% FULL LISTING";  // 30 long: column 25
  std::vector<std::string> expected = Header("ACME WIDGET CO.", kPlantColumn, title, 25, " 1");
  expected.push_back(kRule);
  // Records 2 and 5 are free, so the seventh used record is number 9 and record 10 opens the
  // second page. Counting free records would have broken the page after record 7.
  for (int n : {1, 3, 4, 6, 7, 8, 9}) Append(expected, Block(list[size_t(n - 1)]));
  expected.push_back(kFormFeed);
  Append(expected, Header("ACME WIDGET CO.", kPlantColumn, title, 25, " 2"));
  expected.push_back(kRule);
  Append(expected, Block(list[9]));
  expected.push_back(kFormFeed);
  EXPECT_EQ(Printed(), expected);
}

// `used` companies stand at the front of a 50-record list and the rest is free; `pages` is the
// number of pages that must come out.
struct PageCase {
  const char* name;
  int item;  // 1 full, 2 summary
  int used;
  int pages;
};

// Failures name the case rather than dumping its bytes.
void PrintTo(const PageCase& c, std::ostream* os) {
  *os << c.name;
}

class CompanyPrintPages : public PrintScenario, public ::testing::WithParamInterface<PageCase> {};

// A full last page is not followed by a page holding only a header.
TEST_P(CompanyPrintPages, EndsWithTheLastCompany) {
  const PageCase& c = GetParam();
  // Records used + 1 to 50 are free. With 49 used, the free record 50 still lies ahead when the
  // page fills, and it must not open another page.
  WriteList("MANUFACT.LST", NumberedList(50, [&] {
              std::vector<int> free;
              for (int n = c.used + 1; n <= 50; ++n) free.push_back(n);
              return free;
            }()));
  Print(c.item);
  const auto lines = Printed();
  int formFeeds = 0, headers = 0;
  for (const auto& l : lines) {
    formFeeds += l == kFormFeed;
    // The date begins the first header line and no other line, so this counts one header for each
    // page.
    headers += l.rfind(kDate, 0) == 0;
  }
  EXPECT_EQ(formFeeds, c.pages);
  EXPECT_EQ(headers, c.pages);
  EXPECT_EQ(lines.back(), kFormFeed);
}

// The cases sit on both sides of the limits of 49 and 7: 49 companies fit one page, 50 need two,
// and 14 in full fill exactly two. An empty list still prints one headed page.
INSTANTIATE_TEST_SUITE_P(
    Limits, CompanyPrintPages,
    ::testing::Values(PageCase{"Summary49", 2, 49, 1}, PageCase{"Summary50", 2, 50, 2},
                      PageCase{"SummaryNone", 2, 0, 1}, PageCase{"Full7", 1, 7, 1},
                      PageCase{"Full8", 1, 8, 2}, PageCase{"Full14", 1, 14, 2}),
    [](const ::testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

struct CentreCase {
  std::string plant;
  int column;
};

void PrintTo(const CentreCase& c, std::ostream* os) {
  *os << '"' << c.plant << '"';
}

class CompanyPrintCentring : public PrintScenario,
                             public ::testing::WithParamInterface<CentreCase> {};

// The column is 40 less half the length, with a half rounded to the even number: 15 characters
// give 7.5, taken as 8, so column 32; 13 give 6.5, taken as 6, so column 34.
TEST_P(CompanyPrintCentring, PlantNameStartsAtFortyLessHalfItsLengthHalvesToEven) {
  plantName = GetParam().plant;
  // The constructor has already written the default plant name, so the configuration is written
  // and loaded again.
  WriteConfig();
  WriteList("MANUFACT.LST", NumberedList(1));
  Print(3);
  const auto lines = Printed();
  ASSERT_GE(lines.size(), 2u);
  // find counts from 0 and columns from 1. If the name is missing, npos + 1 wraps to 0, which
  // matches no column.
  EXPECT_EQ(lines[0].find(plantName) + 1, size_t(GetParam().column)) << lines[0];
  EXPECT_EQ(lines[1].find('~') + 1, size_t(GetParam().column)) << lines[1];
  // The underline ends with its last tilde, since this listing has no page number: column 32 and
  // 15 characters make 31 + 15 = 46.
  EXPECT_EQ(lines[1].size(), size_t(GetParam().column) - 1 + plantName.size());
}

INSTANTIATE_TEST_SUITE_P(Lengths, CompanyPrintCentring,
                         ::testing::Values(CentreCase{"ACME WIDGET CO.", 32},
                                           CentreCase{"ACME WIDGETCO", 34},
                                           CentreCase{"ACME WIDGET CO", 33}),
                         [](const ::testing::TestParamInfo<CentreCase>& info) {
                           // The length is the only thing that tells the test names apart, so each
                           // case needs a plant name of a different length.
                           return "Length" + std::to_string(info.param.plant.size());
                         });

TEST(PrintCentreColumn, HalvesGoToTheEvenColumn) {
  EXPECT_EQ(rux::PrintCentreColumn(std::string(15, 'x')), 32);
  EXPECT_EQ(rux::PrintCentreColumn(std::string(13, 'x')), 34);
  EXPECT_EQ(rux::PrintCentreColumn(std::string(14, 'x')), 33);
  EXPECT_EQ(rux::PrintCentreColumn(""), 40);
}

TEST_F(PrintScenario, VendorListingsUseTheVendorName) {
  WriteList("VENDOR.LST", NumberedList(1));
  // Print() is not used because it runs the editor with selector "1"; "2" opens the vendor list.
  Menu(4, 2);
  Keys({kEsc});
  Run("2");
  const auto lines = Printed();
  ASSERT_GE(lines.size(), 5u);
  // The title is 27 long, and half of that, 13.5, rounds to 14, hence column 26.
  EXPECT_EQ(lines[2], At({{26, "VENDOR 100% SUMMARY LISTING"}}));
  EXPECT_EQ(lines[4], At({{1, "Number"}, {15, "VENDOR Name"}, {60, "Phone #"}}));
}

TEST_F(PrintScenario, PrintingNeedsLevel1) {
  state.level = 0;
  WriteList("MANUFACT.LST", NumberedList(2));
  Menu(4, 1);
  // The refused choice prints nothing and takes one Esc more than a finished listing does to leave
  // the editor.
  Keys({kEsc, kEsc});
  Run();
  EXPECT_EQ(printer.output, "");
}

// The buffer is read back after the listing, so the form still shows the
// current record.
TEST_F(PrintScenario, TheFormShowsTheCurrentRecordAfterAListing) {
  WriteList("MANUFACT.LST", NumberedList(3));
  // Moves off record 1, so a form left showing whatever the listing read last, or reset to the
  // first record, would fail the check for C02.
  Keys({kPgDn});
  Menu(4, 2);
  Check([this] { EXPECT_EQ(Shown(2, 10), common::Fit("C02", 10)); });
  Keys({kEsc});
  Run();
}

}  // namespace
}  // namespace company_test
