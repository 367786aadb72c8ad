// The help program: its text file, the index, paging through a topic,
// printing, the log lines and the error window.
#include "companions/help/help.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "companions/back/back.h"
#include "main/rux.h"
#include "tests/main/rux_scenario.h"

namespace {

using namespace rux_test;
using help::HelpTopic;

const plat::KeyString kCtrlPgDn = plat::Extended(plat::kCtrlPgDn);
const plat::KeyString kCtrlPgUp = plat::Extended(plat::kCtrlPgUp);

// Reads the text from the source tree, so these checks need no installation.
std::vector<HelpTopic> ShippedTopics() {
  return help::LoadHelpFile(std::string(RUX_SOURCE_DIR) + "/companions/help/RUXHELP.TXT");
}

// ---------------------------------------------------------------------
// The text file's form.

struct ParseCase {
  const char* name;
  // The raw lines given to the parser; topics holds what must come out of them.
  std::vector<std::string> lines;
  std::vector<HelpTopic> topics;
};
void PrintTo(const ParseCase& c, std::ostream* os) {
  *os << c.name;
}

class HelpTextForm : public ::testing::TestWithParam<ParseCase> {};

TEST_P(HelpTextForm, TopicsAndTheirLines) {
  const std::vector<HelpTopic> got = help::ParseHelpText(GetParam().lines);
  // Stops the test when the counts differ, because the loop indexes both lists by the same number.
  ASSERT_EQ(got.size(), GetParam().topics.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].title, GetParam().topics[i].title);
    EXPECT_EQ(got[i].lines, GetParam().topics[i].lines);
  }
}

