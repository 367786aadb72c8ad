// Screen routines shared by every program: click, header, main screen,
// screen saver, error tune, clock.
#pragma once

#include <string>

#include "common/config.h"
#include "platform/console.h"

namespace common {

inline const char* kVersion = "5.00";
inline const char* kProductTitle = "Kestrelon";
inline const char* kCompanyName = "Brambleknot Software Systems";

void KeyClick();
void PlayErrorTune();
// Clears in the Background colour, the titled header window, the clock box.
void ScreenHeader(const std::string& title, const MasterConfig& cfg);
void DrawMainScreen(const MasterConfig& cfg);
// Runs until a key is pressed (the key is consumed).
void ScreenSaver(const MasterConfig& cfg);
// hh:mm at (row, col).
void ShowClock(int row, int col, int attr);
// The idle timeout of forms and main screens.
constexpr double kIdleSeconds = 120;
// Seconds since `start`, across midnight.
double SecondsSince(double start);

// Polls for a key while showing the clock at (row, col); returns the key.
// When idle for more than 120 s since `idleStart` (and idleStart >= 0),
// returns "" so the caller can run the screen saver and redraw.
plat::KeyString WaitKeyWithClock(int row, int col, int attr, double idleStart = -1);

}  // namespace common
