// Temporary definitions while the company editor and the setup screens are
// being built; each goes as its real screen lands.
#include "main/rux.h"

namespace rux {

}  // namespace rux
