// SORT: the list file rewritten in key order through SORT.000 (key lines),
// SORT.001 (the same lines sorted) and SORT.002 (the records in that order).
// The list file is replaced only when every used record has reached
// SORT.002 and the copy over the list is verified; otherwise the list and
// the work files are kept as they are and the failure is reported.
#include <algorithm>
#include <array>
#include <vector>

#include "common/config.h"
#include "common/numbers.h"
#include "main/company.h"
#include "platform/command.h"
#include "platform/dosname.h"
#include "platform/errors.h"
#include "platform/replacefile.h"
#include "platform/textfile.h"
#include "platform/updatelock.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace rux {

namespace {

// The two quoted items of each sort key.
struct SortKey {
  int first;
  int second;
};
constexpr std::array<SortKey, 4> kSortKeys{{
    {kCompanyId, kCompanyName},
    {kCompanyName, kCompanyState},
    {kCompanyState, kCompanyName},
    {kCompanyZip, kCompanyName},
}};

const char* kKeyLines = "SORT.000";
const char* kSortedLines = "SORT.001";
const char* kSortedRecords = "SORT.002";

// Characters that would end a line of a text file early.
std::string LineSafe(std::string text) {
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n' || c == '\x1a'; }, ' ');
  return text;
}

// The command lines split at blanks and read their own redirections, so a
// directory holding such a character cannot be passed in them.
void RequireCommandSafeDirectory(const std::string& directory) {
  if (directory.find_first_of(" <>|\t") != std::string::npos)
    throw plat::RuntimeError(plat::kBadFileName, "directory unusable in a command line");
}

std::string FileBytes(const std::string& dosName) {
  std::string bytes;
  if (plat::ReadAll(plat::HostPath(dosName), bytes) != 0) return {};
  return bytes;
}

bool Succeeded(const plat::CommandResult& r) {
  return r.ran && r.status == 0;
}

// COPY, then a check that the target holds exactly the source's bytes.
void CopyVerified(const std::string& from, const std::string& to) {
  const plat::CommandResult r = plat::commandRunner().run("COPY " + from + " " + to);
  if (!Succeeded(r) || !plat::FileExists(to) || FileBytes(to) != FileBytes(from))
    throw plat::RuntimeError(plat::kDeviceIOError, "copy of " + from + " to " + to + " failed");
}

// SORT.000: one line per used record within the capacity.
long WriteKeyLines(CompanyEditorState& e, int key, const std::string& directory) {
  std::vector<std::string> lines;
  ForEachUsedRecord(
      e, [&](const common::Record& r, long n) { lines.push_back(CompanySortLine(r, key, n)); });
  plat::WriteTextLines(directory + kKeyLines, lines);
  return static_cast<long>(lines.size());
}

void RunSortFilter(const std::string& directory) {
  const plat::CommandResult r = plat::commandRunner().run("SORT /+1 <" + directory + kKeyLines +
                                                          " >" + directory + kSortedLines);
  if (!Succeeded(r)) throw plat::RuntimeError(plat::kDeviceIOError, "SORT failed");
}

// SORT.002: the used records in the order of SORT.001, then free records
// up to the capacity, then any records the list holds beyond the capacity,
// unchanged.  Returns the number of used records written.
long WriteSortedRecords(CompanyEditorState& e, const std::string& directory) {
  const std::vector<std::string> lines = plat::ReadTextLines(directory + kSortedLines);
  plat::RemoveFileIfExists(directory + kSortedRecords);
  plat::RecordFile out;
  out.open(directory + kSortedRecords, kCompanyRecordLength);
  std::vector<bool> taken(static_cast<size_t>(e.capacity) + 1, false);
  long written = 0;
  for (const std::string& line : lines) {
    const long n = SortLineRecordNumber(line);
    if (n < 1 || n > e.capacity || taken[n]) continue;
    ReadCompanyRecord(e, n);
    if (!IsUsed(e)) continue;
    taken[n] = true;
    e.record.write(out, ++written);
  }
  common::Record free(common::kCompanyLayout);
  free.makeFree();
  for (long n = written + 1; n <= e.capacity; ++n) free.write(out, n);
  for (long n = e.capacity + 1; n <= e.file.recordCount(); ++n) {
    ReadCompanyRecord(e, n);
    e.record.write(out, n);
  }
  out.close();
  return written;
}

void RemoveWorkFiles(const std::string& directory) {
  for (const char* name : {kKeyLines, kSortedLines, kSortedRecords})
    plat::RemoveFileIfExists(directory + name);
}

}  // namespace

std::string CompanySortLine(const common::Record& r, int key, long recordNumber) {
  const SortKey& k = kSortKeys.at(static_cast<size_t>(key - 1));
  return "\"" + LineSafe(r.get(k.first)) + "\",\"" + LineSafe(r.get(k.second)) + "\"," +
         std::to_string(recordNumber);
}

long SortLineRecordNumber(const std::string& line) {
  const auto comma = line.rfind(',');
  if (comma == std::string::npos) return 0;
  const std::string digits = common::Trim(line.substr(comma + 1));
  if (digits.empty() || digits.size() > 9) return 0;
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return 0;
  return std::stol(digits);
}

void SortCompanyFile(CompanyEditorState& e, int key) {
  const std::string directory = CompanyDirectory(e);
  const std::string listFile = CompanyFilePath(e);
  // The save prompt comes first, so a sort that cannot start still lets
  // the user keep a changed record.
  if (!SavePrompt(e)) return;
  RequireCommandSafeDirectory(directory);

  // Another program's sort would write the same work files.
  const plat::SortLock workFiles;
  if (!workFiles.held()) {
    TellCompanyRefusal(e, kListInUseText);
    return;
  }
  // The list alone for the rewrite: other users' editors have it open.
  if (!e.file.takeWhole()) {
    TellCompanyRefusal(e, kListInUseText);
    return;
  }
  ui::DrawWindow(20, 17, 3, 42, 78, 2, 2, "", 3);
  ui::PrintAt("SORTING RECORDS", 21, 30, e.rux.cfg.attrs.prompt);

  // Work files left by an earlier sort that failed must not be taken for
  // this one's.
  plat::RemoveFileIfExists(directory + kSortedLines);
  plat::RemoveFileIfExists(directory + kSortedRecords);
  const long used = WriteKeyLines(e, key, directory);
  RunSortFilter(directory);
  const long written = WriteSortedRecords(e, directory);
  if (written != used)
    throw plat::RuntimeError(plat::kDeviceIOError, "sorted lines do not match the records");

  // Still open and held while the new list replaces it, so no other
  // program opens the old one in between.
  if (e.rux.cfg[common::kBackups] == "1")
    CopyVerified(listFile, directory + e.list->fileName + ".BAK");
  CopyVerified(directory + kSortedRecords, listFile);

  e.held = {};
  e.file.open(listFile, kCompanyRecordLength);
  RemoveWorkFiles(directory);
  ui::RestoreScreen(e.rux.screens[1]);
  ReadCompanyRecord(e, e.current);
}

}  // namespace rux
