// Keyboard: KeyString codes, scan codes, the shared Insert toggle, the F10
// trap and the key reads every loop of the suite goes through.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

#include "platform/console.h"

namespace plat {

// Scan codes of extended keys (second byte of a two-byte KeyString).
enum Scan : int {
  kShiftTab = 15,
  kF1 = 59,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,  // 59..68
  kHome = 71,
  kUp = 72,
  kPgUp = 73,
  kLeft = 75,
  kRight = 77,
  kEnd = 79,
  kDown = 80,
  kPgDn = 81,
  kInsert = 82,
  kDel = 83,
  kCtrlLeft = 115,
  kCtrlRight = 116,
  kCtrlEnd = 117,
  kCtrlPgDn = 118,
  kCtrlHome = 119,
  kF11 = 133,
  kF12 = 134,
  kCtrlPgUp = 132,
};

inline KeyString Extended(int scan) {
  return std::string(1, '\0') + char(scan);
}
inline bool IsExtended(const KeyString& k) {
  return k.size() == 2 && k[0] == '\0';
}
inline int ScanOf(const KeyString& k) {
  return IsExtended(k) ? std::uint8_t(k[1]) : -1;
}
// Field-editor key code: plain key 0..255, extended 256 + scan.
inline int KeyCode(const KeyString& k) {
  if (k.empty()) return -1;
  return IsExtended(k) ? 256 + std::uint8_t(k[1]) : std::uint8_t(k[0]);
}

// Thrown by a key read when the F10 trap is enabled and F10 arrives; the
// program's main() catches it and runs its exit sequence.
struct F10Pressed : std::exception {
  const char* what() const noexcept override { return "F10"; }
};

void EnableF10Trap(bool on);
bool F10TrapEnabled();

// Every key read throws EndRequested when the program was asked to end
// from outside (platform/endrequest.h).
//
// Read a key without waiting ("" when none).  Loops that poll (clock
// displays, menus) call this; it sleeps briefly inside the poll so an idle
// program uses no CPU.
KeyString InKey();
// Takes a key already typed, without sleeping ("" when none): for batch
// work that only looks for F10 between its steps.
KeyString TypedKey();
// Wait until a key arrives.
KeyString WaitKey();

// The Insert toggle shared by all programs of a session and their
// children, flipped by InKey and WaitKey when they read Insert.  It is
// kept in a small state file named by RUX_INSERT_STATE, which the first
// program of a session creates and hands down through the environment.
bool InsertOn();
void SetInsert(bool on);
// After a child program has run: its change of the toggle is read anew.
void ReloadInsertState();

// One-shot start offset of the next EditField (SetEditStart).
int TakeEditStart();
void StoreEditStart(int offset);

}  // namespace plat
