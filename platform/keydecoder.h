// Terminal byte sequences to PC KeyStrings.  Fed raw bytes; yields keys.
// Kept free of I/O so it is tested by feeding byte strings.
#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/console.h"

namespace plat {

class KeyDecoder {
 public:
  // Adds raw bytes read from the terminal.
  void feed(const std::string& bytes);
  // Next complete key, or "" when the buffered bytes do not make one yet.
  // With `flushPending` (the Esc delay ran out) an incomplete sequence is
  // given up: a lone ESC becomes key 27 and the rest is decoded afresh.
  KeyString next(bool flushPending = false);
  // True when bytes are buffered that may start a longer sequence.
  bool pending() const { return !buf_.empty(); }
  // On the Linux console Ctrl-PgDn sends the PgDn bytes (and Shift-Tab a
  // Tab); the caller passes the modifier state read from the console
  // (bit 2 = Ctrl, bit 0 = Shift).
  void setConsoleModifiers(int (*probe)()) { modifierProbe_ = probe; }
  // A sequence the terminal's description names for a key (terminfo), used
  // for what the built-in parser does not know.
  void addSequence(const std::string& bytes, const KeyString& key);

 private:
  std::string buf_;
  int (*modifierProbe_)() = nullptr;
  std::vector<std::pair<std::string, KeyString>> extra_;
};

// UTF-8 character to CP437 code; -1 when it has none.
int UnicodeToCp437(char32_t cp);
// CP437 code to the Unicode character of its glyph (0..31 and 127 too).
char32_t Cp437ToUnicode(unsigned char code);
// The glyph of a CP437 code as UTF-8.
std::string Cp437Glyph(unsigned char code);

}  // namespace plat
