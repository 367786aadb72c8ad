// Terminal key sequences to the PC's keystrokes.  Terminals send a key as a
// byte, a UTF-8 character or an escape sequence (CSI, SS3, the Linux
// console's own forms); each becomes the KeyString the PC keyboard gives
// for the same key, modifiers included.
#include "platform/keydecoder.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/keys.h"

namespace plat {

namespace {

constexpr char kEsc = '\x1b';
// Longest escape sequence worth waiting for; anything longer is noise.
constexpr std::size_t kMaxSequence = 32;

// xterm modifier parameter minus one, as bits.
constexpr int kShift = 1, kAlt = 2, kCtrl = 4;
// Linux console shift state (TIOCLINUX 6), as bits.
constexpr int kConsoleShift = 1, kConsoleCtrl = 4;

// What the PC keyboard gives for a key alone and with Shift, Ctrl or Alt.
struct ModifiedScans {
  int plain, shift, ctrl, alt;
};

constexpr std::array<ModifiedScans, 22> kModifiedScans = {{
    {kHome, kHome, kCtrlHome, 151},
    {kUp, kUp, 141, 152},
    {kPgUp, kPgUp, kCtrlPgUp, 153},
    {kLeft, kLeft, kCtrlLeft, 155},
    {kRight, kRight, kCtrlRight, 157},
    {kEnd, kEnd, kCtrlEnd, 159},
    {kDown, kDown, 145, 160},
    {kPgDn, kPgDn, kCtrlPgDn, 161},
    {kInsert, kInsert, 146, 162},
    {kDel, kDel, 147, 163},
    {kF1, 84, 94, 104},
    {kF2, 85, 95, 105},
    {kF3, 86, 96, 106},
    {kF4, 87, 97, 107},
    {kF5, 88, 98, 108},
    {kF6, 89, 99, 109},
    {kF7, 90, 100, 110},
    {kF8, 91, 101, 111},
    {kF9, 92, 102, 112},
    {kF10, 93, 103, 113},
    {kF11, 135, 137, 139},
    {kF12, 136, 138, 140},
}};

// Keys whose Ctrl form the Linux console does not send by itself.
constexpr std::array<int, 8> kConsoleCtrlKeys = {kHome,  kUp,  kPgUp, kLeft,
                                                 kRight, kEnd, kDown, kPgDn};

int WithModifiers(int scan, int mods) {
  for (const ModifiedScans& m : kModifiedScans) {
    if (m.plain != scan) continue;
    if (mods & kCtrl) return m.ctrl;
    if (mods & kAlt) return m.alt;
    if (mods & kShift) return m.shift;
    return m.plain;
  }
  return scan;
}

// Number of "CSI n ~" keys (VT220 style, as xterm, tmux and the Linux
// console send them).
struct TildeKey {
  int number, scan;
};
constexpr std::array<TildeKey, 20> kTildeKeys = {{
    {1, kHome}, {2, kInsert}, {3, kDel}, {4, kEnd},  {5, kPgUp}, {6, kPgDn}, {7, kHome},
    {8, kEnd},  {11, kF1},    {12, kF2}, {13, kF3},  {14, kF4},  {15, kF5},  {17, kF6},
    {18, kF7},  {19, kF8},    {20, kF9}, {21, kF10}, {23, kF11}, {24, kF12},
}};

// Final letter of "CSI 1;m X" and "SS3 X" keys.
struct LetterKey {
  char final;
  int scan;
};
constexpr std::array<LetterKey, 10> kLetterKeys = {{
    {'A', kUp},
    {'B', kDown},
    {'C', kRight},
    {'D', kLeft},
    {'H', kHome},
    {'F', kEnd},
    {'P', kF1},
    {'Q', kF2},
    {'R', kF3},
    {'S', kF4},
}};

// rxvt: lower-case arrows, with Ctrl after SS3 and with Shift after CSI.
constexpr std::array<LetterKey, 4> kRxvtArrows = {{
    {'a', kUp},
    {'b', kDown},
    {'c', kRight},
    {'d', kLeft},
}};

// Keypad in application mode (SS3 + letter) gives the plain characters.
struct KeypadKey {
  char final;
  char key;
};
constexpr std::array<KeypadKey, 18> kKeypad = {{
    {'M', '\r'},
    {'X', '='},
    {'j', '*'},
    {'k', '+'},
    {'l', ','},
    {'m', '-'},
    {'n', '.'},
    {'o', '/'},
    {'p', '0'},
    {'q', '1'},
    {'r', '2'},
    {'s', '3'},
    {'t', '4'},
    {'u', '5'},
    {'v', '6'},
    {'w', '7'},
    {'x', '8'},
    {'y', '9'},
}};

// Linux console F1..F5: ESC [ [ A..E.
constexpr std::array<int, 5> kConsoleFKeys = {kF1, kF2, kF3, kF4, kF5};

enum class Status {
  Key,          // a whole key
  Incomplete,   // may become a key with more bytes
  Unknown,      // a whole sequence (or junk) that is no key: dropped
  NotSequence,  // an ESC that starts nothing: the Esc key itself
};

struct Parse {
  Status status;
  std::size_t length = 0;
  KeyString key;
  bool consoleProbe = false;  // unmodified key: ask the console for Ctrl or Shift
};

Parse KeyOf(std::size_t length, int scan, int mods, bool sentWithoutModifiers) {
  Parse p{Status::Key, length, Extended(WithModifiers(scan, mods))};
  p.consoleProbe = sentWithoutModifiers;
  return p;
}
Parse PlainKeyOf(std::size_t length, char c) {
  return {Status::Key, length, std::string(1, c)};
}
Parse UnknownOf(std::size_t length) {
  return {Status::Unknown, length, {}};
}
Parse IncompleteOf(std::size_t length) {
  return {Status::Incomplete, length, {}};
}

template <typename Table>
std::optional<int> ScanOfFinal(const Table& table, char final) {
  for (const auto& k : table)
    if (k.final == final) return k.scan;
  return std::nullopt;
}

std::optional<int> ScanOfTilde(int number) {
  for (const TildeKey& k : kTildeKeys)
    if (k.number == number) return k.scan;
  return std::nullopt;
}

// Parameters of a CSI or SS3 sequence: numbers separated by ';'.
struct Params {
  std::vector<int> values;     // -1 for an empty parameter
  bool privateMarker = false;  // '<', '=', '>' or '?': replies, not keys

