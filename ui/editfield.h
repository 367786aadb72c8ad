// In-place field editors.
#pragma once

#include <string>

namespace ui {

// Modes: 0 any, 2 upper case, 3 digits, 7 digits and ".,%$+-*/".
// exitKey: 13 Enter, 27 Esc, 3 Ctrl-C.  `masked` draws one "*" per
// character instead of the text (password entry).
void EditField(std::string& text, int row, int col, int attr, int mode, int& exitKey,
               bool masked = false);
// Position is 1-based; below 1 leaves the stored offset unchanged.
void SetEditStart(int position);
// Template editor: blanks and digits editable, everything else fixed.
void EditMaskedField(std::string& text, int row, int col, int attr, int mode);

}  // namespace ui
