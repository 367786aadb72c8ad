// The question box of the record editors ("Should Record Be Saved.",
// "Should Record Be Deleted." ...): one line in a red window near the
// bottom of the screen, answered by one key.
#pragma once

#include <string>

#include "platform/console.h"

namespace common {

// Saves the screen into `image`, draws the window at row 20, column 21
// (3 rows by 40 columns, attribute 78) with the question at row 21,
// column 23 in attribute 79, waits for one key, gives the screen back and
// returns the key.  The click after the answer is the caller's.
plat::KeyString AskQuestion(const std::string& question, plat::ScreenImage& image);

}  // namespace common
