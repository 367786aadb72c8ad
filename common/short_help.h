// The short help window of the record forms (Ctrl H): each key and what
// it does, until a key is pressed.
#pragma once

#include <span>

namespace common {

struct HelpLine {
  const char* key;
  const char* text;
};

// The window over columns 15-45 from row `top` to `bottom`, the lines from
// two rows below its top; returns once a key has closed it.  The caller
// restores the screen beneath.
void ShowShortHelp(int top, int bottom, std::span<const HelpLine> lines);

}  // namespace common
