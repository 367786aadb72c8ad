// The valve listings: every valve with its notes, the summary and the
// record on the form, line for line and page for page.
#include <gtest/gtest.h>

#include "tests/valve/listing_fixture.h"
#include "tests/valve/valve_fixture.h"

namespace valve_test {
namespace {

using common::Fit;

// Builds the two lines that open a page: date, plant name and time, then a row of tildes under the
// name. Page 0 stands for a listing without page numbers. The column is 40 less half the length,
// so "Test Plant" with its 10 characters starts at 35. Integer division drops the half of an odd
// length: 43 would give 19 here, while 18.5 rounded half to even is 18.
std::vector<std::string> PlantLines(int page, const std::string& plant = "Test Plant") {
  const int column = 40 - static_cast<int>(plant.size()) / 2;  // even lengths only here
  PrintedLine underline;
  underline.at(column, std::string(plant.size(), '~'));
  if (page > 0) underline.at(72, "Page  " + std::to_string(page) + " ");
  return {PrintedLine().at(1, "01-05-1995").at(column, plant).at(72, "08:00:00"), underline};
}

// The title column comes from the caller and follows the same centring: a title of 30 characters
// belongs at 40 - 15 = 25.
std::vector<std::string> Head(int page, const std::string& title, int titleColumn) {
  std::vector<std::string> lines = PlantLines(page);
  lines.push_back(PrintedLine().at(titleColumn, title));
  lines.push_back(std::string(79, '-'));
  return lines;
}

// The block of a valve as ValveRecord writes it: type GATE, location PUMP
// ROOM, the rest blank.
std::vector<std::string> Block(const Valve& v) {
  // PrintedLine::at pads or cuts the line to the column before it appends, so the parts of a line
  // must be added from left to right. The longest left part here is Material with 16 + 20 = 36
  // characters, so column 45 pads and cuts nothing off. The empty last entry is the gap before the
  // next block or the notes heading.
  return {
      PrintedLine()
          .at(1, "Valve #...... : " + Fit(v.number, 8))
          .at(45, "Type..... : " + Fit("GATE", 20)),
      "Valve........ : " + Fit(v.description, 40),
      "Description.. : " + Fit("", 40),
      "Valve Loc.... : " + Fit("PUMP ROOM", 25),
      "Manufacturer. : " + Fit(v.manufacturer, 40),
      "Vendor....... : " + Fit("", 40),
      PrintedLine()
          .at(1, "Model Number. : " + Fit("", 15))
          .at(45, "Serial #.. : " + Fit(v.serial, 15)),
      PrintedLine().at(1, "Material..... : " + Fit("", 20)).at(45, "Size...... : " + Fit("", 25)),
      PrintedLine()
          .at(1, "Date Of Purchase.. : " + Fit("", 10))
          .at(45, "Date In Service: " + Fit("", 10)),
      std::string(79, '-'),
      ""};
}

// Takes the note lines expected on paper, not the twelve of the record: the caller leaves out the
// blank ones.
std::vector<std::string> NotesBlock(const std::vector<std::string>& shown) {
  std::vector<std::string> lines = {PrintedLine().at(34, "Valve Notes"), ""};
  for (const std::string& l : shown) lines.push_back(Fit(l, 75));
  lines.push_back("");
  lines.push_back(std::string(79, '-'));
  return lines;
}

class ValveListingTest : public ValveScenario {
 public:
  // Each comparison adds 0 or 1, so other speaker events do not count.
  int Beeps() const {
    int n = 0;
    for (const std::string& e : speaker.events) n += e == "beep";
    return n;
  }
};

const char* kFullTitle = "* * * * 100% VALVE LISTING * * * *";  // 34 long: column 23

TEST_F(ValveListingTest, FullPrintoutHoldsThreeValvesAPageWithTheirNotes) {
  Install();
  // Record 2 is a free slot but keeps its place in the vector, so valves[1] must not appear below.
  // Four live valves remain: three fill page 1 and V05 goes to page 2.
  std::vector<Valve> valves = Numbered(5, {2});
  WriteValves(valves);
  // Notes belong to a valve by number and description together, and case does not matter: "v03" is
  // found for V03. The V04 record has the right number but another description, so its text must
  // stay off the paper.
  WriteNotes({{'F', "v03", "valve v03", {"FIRST NOTE", "", "THIRD NOTE"}},
              {'F', "V04", "OLD NAME", {"NOT THESE NOTES"}}});
  Choose(4, 1);
  Key(kEsc);
  Run();
  std::vector<std::string> expected = Head(1, kFullTitle, 23);
  Append(expected, Block(valves[0]));
  Append(expected, Block(valves[2]));
  Append(expected, NotesBlock({"FIRST NOTE", "THIRD NOTE"}));
  Append(expected, Block(valves[3]));
  expected.push_back(kFormFeed);
  Append(expected, Head(2, kFullTitle, 23));
  Append(expected, Block(valves[4]));
  // The last page is ejected too, although it holds just one valve.
  expected.push_back(kFormFeed);
  EXPECT_EQ(printer.output, CrLf(expected));
  EXPECT_EQ(Beeps(), 2);
}

TEST_F(ValveListingTest, SummaryHoldsFiftyOneValvesAPage) {
  // The capacity has to reach 52, or the last valves would lie beyond it.
  Install({.valveCapacity = "60"});
  const std::vector<Valve> valves = Numbered(52);
  WriteValves(valves);
  Choose(4, 2);
  Key(kEsc);
  Run();
  const char* title = "* * * * 100% VALVE SUMMARY LISTING * * * *";  // 42 long: column 19
  std::vector<std::string> expected;
  // With 52 valves the head is due at i = 0 and i = 51, the latter giving page 51 / 51 + 1 = 2.
  // The feed inside the loop comes once, after i = 50, and the one below the loop ends the page
  // with the single valve V52. Exactly 51 valves would make this loop expect two feeds in a row, a
  // case the test does not settle.
  for (size_t i = 0; i < valves.size(); ++i) {
    if (i % 51 == 0) {
      Append(expected, PlantLines(static_cast<int>(i / 51) + 1));
      expected.push_back(PrintedLine().at(19, title));
      expected.push_back(PrintedLine().at(1, "Number").at(15, "Description"));
      expected.push_back(std::string(79, '-'));
    }
    expected.push_back(
        PrintedLine().at(1, Fit(valves[i].number, 8)).at(15, Fit(valves[i].description, 40)));
    if (i % 51 == 50) expected.push_back(kFormFeed);
  }
  expected.push_back(kFormFeed);
  EXPECT_EQ(printer.output, CrLf(expected));
  EXPECT_EQ(Beeps(), 2);
}

// The valve on the form as it stands, unsaved changes included; they are
// still there afterwards for the save question.
TEST_F(ValveListingTest, ThisRecordPrintsTheFormsValveAndKeepsItsChanges) {
  Install();
  WriteValves(Numbered(2));
  WriteNotes({{'F', "V01", "VALVE V01", {"", "ONLY LINE"}}});
  // The edit is left unsaved, so the serial number can reach the paper only from the form, not
  // from the file.
  EditField(valve::kValveSerial, "NEW-SERIAL");
  Choose(4, 3);
  Key(kEsc);
  // Runs after Esc and before the "n", while the question is still on the screen.
  Then([this] { EXPECT_TRUE(console.contains("Should Record Be Saved.   [YES / No]")); });
  Key("n");
  Run();
  Valve shown = Numbered(1)[0];
  shown.serial = "NEW-SERIAL";
  // Page 0, since this listing carries no page number.
  std::vector<std::string> expected = Head(0, "* * * * VALVE LISTINGS * * * *", 25);
  Append(expected, Block(shown));
  Append(expected, NotesBlock({"ONLY LINE"}));
  expected.push_back(kFormFeed);
  EXPECT_EQ(printer.output, CrLf(expected));
  EXPECT_EQ(Beeps(), 1);
}

// A plant name of 45 characters starts at column 18 (40 - 22.5, rounded
// half to even).
TEST_F(ValveListingTest, CentresAnOddPlantNameHalfToEven) {
  Install();
  const std::string plant(45, 'P');
  // Must come after Install, because it rewrites one line of an existing MASTER.CFG, and before
  // Run, which has to see the new name.
  SetConfigEntry(common::kPlantName, plant);
  WriteValves(Numbered(1));
  Choose(4, 3);
  Key(kEsc);
  Run();
  const std::vector<std::string> lines = {
      PrintedLine().at(1, "01-05-1995").at(18, plant).at(72, "08:00:00"),
      PrintedLine().at(18, std::string(45, '~'))};
  // Compares just the first two lines. Output that is too short fails as well, since substr then
  // returns less than expected.
  EXPECT_EQ(printer.output.substr(0, CrLf(lines).size()), CrLf(lines));
}

// A printer out of paper ends the program through its error handler.
class NoPaper : public plat::Printer {
 public:
  void send(const std::string&) override { throw plat::RuntimeError(plat::kOutOfPaper); }
  void endJob() override {}
};

TEST_F(ValveListingTest, APrinterErrorEndsTheProgramThroughItsErrorHandler) {
  Install();
  WriteValves(Numbered(2));
  NoPaper noPaper;
  // The printer is set through a pointer to a local object, so it must be put back before the test
  // ends. The checks up to that point are EXPECTs, which do not leave the function early as an
  // ASSERT would.
  plat::setPrinter(&noPaper);
  Choose(4, 1);
  Then([this] { EXPECT_TRUE(console.contains("ERROR --->  27")); });
  Key("x");
  EXPECT_EQ(Run(), 1);
  plat::setPrinter(&printer);
  ASSERT_EQ(plat::ReadTextLines("RUXERR.LOG").size(), 1u);
}

}  // namespace
}  // namespace valve_test