  int at(std::size_t i, int fallback) const {
    return i < values.size() && values[i] >= 0 ? values[i] : fallback;
  }
  // xterm modifier parameter (1 + bits) turned into bits.
  int modifiers(std::size_t i) const { return std::max(0, at(i, 1) - 1); }
};

Params ParseParams(std::string_view text) {
  Params p;
  int current = -1;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      current = (current < 0 ? 0 : current) * 10 + (c - '0');
      if (current > 100000) current = 100000;
    } else if (c == ';' || c == ':') {
      p.values.push_back(current);
      current = -1;
    } else {
      p.privateMarker = true;
    }
  }
  p.values.push_back(current);
  return p;
}

// A character key sent with its modifiers (xterm "CSI 27;m;c~", the
// "CSI c;m u" form): the PC gives the control code for Ctrl-letter.
Parse CharacterKeyOf(std::size_t length, int code, int mods) {
  if (code == 127) code = 8;
  if ((mods & kCtrl) && ((code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z')))
    code &= 0x1F;
  if (code < 0 || code > 255) return UnknownOf(length);
  if (code == 0) return {Status::Key, length, Extended(3)};
  return PlainKeyOf(length, static_cast<char>(code));
}

// "CSI 1;m X" gives the modifiers in the second parameter; old xterms and
// some emulators put them in the first ("CSI 5D").
int LetterModifiers(const Params& p) {
  if (p.values.size() >= 2) return p.modifiers(1);
  return p.at(0, 1) > 1 ? p.modifiers(0) : 0;
}

Parse DecodeCsiFinal(std::size_t length, const Params& p, char final) {
  if (p.privateMarker) return UnknownOf(length);
  const bool bare = p.values.size() == 1 && p.values[0] < 0;
  switch (final) {
    case '~':
    case '^':    // rxvt: Ctrl
    case '$':    // rxvt: Shift
    case '@': {  // rxvt: Ctrl-Shift
      if (final == '~' && p.at(0, 0) == 27 && p.values.size() >= 3)
        return CharacterKeyOf(length, p.at(2, -1), p.modifiers(1));
      auto scan = ScanOfTilde(p.at(0, 0));
      if (!scan) return UnknownOf(length);
      int mods = p.modifiers(1);
      if (final == '^') mods |= kCtrl;
      if (final == '$') mods |= kShift;
      if (final == '@') mods |= kCtrl | kShift;
      const bool unmodified = final == '~' && p.values.size() == 1;
      return KeyOf(length, *scan, mods, unmodified);
    }
    case 'Z':
      return KeyOf(length, kShiftTab, 0, false);
    case 'u':
      return CharacterKeyOf(length, p.at(0, -1), p.modifiers(1));
    default:
      break;
  }
  if (auto scan = ScanOfFinal(kLetterKeys, final))
    return KeyOf(length, *scan, LetterModifiers(p), bare);
  if (auto scan = ScanOfFinal(kRxvtArrows, final)) return KeyOf(length, *scan, kShift, false);
  return UnknownOf(length);
}

bool IsParameterByte(char c) {
  return c >= 0x30 && c <= 0x3F;
}
bool IsIntermediateByte(char c) {
  return c >= 0x20 && c <= 0x2F;
}
bool IsFinalByte(char c) {
  return c >= 0x40 && c <= 0x7E;
}

// b starts with ESC [.
Parse ParseCsi(std::string_view b) {
  if (b.size() < 3) return IncompleteOf(b.size());
  if (b[2] == '[') {  // Linux console F1..F5
    if (b.size() < 4) return IncompleteOf(b.size());
    const int index = b[3] - 'A';
    if (index >= 0 && index < int(kConsoleFKeys.size()))
      return KeyOf(4, kConsoleFKeys[index], 0, false);
    return UnknownOf(IsFinalByte(b[3]) ? 4 : 3);
  }
  std::size_t i = 2;
  while (i < b.size() && IsParameterByte(b[i])) ++i;
  const Params params = ParseParams(b.substr(2, i - 2));
  // rxvt ends some keys with '$', which is otherwise an intermediate byte.
  if (i < b.size() && b[i] == '$') return DecodeCsiFinal(i + 1, params, '$');
  while (i < b.size() && IsIntermediateByte(b[i])) ++i;
  if (i >= b.size()) return i >= kMaxSequence ? UnknownOf(i) : IncompleteOf(i);
  if (!IsFinalByte(b[i])) return UnknownOf(i);  // broken off: the byte starts afresh
  return DecodeCsiFinal(i + 1, params, b[i]);
}

// b starts with ESC O.
Parse ParseSs3(std::string_view b) {
  std::size_t i = 2;
  while (i < b.size() && IsParameterByte(b[i])) ++i;
  if (i >= b.size()) return i >= kMaxSequence ? UnknownOf(i) : IncompleteOf(i);
  const char final = b[i];
  const std::size_t length = i + 1;
  if (!IsFinalByte(final)) return UnknownOf(i);
  const Params params = ParseParams(b.substr(2, i - 2));
  const int mods = params.values.size() >= 2 ? params.modifiers(1) : params.modifiers(0);
  const bool bare = i == 2;
  if (auto scan = ScanOfFinal(kLetterKeys, final)) return KeyOf(length, *scan, mods, bare);
  if (auto scan = ScanOfFinal(kRxvtArrows, final)) return KeyOf(length, *scan, kCtrl, false);
  for (const KeypadKey& k : kKeypad)
    if (k.final == final) return PlainKeyOf(length, k.key);
  return UnknownOf(length);
}

Parse ParseEscape(std::string_view b) {
  if (b.size() < 2) return IncompleteOf(1);
  if (b[1] == '[') return ParseCsi(b);
  if (b[1] == 'O') return ParseSs3(b);
  return {Status::NotSequence, 1, {}};
}

// A typed character in UTF-8: its CP437 code, or nothing when it has none
// (and none for the pictures of control codes, which are not typed keys).
Parse ParseUtf8(std::string_view b) {
  const auto lead = static_cast<unsigned char>(b[0]);
  std::size_t length = 0;
  char32_t cp = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, cp = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, cp = lead & 0x07;
  } else {
    return UnknownOf(1);
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= b.size()) return IncompleteOf(b.size());
    const auto c = static_cast<unsigned char>(b[i]);
    if ((c & 0xC0) != 0x80) return UnknownOf(i);
    cp = (cp << 6) | (c & 0x3F);
  }
  const int code = UnicodeToCp437(cp);
  if (code < 128) return UnknownOf(length);
  return PlainKeyOf(length, static_cast<char>(code));
}

// Single bytes: Enter is CR (a line feed counts as Enter too), both
// Backspace codes are 8, Ctrl-@ is the PC's NUL key.  The Linux console
// sends Tab for Shift-Tab as well.
Parse ParsePlainByte(char c) {
  switch (c) {
    case '\t': {
      Parse p = PlainKeyOf(1, c);
      p.consoleProbe = true;
      return p;
    }
    case '\0':
      return {Status::Key, 1, Extended(3)};
    case '\n':
      return PlainKeyOf(1, '\r');
    case '\x7f':
      return PlainKeyOf(1, '\b');
    default:
      return PlainKeyOf(1, c);
  }
}

Parse ParseFront(std::string_view b) {
  if (b[0] == kEsc) return ParseEscape(b);
  if (static_cast<unsigned char>(b[0]) >= 0x80) return ParseUtf8(b);
  return ParsePlainByte(b[0]);
}

struct TableMatch {
  const KeyString* key = nullptr;
  std::size_t length = 0;
  bool longerPossible = false;  // the buffer is the start of a longer entry
};

TableMatch MatchTable(const std::vector<std::pair<std::string, KeyString>>& table,
                      std::string_view b) {
  TableMatch m;
  for (const auto& [bytes, key] : table) {
    if (bytes.size() <= b.size()) {
      if (b.substr(0, bytes.size()) == bytes && bytes.size() > m.length) {
        m.key = &key;
        m.length = bytes.size();
      }
    } else if (std::string_view(bytes).substr(0, b.size()) == b) {
      m.longerPossible = true;
    }
  }
  return m;
}

bool IsConsoleCtrlKey(const KeyString& k) {
  for (int scan : kConsoleCtrlKeys)
    if (ScanOf(k) == scan) return true;
  return false;
}

// The key the console meant, given its shift state when the key was sent
// without a modifier of its own.
KeyString WithConsoleModifiers(const KeyString& k, int (*probe)()) {
  if (k == "\t") return (probe() & kConsoleShift) ? Extended(kShiftTab) : k;
  if (IsConsoleCtrlKey(k) && (probe() & kConsoleCtrl))
    return Extended(WithModifiers(ScanOf(k), kCtrl));
  return k;
}

}  // namespace

