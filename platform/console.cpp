#include "platform/console.h"

#include "platform/memoryconsole.h"

namespace plat {

namespace {
// Until a program starts its terminal (or a test installs its own), drawing
// goes to a memory screen so nothing is lost and nothing crashes.
MemoryConsole& fallbackConsole() {
  static MemoryConsole c;
  return c;
}
Console* current = nullptr;
}  // namespace

Console& console() {
  return current ? *current : fallbackConsole();
}
void setConsole(Console* c) {
  current = c;
}

}  // namespace plat
