// One run of the sort program, from the key word to the end.  F10 ends
// the run, but only between its steps: never while a file is being
// rewritten.
#include "platform/console.h"
#include "platform/errors.h"
#include "platform/keys.h"
#include "platform/updatelock.h"
#include "sort/ruxsort.h"
#include "ui/screen.h"

namespace ruxsort {

namespace {

constexpr int kErrorStatus = 1;

std::string KeyWordOf(const std::vector<std::string>& args) {
  std::string words;
  for (const std::string& a : args) words += (words.empty() ? "" : " ") + a;
  return words;
}

// Looks at the keys typed so far without waiting: F10 ends the run (the
// key layer throws), other keys are dropped.
void ActOnF10() {
  while (!plat::TypedKey().empty()) {
  }
}

void SortSteps(SortRun& run) {
  DrawSortingBox(run);
  ActOnF10();
  run.key = FindSortKey(run.keyWord);
  ActOnF10();
  if (run.key == nullptr) return;
  // Taken before the file to sort, so a run waiting for another's work
  // files keeps no file from it; given back once the work files are gone,
  // before any message waits for a key.
  const plat::SortLock workFiles;
  if (!workFiles.held()) throw FileInUse();
  OpenDataFile(run);
  RemoveStrayTemporaries(run);
  WriteNumberList(run);
  ActOnF10();
  WriteSortLines(run);
  RunSortCommand(run);
  RebuildRecords(run);
  ActOnF10();
  FinishSort(run);
}

}  // namespace

void EndSort(SortRun& run) {
  ui::ClearScreen();
  run.data.close();
  for (plat::RecordFile& f : run.startFiles) f.close();
}

int RunSortProgram(const std::vector<std::string>& args) {
  SortRun run;
  run.keyWord = KeyWordOf(args);
  int status = 0;
  plat::EnableF10Trap(true);
  try {
    StartSort(run);
    SortSteps(run);
  } catch (const plat::F10Pressed&) {
  } catch (const FileInUse&) {
    FileInUseMessage(run);
    status = kFileInUseStatus;
  } catch (const plat::RuntimeError& error) {
    SortErrorHandler(run, error.number);
    status = kErrorStatus;
  }
  plat::EnableF10Trap(false);
  EndSort(run);
  return status;
}

}  // namespace ruxsort
