// The terminal's description from terminfo: colour count and the key
// sequences it names.  Only capabilities are read; output goes through the
// back end's own painter, not through curses.
#include <sys/ioctl.h>

#include <array>
#include <cstdlib>
#include <string_view>

#include "platform/keys.h"
#include "platform/terminal_paint.h"

// Last: term.h defines macros with everyday names.
#include <curses.h>
#include <term.h>

namespace plat {

namespace {

struct KeyCapability {
  const char* name;
  int scan;
};

// Standard key capabilities, and the ncurses extended names of the Ctrl
// forms (xterm's kLFT5 and the like).
constexpr std::array<KeyCapability, 30> kKeyCapabilities = {{
    {"kf1", kF1},         {"kf2", kF2},         {"kf3", kF3},          {"kf4", kF4},
    {"kf5", kF5},         {"kf6", kF6},         {"kf7", kF7},          {"kf8", kF8},
    {"kf9", kF9},         {"kf10", kF10},       {"kf11", kF11},        {"kf12", kF12},
    {"khome", kHome},     {"kend", kEnd},       {"kich1", kInsert},    {"kdch1", kDel},
    {"kpp", kPgUp},       {"knp", kPgDn},       {"kcuu1", kUp},        {"kcud1", kDown},
    {"kcub1", kLeft},     {"kcuf1", kRight},    {"kcbt", kShiftTab},   {"kHOM5", kCtrlHome},
    {"kEND5", kCtrlEnd},  {"kLFT5", kCtrlLeft}, {"kRIT5", kCtrlRight}, {"kNXT5", kCtrlPgDn},
    {"kPRV5", kCtrlPgUp}, {"kent", -13},
}};

bool IsLinuxConsoleName(std::string_view name) {
  return name.substr(0, 5) == "linux";
}

// The Linux console answers its own ioctl; nothing else does.
bool IsLinuxConsoleDevice(int fd) {
  char subcode = 6;  // shift state
  return ioctl(fd, TIOCLINUX, &subcode) == 0;
}

std::string StringCapability(const char* name) {
  char* s = tigetstr(const_cast<char*>(name));
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return "";
  return s;
}

}  // namespace

TerminalCaps ReadTerminalCaps(int fd, const char* termName) {
  TerminalCaps caps;
  const char* name = termName ? termName : std::getenv("TERM");
  if (name == nullptr) name = "";
  caps.linuxConsole = IsLinuxConsoleName(name) || IsLinuxConsoleDevice(fd);
  caps.cursorShapes = !caps.linuxConsole && std::string_view(name) != "dumb";

  int status = 0;
  TERMINAL* previous = cur_term;
  if (*name == '\0' || setupterm(name, fd, &status) != OK) {
    // Unknown to terminfo: an ANSI terminal with eight colours.
    set_curterm(previous);
    return caps;
  }
  const int colours = tigetnum(const_cast<char*>("colors"));
  caps.colours = colours > 0 ? colours : 0;
  for (const KeyCapability& k : kKeyCapabilities) {
    std::string seq = StringCapability(k.name);
    if (seq.size() < 2 || seq[0] != '\x1b') continue;
    caps.keys.emplace_back(seq, k.scan < 0 ? KeyString(1, char(-k.scan)) : Extended(k.scan));
  }
  TERMINAL* mine = set_curterm(previous);
  if (mine && mine != previous) del_curterm(mine);
  return caps;
}

}  // namespace plat
