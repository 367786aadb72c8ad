// Text screen primitives and console operations.  Rows 1..25, columns
// 1..80; text is CP437 bytes.
#pragma once

#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/keys.h"

namespace ui {

using plat::KeyString;
using plat::ScreenImage;

// True for a cell of the 25 x 80 screen.
bool OnScreen(int row, int col);
void PrintAt(std::string_view text, int row, int col, int attr);
void SaveScreen(ScreenImage& image);
void RestoreScreen(const ScreenImage& image);
// Run-time error 5 outside the screen.
int CellChar(int row, int col);
int CellAttr(int row, int col);
int CenterColumn(std::string_view text);

// Console operations (the ordinary print path with its current colours).
// Foreground 0-15 (16-31 blinking), background 0-7 (8-15 blinking).
void SetColours(int foreground, int background);
// The attribute of the current console colours.
int ConsoleAttribute();
void ClearScreen();
void Locate(int row, int col);
// Writes text at the cursor in the current colours; with `newline` the
// cursor goes to column 1 of the next row afterwards (scrolling at the
// bottom).
void ConsolePrint(std::string_view text, bool newline = false);
// Reads a typed line at the cursor with echo ("*" per character when
// masked), ended by Enter; Backspace edits.  At most `width` characters
// are taken, further ones are ignored; the echo never runs past the end
// of the row.  Returns the text without the Enter.
constexpr size_t kAnyLength = static_cast<size_t>(-1);
std::string LineInput(bool masked = false, size_t width = kAnyLength);
void ShowCursor(bool visible);
// Shows the cursor at a cell, in a shape (an editor's cursor).
void ShowCursorAt(int row, int col, plat::CursorShape shape);

// Key reads (same as the platform's, here for the programs' convenience).
inline KeyString InKey() {
  return plat::InKey();
}
inline KeyString WaitKey() {
  return plat::WaitKey();
}

}  // namespace ui
