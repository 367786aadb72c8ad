// Conventions of USER.DAT shared by the login and the clearances editor.
#include "common/numbers.h"
#include "main/rux.h"

namespace rux {

bool IsFreeUserRecord(const std::string& recordBytes) {
  return recordBytes.empty() || recordBytes[0] == ' ' || recordBytes[0] == '\0';
}

// The level is kept as the decimal code of the level character, so "52"
// stands for "4".  Codes that name no printable character (a blank field
// gives 0) are taken as level "0" rather than a control byte, which would
// otherwise end up in USER.TMP and the log.
std::string LevelTextFromCode(const std::string& levelCode) {
  long code = static_cast<long>(common::LeadingNumber(levelCode));
  if (code < 32 || code > 255) return "0";
  return std::string(1, static_cast<char>(code));
}

int LevelFromText(const std::string& levelText) {
  return static_cast<int>(common::LeadingNumber(levelText));
}

}  // namespace rux
