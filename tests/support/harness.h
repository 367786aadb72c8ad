// Test harness: a temporary installation directory as the current
// directory, and the memory stand-ins for console, clock, speaker, printer
// and command interpreter, installed for the life of the fixture.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/command.h"
#include "platform/console.h"
#include "platform/endrequest.h"
#include "platform/errors.h"
#include "platform/keys.h"
#include "platform/memoryconsole.h"
#include "platform/printer.h"
#include "platform/recordfile.h"
#include "platform/speaker.h"

namespace testing_support {

namespace fs = std::filesystem;

// Makes a fresh directory and makes it current; removes it afterwards.
class TempDir {
 public:
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "ruxtest.XXXXXX").string();
    path_ = mkdtemp(tmpl.data());
    old_ = fs::current_path();
    fs::current_path(path_);
  }
  ~TempDir() {
    fs::current_path(old_);
    std::error_code ec;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_, old_;
};

inline std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
inline void WriteFile(const fs::path& p, const std::string& bytes) {
  if (p.has_parent_path()) fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}
// Lines joined with CR LF, each line ended.
inline std::string CrLf(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

// The run-time error number an action ends with, 0 when it succeeds.
template <typename Action>
int ErrorOf(Action action) {
  try {
    action();
  } catch (const plat::RuntimeError& e) {
    return e.number;
  }
  return 0;
}

// Keys as the keyboard layer delivers them.
namespace keys {
inline const plat::KeyString kEsc = "\x1B";
inline const plat::KeyString kEnter = "\r";
inline const plat::KeyString kF1 = plat::Extended(plat::kF1);
inline const plat::KeyString kF10 = plat::Extended(plat::kF10);
inline const plat::KeyString kUp = plat::Extended(plat::kUp);
inline const plat::KeyString kDown = plat::Extended(plat::kDown);
inline const plat::KeyString kLeft = plat::Extended(plat::kLeft);
inline const plat::KeyString kRight = plat::Extended(plat::kRight);
inline const plat::KeyString kPgUp = plat::Extended(plat::kPgUp);
inline const plat::KeyString kPgDn = plat::Extended(plat::kPgDn);
inline const plat::KeyString kCtrlPgUp = plat::Extended(plat::kCtrlPgUp);
inline const plat::KeyString kCtrlPgDn = plat::Extended(plat::kCtrlPgDn);
inline const plat::KeyString kHome = plat::Extended(plat::kHome);
inline const plat::KeyString kEnd = plat::Extended(plat::kEnd);
inline const plat::KeyString kDel = plat::Extended(plat::kDel);
inline const plat::KeyString kCtrlEnd = plat::Extended(plat::kCtrlEnd);
// The control keys of the record forms.
inline const plat::KeyString kSpace = " ";
inline const plat::KeyString kCtrlA = "\x01";
inline const plat::KeyString kCtrlC = "\x03";
inline const plat::KeyString kCtrlD = "\x04";
inline const plat::KeyString kCtrlH = "\x08";
inline const plat::KeyString kCtrlL = "\x0C";
inline const plat::KeyString kCtrlN = "\x0E";
inline const plat::KeyString kCtrlS = "\x13";
}  // namespace keys

// Every whole record of a record file, as bytes.
inline std::vector<std::string> RecordsOf(const std::string& dosName, int length) {
  plat::RecordFile f;
  f.open(dosName, length);
  std::vector<std::string> out;
  std::string bytes;
  for (long n = 1; n <= f.recordCount(); ++n) {
    f.read(n, bytes);
    out.push_back(bytes);
  }
  return out;
}

// Installs every stand-in; a scenario test derives from it.
class ScenarioTest : public ::testing::Test {
 protected:
  ScenarioTest() {
    plat::setConsole(&console);
    plat::setClock(&clock);
    plat::setSpeaker(&speaker);
    plat::setPrinter(&printer);
    plat::setCommandRunner(&commands);
  }
  ~ScenarioTest() override {
    plat::EnableF10Trap(false);
    plat::ClearEndRequest();
    plat::setCommandRunner(nullptr);
    plat::setPrinter(nullptr);
    plat::setSpeaker(nullptr);
    plat::setClock(nullptr);
    plat::setConsole(nullptr);
  }

  TempDir dir;
  plat::MemoryConsole console;
  plat::FakeClock clock;
  plat::RecordingSpeaker speaker;
  plat::MemoryPrinter printer;
  plat::RecordingCommandRunner commands;
};

}  // namespace testing_support
