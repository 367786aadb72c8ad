// Two users' real programs side by side on one copy of the demo, each in
// a tmux session of its own: on one work order the second offplan may only
// view it and the first's save is kept; work orders printed by two
// offplans at once, or printed by offplan while the scheduled work-order
// program makes its own, get numbers of their own.
#include <chrono>
#include <ctime>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/terminal/tmux_session.h"

namespace {

using tmux_session::FileText;
using tmux_session::RuxInTmux;
using tmux_session::WaitUntil;
namespace fs = std::filesystem;

constexpr size_t kWorkOrderLength = 712;

std::string Trimmed(std::string s) {
  s.erase(0, s.find_first_not_of(' '));
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// Today as the programs write it: mm-dd-yyyy.
std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%m-%d-%Y", &local);
  return text;
}

class WorkOrdersOfTwoUsers : public RuxInTmux {
 protected:
  void StartOffplan(const std::string& user) { LaunchIn(user, install_, "offplan 1"); }
  void StartBoth() {
    for (const std::string user : {"u1", "u2"}) {
      StartOffplan(user);
      ASSERT_TRUE(WaitFor(user, "P-101, PROCESS WATER PUMP NO. 1")) << Screen(user);
    }
  }
  // WORK ORDERS / Work Orders, on to the work order numbered `number`.
  void OpenWorkOrder(const std::string& user, const std::string& pages, const std::string& number) {
    Send(user, "F1 Right Right Right Right Enter Enter");
    ASSERT_TRUE(WaitFor(user, "Week/Date Printed.")) << Screen(user);
    Send(user, pages);
    ASSERT_TRUE(WaitFor(user, "W. O. #     " + number)) << Screen(user);
  }
  std::vector<std::string> WorkOrders(const std::string& file = "USWORK.LST") {
    const std::string bytes = FileText(install_ / "DATA" / file);
    std::vector<std::string> records;
    for (size_t at = 0; at + kWorkOrderLength <= bytes.size(); at += kWorkOrderLength)
      records.push_back(bytes.substr(at, kWorkOrderLength));
    return records;
  }
  // The numbers of the records of a work-order file from `from` on.
  std::vector<std::string> NumbersIn(const std::string& file, size_t from) {
    std::vector<std::string> numbers;
    const std::vector<std::string> records = WorkOrders(file);
    for (size_t n = from; n < records.size(); ++n)
      numbers.push_back(Trimmed(records[n].substr(1, 10)));
    return numbers;
  }
  std::string TodaysPrefix() {
    const std::string today = Today();
    return today.substr(0, 2) + today.substr(3, 2) + today.substr(8, 2) + "-";
  }
  // The counter of today before anything was made: 1 after another date.
  long FirstOfToday(const std::vector<std::string>& counterBefore) {
    return counterBefore.at(4) == Today() ? std::stol(counterBefore.at(0)) : 1;
  }
  std::vector<std::string> Counter() {
    std::vector<std::string> lines;
    std::string text = FileText(install_ / "WORK.CFG");
    for (size_t end; (end = text.find("\r\n")) != std::string::npos; text.erase(0, end + 2))
      lines.push_back(text.substr(0, end));
    return lines;
  }
};

// u1 has the compressor's open work order (record 3) first: u2, on the
// same one, is told and changes nothing; u1's completion is saved and
// posted, and stays so when u2 leaves.
TEST_F(WorkOrdersOfTwoUsers, OnOneWorkOrderTheSecondMayOnlyViewAndTheFirstsSaveIsKept) {
  StartBoth();
  OpenWorkOrder("u1", "PgDn PgDn", "122126-1");
  OpenWorkOrder("u2", "PgDn PgDn", "122126-1");
  Send("u2", "D");
  ASSERT_TRUE(WaitFor("u2", "IN USE BY ANOTHER USER - VIEW ONLY")) << Screen("u2");
  Send("u2", "x");
  Send("u1", "D");
  Send("u1", "-l FIRSTUSER");
  Send("u1", "Enter");
  ASSERT_TRUE(WaitFor("u1", "FIRSTUSER")) << Screen("u1");
  Send("u1", "S");
  // The posting's box for the compressor's PM tasks, when one falls due.
  ASSERT_TRUE(WaitUntil([&] {
    if (Screen("u1").find("Required") != std::string::npos) Send("u1", "x");
    const std::string record = WorkOrders().at(2);
    return record.substr(707, 1) == "1";
  })) << Screen("u1");
  EXPECT_EQ(Trimmed(WorkOrders().at(2).substr(129, 20)), "FIRSTUSER");
  // Still u1's: u2 is told again, and nothing u2 types reaches the file.
  Send("u2", "A");
  ASSERT_TRUE(WaitFor("u2", "IN USE BY ANOTHER USER - VIEW ONLY")) << Screen("u2");
  Send("u2", "x Escape Escape");
  ASSERT_TRUE(WaitForEnd("u2")) << Screen("u2");
  const std::string record = WorkOrders().at(2);
  EXPECT_EQ(Trimmed(record.substr(129, 20)), "FIRSTUSER");
  EXPECT_EQ(record.substr(707, 1), "1");
}

// Both print three work orders of the task shown at the same time: six new
// records, six numbers of today, and the counter after the last of them.
TEST_F(WorkOrdersOfTwoUsers, WorkOrdersPrintedAtOnceGetNumbersOfTheirOwn) {
  const size_t before = WorkOrders().size();
  const std::vector<std::string> counterBefore = Counter();
  StartBoth();
  const std::string print = "F1 Right Right Right Right Enter Down Down Enter";
  for (int i = 0; i < 3; ++i) {
    Send("u1", print);
    Send("u2", print);
  }
  ASSERT_TRUE(WaitUntil([&] { return WorkOrders().size() == before + 6; })) << WorkOrders().size();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the last counter written
  const std::vector<std::string> numbers = NumbersIn("USWORK.LST", before);
  for (const std::string& number : numbers) EXPECT_EQ(number.substr(0, 7), TodaysPrefix());
  EXPECT_EQ(std::set<std::string>(numbers.begin(), numbers.end()).size(), 6u);
  EXPECT_EQ(std::stol(Counter().at(0)), FirstOfToday(counterBefore) + 6);
  EXPECT_EQ(Counter().at(4), Today());
  for (const std::string user : {"u1", "u2"}) Send(user, "Escape");
}

// The scheduled work-order program makes the seven work orders due while
// the task program prints three: ten numbers, none the same in the two
// files, and the shared counter after the last.
TEST_F(WorkOrdersOfTwoUsers, TheTaskProgramAndTheScheduledWorkOrdersNumberAtOnceEachTheirOwn) {
  const size_t before = WorkOrders().size();
  const std::vector<std::string> counterBefore = Counter();
  StartOffplan("u1");
  ASSERT_TRUE(WaitFor("u1", "P-101, PROCESS WATER PUMP NO. 1")) << Screen("u1");
  LaunchIn("u2", install_, "work 1");
  ASSERT_TRUE(WaitFor("u2", "Scheduled Work Orders - Equipment")) << Screen("u2");
  Send("u2", "F1 Enter Enter");
  ASSERT_TRUE(WaitFor("u2", "Enter Date mm-dd-yy")) << Screen("u2");
  Send("u2", "-l 12-23-26");
  Send("u2", "Enter");
  for (int i = 0; i < 3; ++i) Send("u1", "F1 Right Right Right Right Enter Down Down Enter");
  ASSERT_TRUE(WaitFor("u2", "7 Work Orders Created")) << Screen("u2");
  ASSERT_TRUE(WaitUntil([&] { return WorkOrders().size() == before + 3; })) << WorkOrders().size();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  std::vector<std::string> numbers = NumbersIn("USWORK.LST", before);
  const std::vector<std::string> scheduled = NumbersIn("SCWORK.LST", 0);
  EXPECT_EQ(scheduled.size(), 7u);
  numbers.insert(numbers.end(), scheduled.begin(), scheduled.end());
  for (const std::string& number : numbers) EXPECT_EQ(number.substr(0, 7), TodaysPrefix());
  EXPECT_EQ(std::set<std::string>(numbers.begin(), numbers.end()).size(), 10u);
  EXPECT_EQ(std::stol(Counter().at(0)), FirstOfToday(counterBefore) + 10);
  Send("u2", "x Escape");
  Send("u1", "Escape");
}

}  // namespace
