// Window frames: filled, framed, shadowed, titled boxes.
#pragma once

#include <string>

namespace ui {

// title position: 0 top plain, 1 bottom plain, 2 top between tees,
// 3 bottom between tees.
void DrawWindow(int row, int col, int height, int width, int attr, int frameStyle, int shadowStyle,
                const std::string& title, int titlePosition);

}  // namespace ui
