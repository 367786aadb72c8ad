/*
 * Tests how the lines of MASTER.CFG become entries, capacities, options, colours and screen
 * attributes, and how the entries go back to the file. Most tests take lines from SampleEntries,
 * change a few, write them out and read them through the fixture's Load; the save tests then
 * compare the whole file byte for byte. Other tests use no file and call the computing functions
 * on a MasterConfig or Colours filled in memory. Entries count from 1 and vector elements from 0,
 * hence the - 1 wherever a line is changed.
 */
#include "common/config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/keys.h"
#include "tests/support/harness.h"

namespace {

using common::MasterConfig;
using testing_support::CrLf;
using testing_support::ReadFile;
using testing_support::WriteFile;

// The lines of a MASTER.CFG: entry n is element n - 1.
std::vector<std::string> SampleEntries(int count) {
  // The eight capacities are all different, and so are the eight colours, so reading a
  // neighbouring entry by mistake gives a wrong number. The directories and the two options are
  // alike and cannot show such a mix-up.
  std::vector<std::string> e = {"Riverside Pumping Station",
                                "12 Mill Road",
                                "Easton",
                                "PA",
                                "18042",
                                "(610)555-0100",
                                "J. SMITH",
                                "C:\\INVENTOR\\",
                                "C:\\INVENTOR\\",
                                "C:\\INVENTOR\\",
                                "C:\\INVENTOR\\",
                                "C:\\INVENTOR\\",
                                "C:\\INVENTOR\\",
                                "C:\\INVENTOR\\",
                                "C:\\INVENTOR\\",
                                "30",
                                "31",
                                "32",
                                "33",
                                "34",
                                "35",
                                "36",
                                "37",  // 16..23
                                "SECRET",
                                "1",  // 24, 25
                                "2",
                                "11",
                                "12",
                                "13",
                                "3",
                                "7",
                                "10",
                                "6",  // 26..33
                                "N",
                                "N",
                                "spare"};  // 34..36
  // A count of 35 drops the spare last entry, and 25 drops the colours and both options as well. A
  // count above 36 would add empty lines.
  e.resize(count);
  return e;
}

class MasterConfigTest : public testing_support::ScenarioTest {
 protected:
  // Starts from a fresh MasterConfig each time, so nothing of an earlier load can show through.
  // ReloadingForgetsEntriesOfTheFormerFile therefore calls LoadMasterConfig itself for its second
  // read.
  MasterConfig Load(common::EmptyCapacity empty = common::EmptyCapacity::Fifty) {
    MasterConfig cfg;
    common::LoadMasterConfig(cfg, empty);
    return cfg;
  }
  // Gives the number of the error that the load raises, or 0 when it succeeds. The config read is
  // thrown away, so a test that also wants the entries loads again.
  int ErrorOfLoad() {
    return testing_support::ErrorOf([this] { Load(); });
  }
};

TEST_F(MasterConfigTest, ReadsEveryEntryAndTheColours) {
  WriteFile("MASTER.CFG", CrLf(SampleEntries(35)));
  MasterConfig cfg = Load();
  EXPECT_EQ(cfg.linesRead, 35);
  EXPECT_EQ(cfg[common::kPlantName], "Riverside Pumping Station");
  // The directory entry and the file name are joined as they are; the backslash comes from the end
  // of the entry.
  EXPECT_EQ(cfg.path(common::kDirParts, "PARTS.LST"), "C:\\INVENTOR\\PARTS.LST");
  EXPECT_EQ(cfg.capacity(common::kCapValve), 37);
  EXPECT_FALSE(cfg.usersLog());
  EXPECT_FALSE(cfg.security());
  EXPECT_EQ(cfg.colours.windowBackground, 2);
  EXPECT_EQ(cfg.colours.highlight, 11);
  EXPECT_EQ(cfg.colours.edit, 12);
  EXPECT_EQ(cfg.colours.warning, 13);
  EXPECT_EQ(cfg.colours.menuForeground, 3);
  EXPECT_EQ(cfg.colours.menuBackground, 7);
  EXPECT_EQ(cfg.colours.text, 10);
  EXPECT_EQ(cfg.colours.background, 6);
  // Attributes are background x 16 + foreground.
  EXPECT_EQ(cfg.attrs.windowText, 2 * 16 + 10);
  // Highlight, edit and prompt stand on the screen background (6), window text and warning on the
  // window background (2). A mixed-up background would therefore show in the number: 6 * 16 + 11
  // is 107, 2 * 16 + 11 only 43.
  EXPECT_EQ(cfg.attrs.highlight, 6 * 16 + 11);
  EXPECT_EQ(cfg.attrs.edit, 6 * 16 + 12);
  EXPECT_EQ(cfg.attrs.warning, 2 * 16 + 13);
  EXPECT_EQ(cfg.attrs.menuBar, 7 * 16);
  // The selection uses the menu's foreground colour as its background, with black (0) for the
  // text: 3 * 16 + 0 = 48.
  EXPECT_EQ(cfg.attrs.menuSelection, 3 * 16);
  EXPECT_EQ(cfg.attrs.prompt, 6 * 16 + 10);
}

// With 25 lines the file ends just before the first colour, so the colours and both options have
// to come from the defaults.
TEST_F(MasterConfigTest, AShortFileGivesTheDefaultColoursAndBothOptionsOn) {
  WriteFile("MASTER.CFG", CrLf(SampleEntries(25)));
  MasterConfig cfg = Load();
  EXPECT_EQ(cfg.linesRead, 25);
  EXPECT_EQ(cfg.colours.background, 4);        // red
  EXPECT_EQ(cfg.colours.windowBackground, 1);  // blue
  EXPECT_EQ(cfg.colours.text, 14);             // yellow
  EXPECT_EQ(cfg.colours.highlight, 15);
  EXPECT_EQ(cfg.colours.edit, 15);
  EXPECT_EQ(cfg.colours.warning, 15);
  EXPECT_EQ(cfg.colours.menuForeground, 14);
  EXPECT_EQ(cfg.colours.menuBackground, 15);
  // Default colours go through the same formula: 1 * 16 + 14 = 30 here, and 4 * 16 + 15 = 79 for
  // the highlight.
  EXPECT_EQ(cfg.attrs.windowText, 30);
  EXPECT_EQ(cfg.attrs.highlight, 79);
  EXPECT_TRUE(cfg.usersLog());
  EXPECT_TRUE(cfg.security());
  // The colour entries stay empty texts; only the numbers got defaults.
  EXPECT_EQ(cfg[common::kColBackground], "");
}

// The comparison is exact: lower case, a leading blank or a longer word all leave the option on,
// and so does an empty entry.
TEST_F(MasterConfigTest, OnlyAnExactCapitalNTurnsAnOptionOff) {
  for (const char* text : {"n", "Y", "", " N", "NO"}) {
    auto lines = SampleEntries(35);
    lines[common::kUsersLog - 1] = text;
    lines[common::kSecurity - 1] = text;
    WriteFile("MASTER.CFG", CrLf(lines));
    MasterConfig cfg = Load();
    EXPECT_TRUE(cfg.security()) << '"' << text << '"';
    EXPECT_TRUE(cfg.usersLog()) << '"' << text << '"';
  }
}

TEST_F(MasterConfigTest, AColourTextWithoutANumberIsBlackButAnEmptyOneTheDefault) {
  auto lines = SampleEntries(35);
  lines[common::kColBackground - 1] = "x";
  // The blank in front is skipped and the text behind the number ignored, which gives 9.
  lines[common::kColText - 1] = " 9 blue";
  lines[common::kColWindowBackground - 1] = "";
  lines[common::kColHighlight - 1] = "12.5";  // halves go to even
  WriteFile("MASTER.CFG", CrLf(lines));
  MasterConfig cfg = Load();
  EXPECT_EQ(cfg.colours.background, 0);
  EXPECT_EQ(cfg.colours.text, 9);
  EXPECT_EQ(cfg.colours.windowBackground, 1);
  EXPECT_EQ(cfg.colours.highlight, 12);
  // Background 0 and text 9 give 0 * 16 + 9, so the attributes are worked out from the converted
  // numbers.
  EXPECT_EQ(cfg.attrs.prompt, 9);
}

TEST_F(MasterConfigTest, EmptyCapacitiesReadAsFiftyOrStayEmpty) {
  auto lines = SampleEntries(35);
  for (int e = common::kCapManufact; e <= common::kCapValve; ++e) lines[e - 1] = "";
  // One entry keeps its number, to show that only empty capacities are replaced.
  lines[common::kCapParts - 1] = "30";
  WriteFile("MASTER.CFG", CrLf(lines));

  // The default load puts "50" into the entry text itself, not just into the number that
  // capacity() returns, so a later save writes it to the file.
  MasterConfig cfg = Load();
  EXPECT_EQ(cfg[common::kCapManufact], "50");
  EXPECT_EQ(cfg[common::kCapValve], "50");
  EXPECT_EQ(cfg[common::kCapParts], "30");
  EXPECT_EQ(cfg.capacity(common::kCapOffplan), 50);

  // In this mode the text stays empty and capacity() gives 0; a filled entry reads the same in
  // both modes.
  MasterConfig zero = Load(common::EmptyCapacity::Zero);
  EXPECT_EQ(zero[common::kCapOffplan], "");
  EXPECT_EQ(zero.capacity(common::kCapOffplan), 0);
  EXPECT_EQ(zero.capacity(common::kCapParts), 30);
}

TEST_F(MasterConfigTest, CapacityTakesTheLeadingNumber) {
  MasterConfig cfg;
  cfg[common::kCapValve] = " 51";
  EXPECT_EQ(cfg.capacity(common::kCapValve), 51);
  cfg[common::kCapValve] = "12abc";
  EXPECT_EQ(cfg.capacity(common::kCapValve), 12);
}

// Lines ended by a line feed alone count like CR LF lines, and the end mark after the last one
// adds no line: linesRead stays 35.
TEST_F(MasterConfigTest, AcceptsLineFeedOnlyAndAnEndMark) {
  std::string lfOnly;
  for (const auto& l : SampleEntries(35)) lfOnly += l + "\n";
  WriteFile("MASTER.CFG", lfOnly + "\x1A");
  MasterConfig cfg = Load();
  EXPECT_EQ(cfg.linesRead, 35);
  EXPECT_EQ(cfg[common::kPlantName], "Riverside Pumping Station");
  EXPECT_EQ(cfg[common::kSecurity], "N");
  EXPECT_EQ(cfg.colours.background, 6);
}

// A Ctrl-Z inside the file would leave the entries after it empty, and
// the next rewrite would store them so: the file is refused, unchanged.
TEST_F(MasterConfigTest, EntriesPastAnEndMarkAreError57) {
  const std::vector<std::string> lines = SampleEntries(35);
  for (int line : {1, 10, 34}) {
    std::string bytes;
    for (int n = 1; n <= 35; ++n) bytes += lines[n - 1] + (n == line ? "\x1a\r\n" : "\r\n");
    WriteFile("MASTER.CFG", bytes);
    EXPECT_EQ(ErrorOfLoad(), plat::kDeviceIOError) << "mark at the end of line " << line;
    EXPECT_EQ(ReadFile("MASTER.CFG"), bytes);
  }
  // Past these marks there is only a line end and no entry, so nothing would be lost and the load
  // succeeds.
  WriteFile("MASTER.CFG", CrLf(lines) + "\x1a\x1a\r\n");
  EXPECT_EQ(ErrorOfLoad(), 0);
  EXPECT_EQ(Load()[common::kSecurity], "N");
}

TEST_F(MasterConfigTest, ThirtySixLinesAreReadAndThirtySevenAreError9) {
  WriteFile("MASTER.CFG", CrLf(SampleEntries(36)));
  EXPECT_EQ(ErrorOfLoad(), 0);
  EXPECT_EQ(Load()[common::kLastEntry], "spare");

  auto lines = SampleEntries(36);
  lines.push_back("one too many");
  WriteFile("MASTER.CFG", CrLf(lines));
  // Entry 36 is the last that has a place; a 37th line raises the error instead of being dropped.
  EXPECT_EQ(ErrorOfLoad(), plat::kSubscriptOutOfRange);
}

TEST_F(MasterConfigTest, AMissingFileIsError53) {
  EXPECT_EQ(ErrorOfLoad(), plat::kFileNotFound);
}

TEST_F(MasterConfigTest, SavingWrites35LinesAndDropsA36th) {
  WriteFile("MASTER.CFG", CrLf(SampleEntries(36)));
  MasterConfig cfg = Load();
  common::SaveMasterConfig(cfg);
  EXPECT_EQ(ReadFile("MASTER.CFG"), CrLf(SampleEntries(35)));
}

// Nothing is changed between load and save, yet the capacities are written as "50", because the
// load filled them in. The missing colours got only numbers, so their lines stay empty.
TEST_F(MasterConfigTest, SavingAShortFileWrites35LinesWithTheCapacitiesSetOnRead) {
  WriteFile("MASTER.CFG", CrLf({"Plant"}));
  MasterConfig cfg = Load();
  common::SaveMasterConfig(cfg);
  std::vector<std::string> expected(35);
  expected[0] = "Plant";
  for (int e = common::kCapManufact; e <= common::kCapValve; ++e) expected[e - 1] = "50";
  EXPECT_EQ(ReadFile("MASTER.CFG"), CrLf(expected));
}

// WriteMasterConfigAll writes entry 36 too, unlike SaveMasterConfig, which stops at 35.
TEST_F(MasterConfigTest, TheOtherProgramsWrite36Lines) {
  WriteFile("MASTER.CFG", CrLf(SampleEntries(35)));
  MasterConfig cfg = Load();
  cfg[common::kCapOffplan] = "51";
  common::WriteMasterConfigAll(cfg);
  auto expected = SampleEntries(35);
  expected[common::kCapOffplan - 1] = "51";
  expected.push_back("");  // entry 36 was never read
  EXPECT_EQ(ReadFile("MASTER.CFG"), CrLf(expected));
}

// The same MasterConfig is loaded twice, first from 36 lines and then from one. Entries missing
// from the second file must be emptied, or the old password would stay in force under the other
// plant's name; the colours go back to their defaults.
TEST_F(MasterConfigTest, ReloadingForgetsEntriesOfTheFormerFile) {
  WriteFile("MASTER.CFG", CrLf(SampleEntries(36)));
  MasterConfig cfg = Load();
  WriteFile("MASTER.CFG", CrLf({"Other plant"}));
  common::LoadMasterConfig(cfg);
  EXPECT_EQ(cfg[common::kPlantName], "Other plant");
  EXPECT_EQ(cfg[common::kPassword], "");
  EXPECT_EQ(cfg[common::kLastEntry], "");
  EXPECT_EQ(cfg.colours.background, 4);
}

TEST(ApplyColours, RecomputesAfterAColourChangesAndKeepsBackgroundsAbove7) {
  MasterConfig cfg;
  cfg.colours.background = 12;
  cfg.colours.text = 1;
  common::ApplyColours(cfg);
  // 12 * 16 + 1 = 193. The background is not cut to 0..7, although it then reaches into the top
  // bit of the attribute byte.
  EXPECT_EQ(cfg.attrs.prompt, 12 * 16 + 1);
}

// The entries left empty still yield their defaults, such as 4 for the background.
TEST(ColoursFromEntries, TakesTheNumbersOfTheEntries) {
  MasterConfig cfg;
  cfg[common::kColMenuBackground] = "5";
  common::ColoursFromEntries(cfg);
  EXPECT_EQ(cfg.colours.menuBackground, 5);
  EXPECT_EQ(cfg.colours.background, 4);
}

TEST(TaskAttributes, FollowTheTaskProgramsFormulas) {
  common::Colours c;
  c.windowBackground = 1;
  c.highlight = 11;
  c.edit = 12;
  c.warning = 13;
  c.menuForeground = 3;
  c.menuBackground = 7;
  c.text = 14;
  c.background = 4;
  const common::TaskAttributes a = common::ComputeTaskAttributes(c);
  EXPECT_EQ(a.windowText, 16 + 14);
  EXPECT_EQ(a.windowHighlight, 16 + 11);
  EXPECT_EQ(a.edit, 64 + 12);
  EXPECT_EQ(a.warning, 16 + 13);
  EXPECT_EQ(a.prompt, 64 + 14);
  EXPECT_EQ(a.highlight, 64 + 11);
  // Values are drawn in the menu's background colour (7) on the window background (1), which gives
  // 23.
  EXPECT_EQ(a.value, 16 + 7);

  const common::ValveAttributes v = common::ComputeValveAttributes(c);
  EXPECT_EQ(v.windowText, 16 + 14);
  EXPECT_EQ(v.highlight, 64 + 11);
  EXPECT_EQ(v.edit, 64 + 12);
  EXPECT_EQ(v.prompt, 64 + 14);
}

}  // namespace

namespace {

// Twenty nines do not fit even a 64-bit number, so the capacity is held at the largest signed
// 32-bit value, not wrapped round.
TEST(MasterConfigCapacity, AHugeEntryIsHeldWhereTheNextRecordCanStillBeCounted) {
  common::MasterConfig cfg;
  cfg[common::kCapParts] = "99999999999999999999";
  EXPECT_EQ(cfg.capacity(common::kCapParts), 2147483647L);
  cfg[common::kCapParts] = " 51";
  EXPECT_EQ(cfg.capacity(common::kCapParts), 51L);
}

}  // namespace
