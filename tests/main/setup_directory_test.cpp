// The directory check: existing directories pass without a question, a
// missing one is created only on Y, and the screen is given back.
#include <filesystem>

#include "main/setup.h"
#include "tests/main/setup_fixture.h"
#include "ui/screen.h"

namespace setup_test {
namespace {

namespace fs = std::filesystem;

class DirectoryCheck : public SetupScenario {
 protected:
  void SetUp() override { Install(); }
};

TEST_F(DirectoryCheck, ExistingPlacesPassWithoutAQuestion) {
  fs::create_directories("DATA/SUB");
  WriteFile("PLAIN", "not a directory");
  // No keys in the script: a question would run out of script.
  for (const char* dir : {"DATA\\", "data\\sub\\", "DATA", "C:\\", "", "PLAIN\\"}) {
    SCOPED_TRACE(dir);
    EXPECT_TRUE(rux::CheckDirectory(dir));
  }
}

TEST_F(DirectoryCheck, MissingDirectoryIsCreatedOnlyOnYes) {
  struct Case {
    plat::KeyString key;
    bool created;
  };
  for (const Case& c : {Case{"Y", true}, Case{"y", true}, Case{"N", false}, Case{kEnter, false},
                        Case{kEsc, false}}) {
    SCOPED_TRACE(c.key);
    fs::remove_all("NEWDIR");
    ui::PrintAt("backdrop", 17, 23, 7);
    const plat::ScreenImage before = console.cells;
    Then([&] {
      EXPECT_NE(console.rowText(15).find("Directory Create Menu"), std::string::npos);
      EXPECT_EQ(console.text(17, 23, 34), "Directory Does Not Exist.  Create?");
      EXPECT_EQ(console.attr(17, 23), 30);
    });
    Key(c.key);
    EXPECT_EQ(rux::CheckDirectory("NEWDIR\\"), c.created);
    EXPECT_EQ(fs::is_directory("NEWDIR"), c.created);
    EXPECT_TRUE(console.cells == before);
  }
}

TEST_F(DirectoryCheck, CreationFailureIsARunTimeError) {
  Key("y");
  EXPECT_THROW(rux::CheckDirectory("NO\\SUCH\\"), plat::RuntimeError);
  EXPECT_FALSE(fs::exists("NO"));
}

}  // namespace
}  // namespace setup_test
