// Handing the screen to the command interpreter (Drop To DOS).
#include "common/session.h"
#include "platform/command.h"
#include "ui/screen.h"

namespace common {

void ShellToCommandInterpreter(int foreground, int background) {
  ui::SetColours(foreground, background);
  ui::ClearScreen();
  ui::ConsolePrint("Type <EXIT> To Return To Program", true);
  plat::commandRunner().interactiveShell();
}

}  // namespace common
