/*
 * Plays a queue of scripted steps back as key presses and shows the screen cells as text. Key
 * reads take steps from the front until one yields a key, and the text functions all read the
 * cells through text(). Steps are used up as they are read, so their order in the queue is the
 * order of events.
 */
#include "platform/memoryconsole.h"

namespace plat {

void MemoryConsole::pushKeys(const std::string& plainChars) {
  for (char c : plainChars) pushKey(std::string(1, c));
}

KeyString MemoryConsole::readKey(int timeoutMs) {
  flush();
  while (!script.empty()) {
    // Taken off the queue before the action runs, so an action may itself push further steps.
    Step step = std::move(script.front());
    script.pop_front();
    if (step.action) {
      step.action();
      // An action stands for time passing without a key: a poll sees
      // nothing, a blocking read goes on to the next step.
      if (timeoutMs >= 0) return "";
      continue;
    }
    return step.key;
  }
  if (timeoutMs >= 0 && idleReadsAllowed > 0) {
    --idleReadsAllowed;
    return "";
  }
  throw ScriptExhausted();
}

std::string MemoryConsole::text(int r, int c, int len) const {
  std::string s;
  for (int i = 0; i < len; ++i) {
    // A length past the last column runs on into the next row; the end of the screen cuts the text
    // short.
    int idx = (r - 1) * kCols + (c - 1) + i;
    if (idx < 0 || idx >= kCells) break;
    s += static_cast<char>(cells[2 * idx]);
  }
  return s;
}

std::string MemoryConsole::rowText(int r) const {
  return text(r, 1, kCols);
}

std::string MemoryConsole::screenText() const {
  std::string s;
  for (int r = 1; r <= kRows; ++r) {
    if (r > 1) s += '\n';
    s += rowText(r);
  }
  return s;
}

bool MemoryConsole::contains(const std::string& needle) const {
  for (int r = 1; r <= kRows; ++r)
    if (rowText(r).find(needle) != std::string::npos) return true;
  return false;
}

}  // namespace plat
