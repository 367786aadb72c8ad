// back: backups of the whole installation into one verified, compressed
// archive, the list of archives and restores into a new directory.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/companion.h"
#include "platform/errors.h"
#include "ui/menubar.h"

namespace back {

inline const char* kBackupFile = "BACKUP.CFG";

// BACKUP.CFG: line 1 the date of the last backup (mm-dd-yyyy, empty before
// the first), line 2 the interval in days, line 3 the backup directory,
// line 4 the name of the last archive.
struct BackupSettings {
  std::string lastBackup;
  std::string intervalDays = "7";
  std::string directory = "BACKUP\\";
  std::string lastArchive;
};
// A missing file gives the defaults; missing lines keep theirs.
BackupSettings ReadBackupSettings();
void WriteBackupSettings(const BackupSettings& b);
// Read-modify-write under the file's lock, so that another administrator's
// back changing other lines meanwhile (a backup: lines 1 and 4; the
// settings: lines 2 and 3) keeps its change.  Returns the lines written.
BackupSettings UpdateBackupSettings(const std::function<void(BackupSettings&)>& change);

// One file of the installation and its name inside the archive.
struct SourceFile {
  std::string hostPath;
  std::string archivePath;  // relative, "/" between components
};

// Files that belong to the programs running now, not to the data: the
// installation's lock file "RUX.LCK" (replacing it would let two programs
// hold the update lock at once, each on its own file), the session file
// USER.TMP and the sessions' own files, and the temporaries of a file
// being replaced.  A backup leaves them out and a restore never writes
// them, also from an archive that holds them.
bool IsTransientFile(const std::string& archivePath);
// The journals of a change cut off half way ("POSTING.JNL", the valve
// program's "VALVENUM.JRN"): finished by the next start of a program.
// One found under the update lock belongs to the data beside it, so a
// backup keeps it; a restore over files removes those the archive does
// not bring, which would otherwise be finished over the restored data.
bool IsJournalFile(const std::string& fileName);

// A backup or restore that did not start because other programs are at
// the files; what to tell the user.  Nothing has been written.
struct Refusal {
  std::vector<std::string> lines;
};
inline const char* kBusyBackupText = "FILES BUSY WITH ANOTHER USER - NOT BACKED UP";
inline const char* kBusyRestoreText = "FILES BUSY WITH ANOTHER USER - NOT RESTORED";

// The files a restore replaces, held by this program alone: every one
// that exists is locked whole, which waits (kLockWait in all) for the
// programs that have it open to close it.  `inUse` names the first file
// another program still has; the locks are given back with the object.
class FilesAlone {
 public:
  explicit FilesAlone(const std::vector<std::string>& hostPaths);
  ~FilesAlone();
  FilesAlone(const FilesAlone&) = delete;
  FilesAlone& operator=(const FilesAlone&) = delete;
  bool had() const { return inUse_.empty(); }
  const std::string& inUse() const { return inUse_; }

