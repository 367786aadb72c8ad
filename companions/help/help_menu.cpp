// The help program's pull-down menu: open or print the chosen topic, or
// leave the program.
#include "common/pull_down_menu.h"
#include "common/screens.h"
#include "companions/help/help.h"
#include "ui/menubar.h"
#include "ui/screen.h"

namespace help {

namespace {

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
  const common::MenuPick pick =
      common::PullDownMenu(HelpMenuTable(), s.session.cfg.attrs.highlight);
  for (const Choice& c : kChoices) {
    if (c.title == pick.title && c.item == pick.item) {
      common::KeyClick();
      return c.choice;
    }
  }
  return MenuChoice::None;
}

}  // namespace help
