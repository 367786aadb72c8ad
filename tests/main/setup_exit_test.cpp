// F10 inside a setup screen, also inside its editors and question boxes,
// goes on to the program's exit: no screen swallows it.
#include <filesystem>
#include <functional>

#include "tests/main/setup_fixture.h"

namespace setup_test {
namespace {

// Each case scripts the keys that bring a setup screen to one particular wait, with F10 as the
// last key. The first test calls the screen function directly, so it arms the F10 trap itself and
// expects the exception to leave that call. The second goes in through the program's menus and
// checks that F10 there ends the run with code 0, a log entry and the closing screen.
class SetupExit : public SetupScenario {};

TEST_F(SetupExit, F10ReachesTheCallerFromEveryWait) {
  struct Case {
    const char* where;
    std::function<void(rux::RuxState&)> screen;
    std::vector<plat::KeyString> keysBefore;
  };
  const std::vector<Case> cases = {
      {"colour screen", rux::ColourSetup, {}},
      {"colour line input", rux::ColourSetup, {"2", "1"}},
      {"paths screen", rux::PathSetup, {kDown}},
      {"directory editor", rux::PathSetup, {kEnter}},
      {"capacity editor", rux::PathSetup, {kEnter, kEnter}},
      {"create question", rux::PathSetup, {kEnter, kCtrlEnd, "Q", kEnter}},
      {"error window", rux::PathSetup, {kEnter, kEnter, kCtrlEnd, "4", "5", kEnter}},
      {"general screen", rux::GeneralSetup, {}},
      {"text editor", rux::GeneralSetup, {"1"}},
      {"old password", rux::GeneralSetup, {"8"}},
      {"option answer", rux::GeneralSetup, {"a"}},
      {"save question", rux::GeneralSetup, {"a", kEnter, kEsc}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    Install();
    // DATA\ is missing: a raised capacity ends in the error window.
    std::filesystem::remove_all("DATA");
    // The error window case types 45: above 40, so the file must grow, yet within 50, so no
    // capping message takes the F10.
    SetEntries({{16, "40"}});
    rux::RuxState s = Session(4);
    // Keys left over from a failed case would shift this one to a different wait.
    console.script.clear();
    for (const plat::KeyString& k : c.keysBefore) Key(k);
    Key(kF10);
    plat::EnableF10Trap(true);
    EXPECT_THROW(c.screen(s), plat::F10Pressed);
    plat::EnableF10Trap(false);
  }
}

TEST_F(SetupExit, F10InASetupEditorRunsTheProgramsExitSequence) {
  struct Case {
    int item;
    plat::KeyString editorKey;
    const char* logLine;
  };
  for (const Case& c : {Case{4, "3", "  Jump To Color Setup Menu At 08:00:00"},
                        Case{5, kEnter, "  Jump To Path Setup Menu at 08:00:00"},
                        Case{6, "a", "  Jump To Program Setup Menu At 08:00:00"}}) {
    SCOPED_TRACE(c.logLine);
    // The count of 4 and the indexes below hold only when each case starts with an empty log.
    plat::RemoveFileIfExists("USER.LOG");
    Install();
    Key("x");  // the title screen
    Choose(4, c.item);
    Key(c.editorKey);
    Key(kF10);
    EXPECT_EQ(Run(), 0);
    const std::vector<std::string> log = UserLog();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[2], c.logLine);
    // Position 0 means the line starts with this text; the time after it is left open.
    EXPECT_EQ(log[3].find(" Exited System At "), 0u);
    EXPECT_TRUE(console.contains("Kestrelon"));  // the closing screen
  }
}

}  // namespace
}  // namespace setup_test