 private:
  std::vector<int> fds_;
  std::string inUse_;
};
// The refusal of a restore over a file another program has open.
Refusal FileInUseRefusal(const std::string& hostPath);
// The regular files of the current directory, then those of every data
// directory of MASTER.CFG (entries 8 to 15, each directory once, none
// twice).  Archives and their work files in the backup directory are left
// out.  A data directory that does not exist is error 76, or is passed
// over for the backup taken before a restore (the restore may be what
// brings it back).
enum class MissingDirectory { Error, Skip };
std::vector<SourceFile> InstallationFiles(const common::MasterConfig& cfg,
                                          const std::string& backupHostDir,
                                          MissingDirectory missing = MissingDirectory::Error);
// Where a data directory goes inside the archive: a relative one under
// its own name, an absolute one under "ROOT/".
std::string ArchiveDirectoryOf(const std::string& hostDir);

// What the archive must give back for one file.
struct ArchivedFile {
  std::string archivePath;
  std::uint64_t size = 0;
  std::uint64_t hash = 0;  // FNV-1a of the bytes
  bool operator==(const ArchivedFile&) const = default;
};
std::uint64_t ContentHash(const std::string& bytes);

// A file's bytes and permissions as the backup read them.
struct FileCopy {
  SourceFile source;
  std::string bytes;
  unsigned mode = 0644;
  long long mtime = 0;  // seconds
  long mtimeNanoseconds = 0;
};
// Lists the installation's files (InstallationFiles) and reads them whole
// under the installation's update lock, so the copy holds no record half
// written and no change half made across files (a posting); the lock is
// given back before the archive is written.  A file removed since it was
// listed (a sort's work file) is passed over; one that cannot be read is
// a run-time error; the lock held by another program for the whole wait
// is a Refusal.
std::vector<FileCopy> ReadInstallation(const common::MasterConfig& cfg,
                                       const std::string& backupHostDir, MissingDirectory missing);
// Writes the copies as a gzip-compressed tar archive to fd; returns what
// it wrote.
std::vector<ArchivedFile> WriteArchive(int fd, const std::vector<FileCopy>& files);
// Reads the archive at fd (from its start) and lists what it holds; a
// damaged archive is error 57.
std::vector<ArchivedFile> ReadArchiveContents(int fd);
std::vector<ArchivedFile> ReadArchiveContents(const std::string& hostPath);

// "RUX-yyyymmdd-hhmmss.TGZ" for the clock's date and time.
std::string ArchiveNameNow();
bool IsArchiveName(const std::string& name);
// The archives of a directory, newest (by name) first.
struct ArchiveInfo {
  std::string name;
  std::uintmax_t bytes = 0;
};
std::vector<ArchiveInfo> ListArchives(const std::string& backupHostDir);

// The whole backup: files, archive under a temporary name, flushed,
// verified by reading it back, renamed to its final name, and only then
// BACKUP.CFG.  Returns the archive's name.  Any failure leaves no archive
// under the final name and BACKUP.CFG as it was.
struct BackupOutcome {
  std::string archiveName;
  size_t files = 0;
};
// Archives are readable by their owner only: they hold USER.DAT and the
// system password of MASTER.CFG.
BackupOutcome MakeBackup(const common::MasterConfig& cfg, BackupSettings& settings,
                         MissingDirectory missing = MissingDirectory::Error);

// Extracts every file of an archive under targetHostDir (created when
// missing) with the permissions it was archived with; names that would
// leave the directory are refused (error 75), transient files passed
// over.  Every file is first written beside its place; only when all are
// there are they renamed over the old ones, with the update lock and the
// files replaced held alone (a Refusal, nothing changed, while another
// program has one open; programs that open one meanwhile wait and then
// open the restored file).  Journals the archive does not bring are then
// removed from the directories it fills.  `others` NoOne is for a new
// directory nobody else can know of yet.  Returns the number of files.
enum class Others { MayUse, NoOne };
size_t ExtractArchive(const std::string& archiveHostPath, const std::string& targetHostDir,
                      Others others = Others::MayUse);
// The files of targetHostDir that a restore of the archive would replace.
std::vector<std::string> FilesReplacedBy(const std::string& archiveHostPath,
                                         const std::string& targetHostDir);

// The program's state.
struct BackState {
  common::CompanionSession session{"BACK", "Backup Program"};
  BackupSettings settings;
  bool quit = false;
};

// Levels.
constexpr int kBackupLevel = 3;     // a backup or a restore into a new directory
constexpr int kSettingsLevel = 3;   // the backup settings
constexpr int kOverwriteLevel = 4;  // a restore over existing files

// Screens.
void MainScreen(BackState& s);
ui::MenuTable BackMenuTable();
void BackMenu(BackState& s);
void BackupNow(BackState& s);
void SettingsScreen(BackState& s);
void ArchiveListScreen(BackState& s, bool restore);
void RestoreArchive(BackState& s, const std::string& archiveName);
// A boxed message, shown until a key; a [Y/n] or [y/N] question (the
// capital letter is the answer of any other key).
// Logs the error in RUXERR.LOG and shows it with `what` until a key.
void ReportFailure(const BackState& s, const std::string& what, const plat::RuntimeError& e);
// Asks to create a backup or restore directory that does not exist.
bool EnsureBackupDirectory(const BackState& s, const std::string& dosDir);
void ShowMessage(const BackState& s, const std::vector<std::string>& lines);
bool Ask(const BackState& s, const std::string& question, bool yesIsDefault);

int RunBack();

}  // namespace back