void KeyDecoder::feed(const std::string& bytes) {
  buf_ += bytes;
}

void KeyDecoder::addSequence(const std::string& bytes, const KeyString& key) {
  if (bytes.size() < 2 || bytes[0] != kEsc || key.empty()) return;
  for (auto& entry : extra_) {
    if (entry.first == bytes) {
      entry.second = key;
      return;
    }
  }
  extra_.emplace_back(bytes, key);
}

KeyString KeyDecoder::next(bool flushPending) {
  while (!buf_.empty()) {
    const Parse p = ParseFront(buf_);
    if (buf_[0] == kEsc && p.status != Status::Key && !extra_.empty()) {
      const TableMatch t = MatchTable(extra_, buf_);
      if (t.longerPossible && !flushPending) return "";
      if (t.key) {
        KeyString k = *t.key;
        buf_.erase(0, t.length);
        return k;
      }
    }
    switch (p.status) {
      case Status::Key: {
        KeyString k = p.key;
        buf_.erase(0, p.length);
        if (p.consoleProbe && modifierProbe_) k = WithConsoleModifiers(k, modifierProbe_);
        return k;
      }
      case Status::Incomplete:
        if (!flushPending) return "";
        if (buf_[0] == kEsc) {
          buf_.erase(0, 1);
          return KeyString(1, kEsc);
        }
        buf_.erase(0, p.length);  // a broken-off UTF-8 character
        break;
      case Status::Unknown:
        buf_.erase(0, std::max<std::size_t>(1, p.length));
        break;
      case Status::NotSequence:
        buf_.erase(0, 1);
        return KeyString(1, kEsc);
    }
  }
  return "";
}

}  // namespace plat
