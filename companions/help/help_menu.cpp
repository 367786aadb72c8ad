// The help program's pull-down menu: open or print the chosen topic, or
// leave the program.
#include "common/screens.h"
#include "companions/help/help.h"
#include "ui/menubar.h"
#include "ui/screen.h"

namespace help {

namespace {

constexpr int kBarAttr = 30;
constexpr int kHotAttr = 31;
constexpr int kListAttr = 120;
constexpr int kItemAttr = 112;
constexpr int kShadowStyle = 2;
constexpr int kTitleGap = 1;
constexpr int kSolidListFrame = 0;

struct Choice {
  int title, item;
  MenuChoice choice;
};
constexpr Choice kChoices[] = {
    {1, 1, MenuChoice::Open},
    {1, 2, MenuChoice::Print},
    {2, 1, MenuChoice::Exit},
};

}  // namespace

ui::MenuTable HelpMenuTable() {
  return {{"0201"}, {" TOPIC ", " Open Topic  ", " Print Topic "}, {" FILES ", " EXIT "}};
}

MenuChoice HelpMenu(HelpState& s) {
  int title = kTitleGap;
  int item = kSolidListFrame;
  ui::MenuBar(HelpMenuTable(), kBarAttr, kHotAttr, kListAttr, kItemAttr,
              s.session.cfg.attrs.highlight, kShadowStyle, title, item);
  for (const Choice& c : kChoices) {
    if (c.title == title && c.item == item) {
      common::KeyClick();
      return c.choice;
    }
  }
  return MenuChoice::None;
}

}  // namespace help
