// The main program's state and the screens it is made of.  Every screen
// takes the program state it works on; nothing is kept elsewhere.
#pragma once

#include <array>
#include <exception>
#include <string>

#include "common/config.h"
#include "platform/console.h"
#include "ui/menubar.h"

namespace rux {

struct RuxState {
  common::MasterConfig cfg;
  std::string userName;  // upper case, empty with security off
  std::string levelText = "4";
  int level = 4;
  // Seconds since midnight of the "entered" line, or of the program's
  // start when that line is not written.
  double sessionStart = 0;
  // USER.TMP written and the "entered" line logged: from here on the
  // program ends through its exit steps.
  bool sessionBegun = false;
  std::string phoneTemplate;  // "(   )" + char(255) + "   -    "
  std::array<plat::ScreenImage, 5> screens{};
};

// Thrown when the program has finished its exit sequence (or its error
// handler at module level); main() returns on it.
struct ProgramEnded : std::exception {
  int status = 0;
  explicit ProgramEnded(int s = 0) : status(s) {}
  const char* what() const noexcept override { return "program ended"; }
};

// The whole program, from the title screen to the closing screen.  Returns
// the process exit status.  Catches F10, run-time errors, ProgramEnded
// and a request to end from outside (128 + the signal).
int RunRux();

// Start-up pieces.
void TitleScreen();
void Login(RuxState& s);                      // security on; may end the program
void MainLoop(RuxState& s);                   // returns never (ends by exit)
void MainMenu(RuxState& s);                   // one menu run and its dispatch
ui::MenuTable MainMenuTable();                // built afresh for every run
[[noreturn]] void ExitSequence(RuxState& s);  // ends with ProgramEnded
// The exit steps without screens or questions, for a program asked to end
// from outside (hang-up, SIGTERM): USER.TMP removed and the "exited" line,
// once the session has begun.  No backup reminder, no closing screen.
void EndOnRequest(RuxState& s);
void BackupReminder(RuxState& s);
int BackupDayNumber(const std::string& mmddyyyy);
void ClosingScreen(RuxState& s);
void WarrantyScreen(RuxState& s);
void SecurityEditor(RuxState& s);
void MailSearch(RuxState& s);

// Starts another program of the suite by command line and waits.
void StartProgram(const std::string& commandLine);

// USER.DAT, the table of users (name, password, level code).
inline const char* kUserFile = "USER.DAT";
constexpr int kUserNameField = 1;
constexpr int kUserPasswordField = 2;
constexpr int kUserLevelField = 3;
// A record whose first byte is a blank or a zero byte holds no user.
bool IsFreeUserRecord(const std::string& recordBytes);
// The level character of a stored level code ("52" -> "4"); a code that
// names no character gives "0".
std::string LevelTextFromCode(const std::string& levelCode);
// The numeric value of a level text ("4" -> 4, a non-digit -> 0).
int LevelFromText(const std::string& levelText);

// Company listings editor; selector "1" manufacturers, "2" vendors.
void CompanyEditor(RuxState& s, const std::string& selector);

// Setup screens.
void ColourSetup(RuxState& s);
void PathSetup(RuxState& s);
void GeneralSetup(RuxState& s);

}  // namespace rux
