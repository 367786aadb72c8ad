// FILES / Drop To DOS: the command interpreter in white on black, the
// screen given back afterwards.
#include "common/session.h"
#include "offplan/offplan.h"
#include "ui/screen.h"

namespace offplan {

void DropToDos(OffplanState& s) {
  plat::ScreenImage& second = s.screens[kSecondImage];
  ui::SaveScreen(second);
  common::ShellToCommandInterpreter(15, 0);
  ui::RestoreScreen(second);
}

}  // namespace offplan
