// Print jobs as PDF files: the page layout of a job, and real jobs whose
// text is read back page by page with pdftotext.
#include "platform/pdfprinter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/envsetting.h"
#include "platform/errors.h"
#include "platform/printer.h"
#include "tests/support/command_output.h"
#include "tests/support/harness.h"

namespace {

using namespace testing_support;
using Pages = std::vector<plat::PdfPage>;

// Both ends are included, so Numbered(67, 67) is one line.
std::vector<std::string> Numbered(int from, int to) {
  std::vector<std::string> lines;
  for (int n = from; n <= to; ++n) lines.push_back("line " + std::to_string(n));
  return lines;
}

// Job bytes and the pages they must give. An empty page in the list is a blank sheet, while an
// empty string within a page is a blank line.
struct LayoutCase {
  const char* name;
  std::string job;
  Pages pages;
};
void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << c.name;
}

class PdfLayout : public ::testing::TestWithParam<LayoutCase> {};

// Checks the layout alone, without writing a file, so it needs no PDF tools.
TEST_P(PdfLayout, PagesAsTheLinePrinterLaysThemOut) {
  EXPECT_EQ(plat::PdfPages(GetParam().job), GetParam().pages);
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, PdfLayout,
    ::testing::Values(
        LayoutCase{"LinesOnOnePage", "a\r\nb\r\n", {{"a", "b"}}},
        LayoutCase{"LineFeedsAloneEndLinesToo", "a\nb\n", {{"a", "b"}}},
        LayoutCase{"LastLineWithoutEnd", "a\r\nb", {{"a", "b"}}},
        LayoutCase{"BlankLinesKept", "a\r\n\r\nb\r\n", {{"a", "", "b"}}},
        LayoutCase{"FormFeedLineStartsANewPage", "a\r\n\f\r\nb\r\n", {{"a"}, {"b"}}},
        LayoutCase{"TrailingFormFeedAddsNoPage", "a\r\n\f\r\n", {{"a"}}},
        LayoutCase{"TextAfterAFormFeedOpensTheNextPage", "a\fb\r\n", {{"a"}, {"b"}}},
        LayoutCase{"TwoFormFeedsLeaveABlankPage", "a\r\n\f\r\n\f\r\nb\r\n", {{"a"}, {}, {"b"}}},
        LayoutCase{"SixtySeventhLineStartsPageTwo",
                   CrLf(Numbered(1, 67)),
                   {Numbered(1, 66), Numbered(67, 67)}},
        LayoutCase{"FullPageThenFormFeedGivesNoBlankPage",
                   CrLf(Numbered(1, 66)) + "\f\r\nnext\r\n",
                   {Numbered(1, 66), {"next"}}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

// The colon belongs to the prefix: "pdfOUT.PDF" is an ordinary file name.
TEST(PdfDestination, PrefixInAnyCase) {
  EXPECT_TRUE(plat::IsPdfDestination("pdf:OUT.PDF"));
  EXPECT_TRUE(plat::IsPdfDestination("PDF:out.pdf"));
  EXPECT_FALSE(plat::IsPdfDestination("pdfOUT.PDF"));
  EXPECT_FALSE(plat::IsPdfDestination("|lp"));
  EXPECT_FALSE(plat::IsPdfDestination("OUT.PDF"));
}

// The shell's status is 0 only if both tools are found; tests that read a PDF back skip themselves
// otherwise.
bool HavePoppler() {
  return std::system(
             "command -v pdftotext >/dev/null 2>&1 && command -v pdfinfo >/dev/null 2>&1") == 0;
}

// Gives -1 when pdfinfo prints no page count, as for a missing file, so the caller's comparison
// fails with a plain number.
int PageCount(const std::string& pdf) {
  std::istringstream info(CommandOutput("pdfinfo '" + pdf + "' 2>/dev/null"));
  std::string line;
  while (std::getline(info, line))
    if (line.rfind("Pages:", 0) == 0) return std::stoi(line.substr(6));
  return -1;
}

// The text lines of one page read at the 10-point font's pitch of 6
// points, so blanks inside a line stay as printed; the page's left margin
// (36 points, six columns) is taken off again.  Trailing blanks and empty
// end lines are dropped.
std::vector<std::string> PageText(const std::string& pdf, int page) {
  const std::string n = std::to_string(page);
  std::istringstream text(
      CommandOutput("pdftotext -fixed 6 -f " + n + " -l " + n + " '" + pdf + "' - 2>/dev/null"));
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(text, line)) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\f')) line.pop_back();
    // Only the margin's six blanks go: a line indented by three arrives with nine and keeps three.
    // A line without the full margin is left as it is.
    if (line.compare(0, 6, "      ") == 0) line.erase(0, 6);
    lines.push_back(line);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  while (!lines.empty() && lines.front().empty()) lines.erase(lines.begin());
  return lines;
}

class PdfJob : public ScenarioTest {
 protected:
  // Takes out any replacement printer, so that jobs go where RUX_PRINTER says.
  PdfJob() { plat::setPrinter(nullptr); }
  // The cut after three bytes falls inside the first line, so the printer has to join the parts
  // before laying out pages. A job shorter than three bytes would make substr throw.
  void print(const std::string& job) {
    plat::printer().send(job.substr(0, 3));
    plat::printer().send(job.substr(3));
    plat::printer().endJob();
  }
};

TEST_F(PdfJob, EveryPageReadsBackAsPrinted) {
  if (!HavePoppler()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  plat::EnvSetting dest("RUX_PRINTER", "pdf:OUT.PDF");
  // Page 1 ends with a form feed; pages 2 and 3 are 70 lines cut at 66.
  const std::vector<std::string> first = {"HARWICK VALLEY PAPER MILL", "   Part  P-100  Qty 4",
                                          "caf\x82 \xC4\xC4\xC4 end",
                                          "(330)\xFF"
                                          "555-0142"};
  print(CrLf(first) + "\f\r\n" + CrLf(Numbered(1, 70)) + "\f\r\n");
  const std::string pdf = (dir.path() / "OUT.PDF").string();
  // Asserted, because reading pages makes no sense if the count is wrong. The last form feed must
  // not add a fourth.
  ASSERT_EQ(PageCount(pdf), 3);
  // 0x82 comes back as e acute, each 0xC4 line character as '-', and 0xFF as a plain blank.
  EXPECT_EQ(PageText(pdf, 1),
            (std::vector<std::string>{"HARWICK VALLEY PAPER MILL", "   Part  P-100  Qty 4",
                                      "caf\xC3\xA9 --- end", "(330) 555-0142"}));
  EXPECT_EQ(PageText(pdf, 2), Numbered(1, 66));
  EXPECT_EQ(PageText(pdf, 3), Numbered(67, 70));
}

TEST_F(PdfJob, ALaterJobNeverReplacesAnEarlierOne) {
  if (!HavePoppler()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  plat::EnvSetting dest("RUX_PRINTER", "pdf:OUT.PDF");
  print("first job\r\n");
  print("second job\r\n");
  print("third job\r\n");
  // Read only after all three jobs, so a later job that overwrote an earlier file would show. The
  // number goes before the extension and starts at 2.
  EXPECT_EQ(PageText("OUT.PDF", 1), std::vector<std::string>{"first job"});
  EXPECT_EQ(PageText("OUT-2.PDF", 1), std::vector<std::string>{"second job"});
  EXPECT_EQ(PageText("OUT-3.PDF", 1), std::vector<std::string>{"third job"});
}

TEST_F(PdfJob, WideLinesAreKeptWhole) {
  if (!HavePoppler()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  plat::EnvSetting dest("RUX_PRINTER", "pdf:WIDE.PDF");
  // 5 + 120 + 3 makes 128 characters, which must come back as one line, neither cut nor wrapped.
  const std::string wide = "BEGIN" + std::string(120, '.') + "END";
  print(wide + "\r\n");
  // A smaller font, so the text is read without the pitch.
  EXPECT_EQ(CommandOutput("pdftotext WIDE.PDF - 2>/dev/null"), wide + "\n\n\f");
}

TEST_F(PdfJob, AnUnwritablePlaceIsTheDeviceFault) {
  plat::EnvSetting dest("RUX_PRINTER", "pdf:NODIR\\OUT.PDF");
  EXPECT_EQ(ErrorOf([&] { print("text\r\n"); }), plat::kDeviceFault);
  // A missing directory must not be created on the way to the fault.
  EXPECT_FALSE(std::filesystem::exists("NODIR"));
}

}  // namespace
