// The title screen, drawn before MASTER.CFG is read, so its attributes
// are fixed rather than taken from the colour entries.
#include <string>

#include "common/screens.h"
#include "main/rux.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace rux {

namespace {

constexpr int kRed = 4;
constexpr int kYellowOnBlue = 30;
constexpr int kRedOnBlue = 20;
constexpr int kWhiteOnBlue = 31;
constexpr char kBlock = '\xDB';
constexpr char kHorizontal = '\xC4';

// The product name in block letters; '#' becomes a full block.
constexpr const char* kLogo[] = {
    "#   #   #####    ####   #####   ####    #####   #        ###    #   #",
    "#  #    #       #         #     #   #   #       #       #   #   ##  #",
    "###     ####     ###      #     ####    ####    #       #   #   # # #",
    "#  #    #           #     #     #  #    #       #       #   #   #  ##",
    "#   #   #####   ####      #     #   #   #####   #####    ###    #   #",
};
constexpr const char* kCaption = "Plant Maintenance Management";

std::string Blocks(std::string line) {
  for (char& c : line)
    if (c == '#') c = kBlock;
  return line;
}

}  // namespace

void TitleScreen() {
  ui::SetColours(15, kRed);
  ui::ClearScreen();
  ui::DrawWindow(2, 1, 10, 80, kYellowOnBlue, 5, 0, "", 2);
  int row = 4;
  for (const char* line : kLogo) ui::PrintAt(Blocks(line), row++, 4, kRedOnBlue);
  ui::PrintAt(kCaption, 10, 32, kWhiteOnBlue);

  ui::DrawWindow(14, 15, 10, 51, kWhiteOnBlue, 2, 4, "", 3);
  ui::PrintAt(std::string(45, kHorizontal), 19, 18, kWhiteOnBlue);
  ui::PrintAt(common::kProductTitle, 20, 19, kYellowOnBlue);
  ui::PrintAt(std::string("Version : ") + common::kVersion, 21, 22, kYellowOnBlue);
}

}  // namespace rux
