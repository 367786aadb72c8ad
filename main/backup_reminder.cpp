// The reminder at exit to run the backup command when the last backup,
// as BACKUP.CFG tells, is older than its interval.
#include <cstdlib>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "common/screens.h"
#include "main/rux.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/keys.h"
#include "platform/textfile.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace rux {

namespace {

constexpr const char* kBackupFile = "BACKUP.CFG";
constexpr int kBackupLines = 4;
constexpr int kReminderLevel = 3;

int DigitsAt(const std::string& text, size_t pos) {
  if (pos >= text.size()) return 0;
  return static_cast<int>(common::LeadingNumber(text.substr(pos, 2)));
}

struct BackupSettings {
  std::string lastBackup;  // mm-dd-yyyy
  double intervalDays = 0;
};

// Missing file: error 53; a file cut short: error 62, as reading the
// fourth line past the end would give.
BackupSettings ReadBackupSettings() {
  std::vector<std::string> lines = plat::ReadTextLines(kBackupFile);
  if (lines.size() < kBackupLines) throw plat::RuntimeError(plat::kInputPastEnd, kBackupFile);
  return {lines[0], common::LeadingNumber(lines[1])};
}

// The window is as wide as its question, with a blank column on each side
// inside the frame; a date line longer than any date is cut so the window
// (and its shadow) stays on the screen.
constexpr int kReminderCol = 7;
constexpr size_t kWidestReminder = 72;
constexpr size_t kFrameAndMargins = 4;

std::string BackupQuestion(const std::string& lastBackup) {
  const std::string before = "BACKUP Not Completed Since---> ";
  const std::string after = "  Backup Now? [Y/n]";
  const size_t room = kWidestReminder - kFrameAndMargins - before.size() - after.size();
  return before + lastBackup.substr(0, room) + after;
}

void AskForBackup(const std::string& lastBackup) {
  const std::string question = BackupQuestion(lastBackup);
  const int width = static_cast<int>(question.size() + kFrameAndMargins);
  ui::DrawWindow(7, kReminderCol, 5, width, 79, 2, 2, common::kCompanyName, 0);
  ui::PrintAt(question, 9, kReminderCol + 2, 78);
  plat::KeyString key = plat::WaitKey();
  common::KeyClick();
  if (key != "N" && key != "n") StartProgram("BACK");
}

}  // namespace

// The year is not part of the day number, so a backup made in December
// looks almost a year old a few days into January.
int BackupDayNumber(const std::string& mmddyyyy) {
  return DigitsAt(mmddyyyy, 0) * 30 - 30 + DigitsAt(mmddyyyy, 3);
}

void BackupReminder(RuxState& s) {
  BackupSettings settings = ReadBackupSettings();
  int age = std::abs(BackupDayNumber(plat::DateText()) - BackupDayNumber(settings.lastBackup));
  ui::SetColours(7, 0);
  ui::ClearScreen();
  if (age > settings.intervalDays && s.level >= kReminderLevel) AskForBackup(settings.lastBackup);
}

}  // namespace rux