// In the tab case "ab" fills two columns, so the tab becomes six blanks and "c" starts the next
// group of eight.
INSTANTIATE_TEST_SUITE_P(
    Files, HelpTextForm,
    ::testing::Values(
        ParseCase{
            "TwoTopics", {"@One", "a", "b", "@Two", "c"}, {{"One", {"a", "b"}}, {"Two", {"c"}}}},
        ParseCase{"TextBeforeTheFirstTopicIsAComment", {"intro", "@One", "a"}, {{"One", {"a"}}}},
        ParseCase{"SemicolonLinesAreComments", {"@One", "; note", "a"}, {{"One", {"a"}}}},
        ParseCase{"TitleBlanksTrimmed", {"@  Spaced Title  ", "a"}, {{"Spaced Title", {"a"}}}},
        ParseCase{"TrailingBlanksAndCarriageReturnsGo", {"@One", "a   "}, {{"One", {"a"}}}},
        ParseCase{"TabsToTheNextEighthColumn", {"@One", "ab\tc"}, {{"One", {"ab      c"}}}},
        ParseCase{"BlankLinesInsideKeptAtTheEndDropped",
                  {"@One", "a", "", "b", "", ""},
                  {{"One", {"a", "", "b"}}}},
        ParseCase{"ATopicWithoutText", {"@One", "@Two", "x"}, {{"One", {}}, {"Two", {"x"}}}},
        ParseCase{"NoTopicAtAll", {"just text"}, {}}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

// A file that holds nothing but comments is an error of its own, distinct from a file that is not
// there.
TEST(HelpFile, NoTopicsIsAnError) {
  testing_support::TempDir dir;
  testing_support::WriteFile("EMPTY.TXT", "; nothing here\r\n");
  EXPECT_EQ(testing_support::ErrorOf([] { help::LoadHelpFile("EMPTY.TXT"); }), plat::kInputPastEnd);
  EXPECT_EQ(testing_support::ErrorOf([] { help::LoadHelpFile("MISSING.TXT"); }),
            plat::kFileNotFound);
}

// The shipped texts fit the topic window and every topic says something.
TEST(ShippedHelp, TopicsFitTheWindowAndHaveUniqueTitles) {
  const std::vector<HelpTopic> topics = ShippedTopics();
  std::vector<std::string> titles;
  for (const HelpTopic& t : topics) {
    EXPECT_FALSE(t.lines.empty()) << t.title;
    // 38 is the width of the header window, columns 21 to 58. A longer title would be cut there.
    EXPECT_LE(t.title.size(), 38u) << t.title;
    for (const std::string& line : t.lines)
      EXPECT_LE(line.size(), static_cast<size_t>(help::kTextWidth)) << t.title << ": " << line;
    // Upper case makes titles that differ in case alone count as duplicates. The sort then brings
    // equal titles side by side, which is what adjacent_find needs.
    titles.push_back(common::Upper(t.title));
  }
  std::sort(titles.begin(), titles.end());
  EXPECT_EQ(std::adjacent_find(titles.begin(), titles.end()), titles.end());
}

// Every menu item of the programs built here is explained somewhere.
TEST(ShippedHelp, NamesEveryMenuItem) {
  // The line ends are kept, so an item name that wraps from one line to the next is not found and
  // fails the check.
  std::string all;
  for (const HelpTopic& t : ShippedTopics())
    for (const std::string& line : t.lines) all += line + "\n";
  const ui::MenuTable menus[] = {rux::MainMenuTable(), back::BackMenuTable(),
                                 help::HelpMenuTable()};
  for (const ui::MenuTable& menu : menus)
    for (size_t t = 1; t < menu.size(); ++t)
      for (size_t i = 1; i < menu[t].size(); ++i)
        EXPECT_NE(all.find(common::Trim(menu[t][i])), std::string::npos)
            << common::Trim(menu[t][0]) << " / " << common::Trim(menu[t][i]);
}

// ---------------------------------------------------------------------
// The program on the memory console, with the texts copied beside it.

class HelpProgram : public RuxScenario {
 protected:
  // Installs first, because the topics are then read from the path the program itself uses. The
  // tests compare the screen with that copy.
  HelpProgram() {
    Install();
    topics = help::LoadHelpFile(help::HelpFilePath());
  }
  // The title inside the header window (columns 21 to 58).
  std::string Header() const { return common::Trim(console.text(3, 21, 38)); }
  // Counts from 0 at the top of the text window. Leading blanks are kept, so an indented help line
  // can be compared as it is.
  std::string TextRow(int n) const {
    return common::TrimRight(console.text(help::kTextTop + n, help::kTextCol, help::kTextWidth));
  }
  bool Shows(const std::string& s) const { return console.contains(s); }
  // "Page n of m" on the bottom frame of the text window.
  std::string PageLabel() const {
    // The row just below the last text row, where the frame runs.
    const std::string row = console.rowText(help::kTextTop + help::kTextRows);
    const size_t from = row.find(" Page ");
    if (from == std::string::npos) return "";
    // Cuts from "Page" up to the blank after the total. In " Page 2 of 5 " the label starts at 1,
    // " of " is found at 7 and the closing blank at 12, so 11 characters are taken: "Page 2 of 5".
    return row.substr(from + 1, row.find(' ', row.find(" of ", from) + 4) - from - 1);
  }
  std::vector<HelpTopic> topics;
};

TEST_F(HelpProgram, EveryTopicOpensFromTheIndex) {
  std::vector<std::string> headers, firstLines;
  for (size_t n = 0; n < topics.size(); ++n) {
    // Each round starts at the top of the index, so topic n takes n times Down. The Home at the
    // end of the round restores that start.
    for (size_t d = 0; d < n; ++d) Key(kDown);
    Key(kEnter);
    // The results are appended in order and not stored by n, because the loop has long finished
    // when these steps run.
    Then([&] {
      headers.push_back(Header());
      firstLines.push_back(TextRow(0));
    });
    Key(kEsc);  // back to the index
    Key(kHome);
  }
  Key(kEsc);
  EXPECT_EQ(help::RunHelp(), 0);
  ASSERT_EQ(headers.size(), topics.size());
  for (size_t n = 0; n < topics.size(); ++n) {
    EXPECT_EQ(headers[n], topics[n].title.substr(0, 38));
    EXPECT_EQ(firstLines[n], topics[n].lines[0]) << topics[n].title;
  }
}

TEST_F(HelpProgram, PagingThroughTheLongestTopic) {
  // Of several topics with the same greatest length, the first is taken, and its index is the
  // number of Downs needed to reach it.
  const auto longest = std::max_element(topics.begin(), topics.end(), [](auto& a, auto& b) {
    return a.lines.size() < b.lines.size();
  });
  const int index = static_cast<int>(longest - topics.begin());
  const int lines = static_cast<int>(longest->lines.size());
  // With more than one line beyond a full window, the last top is at least 2, so the positions
  // after PgDn, after Up and at the start all differ.
  ASSERT_GT(lines, help::kTextRows + 1) << "a topic of two pages or more";
  const int pages = (lines + help::kTextRows - 1) / help::kTextRows;
  const int lastTop = lines - help::kTextRows;
  for (int d = 0; d < index; ++d) Key(kDown);
  Key(kEnter);
  std::vector<int> tops;
  std::vector<std::string> pageLabels;
  // Queues a look at the screen at this point in the key script. The captured variables are filled
  // during RunHelp, so they must stay alive until it returns.
  auto note = [&] {
    Then([&] {
      const std::string top = TextRow(0);
      const auto& t = longest->lines;
      // Which line is on the first row (the first line with that text from
      // where it can be).
      int n = 0;
      while (n < lines && t[n] != top) ++n;
      tops.push_back(n);
      pageLabels.push_back(PageLabel());
    });
  };
  note();
  Key(kPgDn);
  note();
  Key(kUp);
  note();
  Key(kEnd);
  note();
  Key(kPgDn);  // nothing after the end
  note();
  Key(kHome);
  note();
  Key(kPgUp);  // nothing before the start
  note();
  std::string next, back;
  Key(kCtrlPgDn);
  Then([&] { next = Header(); });
  Key(kCtrlPgUp);
  Then([&] { back = Header(); });
  Key(kEsc);
  Key(kEsc);
  EXPECT_EQ(help::RunHelp(), 0);
  // In a topic shorter than two full windows, PgDn stops at the last top, so that the window stays
  // filled.
  const int afterPgDn = std::min(help::kTextRows, lastTop);
  EXPECT_EQ(tops, (std::vector<int>{0, afterPgDn, afterPgDn - 1, lastTop, lastTop, 0, 0}));
  auto label = [&](int page) {
    return "Page " + std::to_string(page) + " of " + std::to_string(pages);
  };
  // A page counts as shown once its last line is.
  auto pageOf = [&](int top) {
    return (std::min(top + help::kTextRows, lines) + help::kTextRows - 1) / help::kTextRows;
  };
  EXPECT_EQ(pageLabels, (std::vector<std::string>{label(1), label(pageOf(afterPgDn)),
                                                  label(pageOf(afterPgDn - 1)), label(pages),
                                                  label(pages), label(1), label(1)}));
  // The longest topic must not be the last one, since Ctrl-PgDn needs a topic after it and the
  // next check indexes it.
  ASSERT_LT(index + 1, static_cast<int>(topics.size()));
  EXPECT_EQ(next, topics[index + 1].title.substr(0, 38));
  EXPECT_EQ(back, longest->title.substr(0, 38));
}

TEST_F(HelpProgram, ALetterMovesToTheNextTopicStartingWithIt) {
  // The first two topics whose titles start with "V".
  std::vector<size_t> vs;
  for (size_t n = 0; n < topics.size(); ++n)
    if (topics[n].title[0] == 'V') vs.push_back(n);
  // Two such titles are needed to see the second key press move on from the first match.
  ASSERT_GE(vs.size(), 2u);
  Keys("v");
  Key(kEnter);
  std::string first, second;
  Then([&] { first = Header(); });
  Key(kEsc);
  // The index keeps its place after a topic is closed, so the same letter now finds the second
  // title. The change from "v" to "V" shows that case does not matter.
  Keys("V");
  Key(kEnter);
  Then([&] { second = Header(); });
  Key(kEsc);
  Key(kEsc);
  EXPECT_EQ(help::RunHelp(), 0);
  EXPECT_EQ(first, topics[vs[0]].title.substr(0, 38));
  EXPECT_EQ(second, topics[vs[1]].title.substr(0, 38));
}

struct PrintCase {
  const char* name;
  // The first line of USER.TMP, the level as text.
  std::string levelText;
  bool prints;
};
void PrintTo(const PrintCase& c, std::ostream* os) {
  *os << c.name;
}

class HelpPrint : public HelpProgram, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(HelpPrint, TopicPrintsFromLevelOne) {
  // Installs again, this time with security on, so that the level in USER.TMP counts.
  Install({.security = "Y"});
  WriteFile("USER.TMP", CrLf({GetParam().levelText, "ANN"}));
  // Moves to the second topic, so the output must follow the chosen topic and not simply the first
  // one.
  Key(kDown);
  Key(kF1);
  MenuKeys(1, 2);  // TOPIC / Print Topic
  Key(kEsc);
  EXPECT_EQ(help::RunHelp(), 0);
  // Below the level nothing may reach the printer, not even an empty job, and the checks on the
  // text do not apply.
  if (!GetParam().prints) {
    EXPECT_EQ(printer.jobs, 0);
    EXPECT_EQ(printer.output, "");
    return;
  }
  EXPECT_EQ(printer.jobs, 1);
  EXPECT_NE(printer.output.find("HELP: " + topics[1].title + "\r\n"), std::string::npos);
  // The line ends on both sides make this a match of a whole printed line, so a cut or joined line
  // fails.
  for (const std::string& line : topics[1].lines)
    EXPECT_NE(printer.output.find("\r\n" + line + "\r\n"), std::string::npos) << line;
  // The job ends with a form feed and a line end, three bytes in all, so the page is ejected.
  EXPECT_EQ(printer.output.substr(printer.output.size() - 3), "\f\r\n");
}

INSTANTIATE_TEST_SUITE_P(Levels, HelpPrint,
                         ::testing::Values(PrintCase{"LevelZeroPrintsNothing", "0", false},
                                           PrintCase{"LevelOnePrints", "1", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HelpProgram, LogLinesAndF10FromATopic) {
  Key(kEnter);
  // Ends the program from inside a topic, without going back to the index. The log must still get
  // its EXIT line.
  Key(kF10);
  EXPECT_EQ(help::RunHelp(), 0);
  const std::vector<std::string> log = UserLog();
  ASSERT_EQ(log.size(), 2u);
  // The expected time is taken after the run, so it matches as long as the scenario's clock stands
  // still in between.
  EXPECT_EQ(log[0], "  SHELL to Help Index At " + plat::TimeText());
  EXPECT_EQ(log[1], "  EXIT From Help Index At " + plat::TimeText());
}

TEST_F(HelpProgram, ScreenSaverAfterTwoMinutesThenTheIndexAgain) {
  bool saver = false, indexAgain = false;
  // One second more than the two minutes.
  Then([&] { clock.advance(121); });
  Then([&] { saver = Shows("HIT ANY KEY"); });
  // The key that ends the saver. The index must come back with its header and the first topic on
  // its top row.
  Keys("k");
  Then([&] {
    indexAgain = Header() == "Help Index" && TextRow(0).find(topics[0].title) != std::string::npos;
  });
  Key(kEsc);
  EXPECT_EQ(help::RunHelp(), 0);
  EXPECT_TRUE(saver);
  EXPECT_TRUE(indexAgain);
}

TEST_F(HelpProgram, MissingConfigurationIsTheErrorWindow) {
  // Removed after the constructor has installed it, so the program fails while starting.
  std::filesystem::remove("MASTER.CFG");
  bool window = false;
  Then([&] { window = Shows("ERROR --->  53"); });
  Key(kEnter);  // the key the error window waits for
  EXPECT_EQ(help::RunHelp(), 1);
  EXPECT_TRUE(window);
  const std::vector<std::string> errors = plat::ReadTextLines("RUXERR.LOG");
  ASSERT_EQ(errors.size(), 1u);
  // Compares the beginning of the line alone; the time that follows is left open.
  EXPECT_EQ(errors[0].rfind("HELP.EXE          Error  =  53 At ", 0), 0u) << errors[0];
  // The failure comes before the SHELL line is written, so the user log stays empty.
  EXPECT_TRUE(UserLog().empty());
}

}  // namespace
