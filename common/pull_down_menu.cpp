/*
 * Shows the menu bar in fixed colours and returns the title and item picked.
 */
#include "common/pull_down_menu.h"

namespace common {

namespace {

constexpr int kBarAttr = 30;
constexpr int kHotAttr = 31;
constexpr int kListAttr = 120;
constexpr int kItemAttr = 112;
constexpr int kShadowStyle = 2;
constexpr int kDefaultListFrame = 0;

}  // namespace

MenuPick PullDownMenu(const ui::MenuTable& menu, int selectionAttr, int titleGap) {
  // Both variables take settings in, the gap and the frame style, and bring the pick out.
  int title = titleGap;
  int item = kDefaultListFrame;
  ui::MenuBar(menu, kBarAttr, kHotAttr, kListAttr, kItemAttr, selectionAttr, kShadowStyle, title,
              item);
  return {title, item};
}

}  // namespace common
