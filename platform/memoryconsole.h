// The memory back end of the console for tests: keys come from a script,
// the screen is read back as cells or text rows.
#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/console.h"

namespace plat {

// Thrown by readKey when the script is used up, so a test never hangs.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("key script exhausted") {}
};

class MemoryConsole : public Console {
 public:
  // A script step: a key, or an action run when it comes up (advance the
  // clock, check the screen).  Actions give no key; reading goes on.
  struct Step {
    KeyString key;
    std::function<void()> action;
  };
  std::deque<Step> script;
  int flushes = 0;
  int suspends = 0;
  int bells = 0;
  // When the script holds no key, readKey with a timeout returns "" this
  // many times before ScriptExhausted (lets polling loops run out).
  int idleReadsAllowed = 0;

  void pushKey(const KeyString& k) { script.push_back({k, nullptr}); }
  void pushKeys(const std::string& plainChars);  // one key per byte
  void pushAction(std::function<void()> f) { script.push_back({"", std::move(f)}); }

  void flush() override { ++flushes; }
  KeyString readKey(int timeoutMs) override;
  void suspend() override { ++suspends; }
  void resume() override {}
  void bell() override { ++bells; }
  void shutdown() override {}

  // Row r (1-based) as text (CP437 bytes), or its cells' attributes.
  std::string rowText(int r) const;
  std::string text(int r, int c, int len) const;
  int attr(int r, int c) const { return cells[2 * ((r - 1) * kCols + c - 1) + 1]; }
  int ch(int r, int c) const { return cells[2 * ((r - 1) * kCols + c - 1)]; }
  // Whole screen, rows joined with '\n', trailing blanks kept.
  std::string screenText() const;
  // True when some row contains the text.
  bool contains(const std::string& s) const;
};

}  // namespace plat
