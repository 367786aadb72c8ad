// Temporary definitions while the company editor and the setup screens are
// being built; each goes as its real screen lands.
#include "main/rux.h"

namespace rux {

void ColourSetup(RuxState&) {}
void PathSetup(RuxState&) {}
void GeneralSetup(RuxState&) {}
bool CheckDirectory(RuxState&, const std::string&) {
  return true;
}

}  // namespace rux
