// Window frames: a filled box, optionally framed, shadowed and titled.
// The steps run in a fixed order: the stippled shadow samples the screen
// before anything is drawn.
#include "ui/window.h"

#include <algorithm>
#include <array>
#include <string>

#include "ui/rounding.h"
#include "ui/screen.h"

namespace ui {

namespace {

struct FrameChars {
  char topLeft, topRight, bottomLeft, bottomRight, top, side, bottom, leftTee, rightTee;
};

constexpr std::array<FrameChars, 5> kFrames = {{
    {char(218), char(191), char(192), char(217), char(196), char(179), char(196), char(180),
     char(195)},  // 1 single
    {char(201), char(187), char(200), char(188), char(205), char(186), char(205), char(181),
     char(198)},  // 2 double
    {char(213), char(184), char(212), char(190), char(205), char(179), char(205), char(181),
     char(198)},  // 3 double lines, single sides
    {char(214), char(183), char(211), char(189), char(196), char(186), char(196), char(180),
     char(195)},  // 4 single lines, double sides
    {char(219), char(219), char(219), char(219), char(223), char(219), char(220), char(221),
     char(222)},  // 5 solid block
}};

constexpr char kStipple = char(177);
constexpr int kDimmedAttr = 8;  // Dark Grey on Black

const FrameChars* FrameOf(int style) {
  return style >= 1 && style <= 5 ? &kFrames[style - 1] : nullptr;
}

struct Shadow {
  int sideCol = 0;      // first of the two side columns
  int bottomCol = 0;    // start of the bottom shadow
  bool side = false;    // side shadow possible
  bool bottom = false;  // bottom shadow possible
  int stippleAttr = 0;  // Black on the sampled background
};

// The background the stippled shadow is drawn on: the cell beside the
// window, or the one below the bottom shadow when there is no side.
int SampleAttr(const Shadow& sh, int row, int col, int height, int width, int style) {
  int sampleRow = 0, sampleCol = 0;
  if (style == 3 && sh.side) {
    sampleRow = row, sampleCol = col - 1;
  } else if (style == 4 && sh.side) {
    sampleRow = row, sampleCol = col + width + 1;
  } else if ((style == 3 || style == 4) && sh.bottom) {
    sampleRow = row + height + 1, sampleCol = sh.bottomCol;
    // A window ending on row 24 has no row below its shadow: the shadow
    // takes the background of the row it covers instead.
    if (sampleRow > 25) sampleRow = row + height;
  } else {
    return 0;
  }
  return OnScreen(sampleRow, sampleCol) ? CellAttr(sampleRow, sampleCol) : 0;
}

Shadow PrepareShadow(int row, int col, int height, int width, int style) {
  Shadow sh;
  const bool left = style % 2 == 1;
  sh.sideCol = left ? col - 2 : col + width;
  sh.bottomCol = left ? col : col + 2;
  sh.side = sh.sideCol >= 1 && sh.sideCol + 1 <= 80;
  sh.bottom = row + height <= 25;
  const int s = SampleAttr(sh, row, col, height, width, style);
  sh.stippleAttr = 16 * ((s / 16) & 7);
  return sh;
}

bool Fits(int row, int col, int height, int width) {
  return col >= 1 && row >= 1 && col + width - 1 <= 80 && row + height - 1 <= 25;
}

void DrawBody(int row, int col, int height, int width, int attr, const FrameChars* frame) {
  const int inner = std::max(0, width - 2);
  if (!frame) {
    const std::string blanks(std::max(0, width), ' ');
    for (int r = row; r < row + height; ++r) PrintAt(blanks, r, col, attr);
    return;
  }
  PrintAt(frame->topLeft + std::string(inner, frame->top) + frame->topRight, row, col, attr);
  const std::string middle = frame->side + std::string(inner, ' ') + frame->side;
  for (int r = row + 1; r <= row + height - 2; ++r) PrintAt(middle, r, col, attr);
  PrintAt(frame->bottomLeft + std::string(inner, frame->bottom) + frame->bottomRight,
          row + height - 1, col, attr);
}

// Rewrites a run of cells with their own characters in the dimmed colour.
void DimCells(int row, int col, int count) {
  for (int c = col; c < col + count; ++c) {
    if (!OnScreen(row, c)) continue;
    PrintAt(std::string(1, char(CellChar(row, c))), row, c, kDimmedAttr);
  }
}

void DrawShadow(const Shadow& sh, int row, int height, int width, int style) {
  const int bottomLength = std::max(0, width - 2);
  const bool dimmed = style >= 5;
  if (sh.side) {
    for (int r = row + 1; r <= std::min(row + height, 25); ++r) {
      if (dimmed) {
        DimCells(r, sh.sideCol, 2);
      } else {
        PrintAt(std::string(2, kStipple), r, sh.sideCol, sh.stippleAttr);
      }
    }
  }
  if (sh.bottom) {
    if (dimmed) {
      DimCells(row + height, sh.bottomCol, bottomLength);
    } else {
      PrintAt(std::string(bottomLength, kStipple), row + height, sh.bottomCol, sh.stippleAttr);
    }
  }
}

struct TitlePlacement {
  bool bottom;  // on the bottom frame line
  bool tees;    // between tees rather than blanks
};

constexpr std::array<TitlePlacement, 4> kTitlePlacements = {{
    {false, false},  // 0 top plain
    {true, false},   // 1 bottom plain
    {false, true},   // 2 top between tees
    {true, true},    // 3 bottom between tees
}};

void DrawTitle(int row, int col, int height, int width, int attr, const FrameChars* frame,
               const std::string& title, int position) {
  if (title.empty() || int(title.size()) + 4 >= width) return;
  if (position < 0 || position >= int(kTitlePlacements.size())) return;
  const TitlePlacement& place = kTitlePlacements[position];
  std::string label;
  if (!place.tees) {
    label = " " + title + " ";
  } else if (frame) {
    label = std::string{frame->leftTee, ' '} + title + std::string{' ', frame->rightTee};
  } else {
    label = title;
  }
  const int labelRow = place.bottom ? row + height - 1 : row;
  const int labelCol = HalfRoundedToEven(2 * col + width - int(label.size()));
  PrintAt(label, labelRow, labelCol, attr);
}

}  // namespace

void DrawWindow(int row, int col, int height, int width, int attr, int frameStyle, int shadowStyle,
                const std::string& title, int titlePosition) {
  Shadow shadow;
  if (shadowStyle > 0) shadow = PrepareShadow(row, col, height, width, shadowStyle);
  if (!Fits(row, col, height, width)) return;
  const FrameChars* frame = FrameOf(frameStyle);
  DrawBody(row, col, height, width, attr, frame);
  if (shadowStyle > 0) DrawShadow(shadow, row, height, width, shadowStyle);
  DrawTitle(row, col, height, width, attr, frame, title, titlePosition);
}

}  // namespace ui
