// The history printout: its head, its entry lines and its pages of
// sixteen entries.
#include <gtest/gtest.h>

#include "tests/valve/history_fixture.h"

namespace valve_test {
namespace {

std::vector<std::string> Head(int page) {
  // "Test Plant" is 10 long: column 35; the title is 39 long: column 20
  // (20.5 rounded half to even).
  return {PrintedLine().at(1, "01-05-1995").at(35, "Test Plant").at(72, "08:00:00"),
          PrintedLine().at(35, std::string(10, '~')),
          PrintedLine()
              .at(20, "VALVE HISTORY FOR #V01, MAIN GATE VALVE")
              .at(70, "Page  " + std::to_string(page) + " "),
          PrintedLine().at(1, "Task # 1 ").at(50, "Date Completed "),
          PrintedLine()
              .at(1, "Cost ")
              .at(12, "Meter Reading")
              .at(30, "Priority")
              .at(43, "Man Hrs.")
              .at(55, "Completed By"),
          std::string(79, '-')};
}

// The member names do not follow the printed headings: extra stands under Priority, by under Man
// Hrs. and priority under Completed By. An entry with "12", "JONES", "3" as its last three values
// prints 3, 12 and JONES on the second line.
std::vector<std::string> EntryLines(const Entry& e) {
  using common::Fit;
  return {PrintedLine().at(1, Fit(e.task, 40)).at(50, Fit(e.date, 10)),
          PrintedLine()
              .at(1, Fit(e.cost, 10))
              .at(12, Fit(e.hours, 10))
              .at(30, Fit(e.extra, 1))
              .at(43, Fit(e.by, 10))
              .at(55, Fit(e.priority, 20)),
          std::string(60, '-')};
}

class HistoryPrint : public HistoryScenario {
 public:
  // Counts plain beeps only; events with any other text are passed over.
  int Beeps() const {
    int n = 0;
    for (const std::string& e : speaker.events) n += e == "beep";
    return n;
  }
};

TEST_F(HistoryPrint, PrintsTheLiveEntriesUnderTheHeadLineForLine) {
  InstallValve();
  const Entry one{'S', "REPACK STEM", "03-15-93", "125.50", "1250", "12", "JONES", "3"};
  const Entry two{'u', "NEW SEAT", "04-01-93"};  // live for the printout: upper-cased
  WriteHistory({one, {'T', "FREE"}, two});
  Log(5);
  Key(kEsc);
  Run();
  std::vector<std::string> expected = Head(1);
  Append(expected, EntryLines(one));
  Append(expected, EntryLines(two));
  // Two entries do not fill the page, so the one form feed is that of the job's end, and no beep
  // goes with it.
  expected.push_back(kFormFeed);
  EXPECT_EQ(printer.output, CrLf(expected));
  EXPECT_EQ(Beeps(), 0);
}

struct PageCase {
  int entries;
  int pages;
  // One for each full page, so entries / 16 rounded down: 33 entries give 2.
  int beeps;
};
void PrintTo(const PageCase& c, std::ostream* os) {
  *os << c.entries << " entries";
}

class HistoryPrintPages : public HistoryPrint, public ::testing::WithParamInterface<PageCase> {};

// Each page holds 16 entries; a full page is fed at once with a beep, and
// the job ends with a form feed of its own.
TEST_P(HistoryPrintPages, HoldSixteenEntriesEach) {
  InstallValve();
  std::vector<Entry> entries;
  for (int n = 1; n <= GetParam().entries; ++n)
    entries.push_back({'F', "TASK " + std::to_string(n)});
  WriteHistory(entries);
  Log(5);
  Key(kEsc);
  Run();
  std::vector<std::string> expected;
  for (int n = 1; n <= GetParam().entries; ++n) {
    // A head is due only when an entry follows it. Entry 17 gives (17 - 1) / 16 + 1 = 2, the head
    // of page 2.
    if ((n - 1) % 16 == 0) Append(expected, Head((n - 1) / 16 + 1));
    Append(expected, EntryLines(entries[n - 1]));
    if (n % 16 == 0) expected.push_back(kFormFeed);
  }
  // With exactly 16 entries this is a second form feed directly after the first, and no head
  // stands between them.
  expected.push_back(kFormFeed);
  EXPECT_EQ(printer.output, CrLf(expected));
  EXPECT_EQ(Beeps(), GetParam().beeps);
}

// 15, 16 and 17 lie around the page limit; 33 shows that the count starts afresh on the second
// page too.
INSTANTIATE_TEST_SUITE_P(Pages, HistoryPrintPages,
                         ::testing::Values(PageCase{15, 1, 0}, PageCase{16, 1, 1},
                                           PageCase{17, 2, 1}, PageCase{33, 3, 2}),
                         [](const auto& info) {
                           return std::to_string(info.param.entries) + "Entries";
                         });

}  // namespace
}  // namespace valve_test
