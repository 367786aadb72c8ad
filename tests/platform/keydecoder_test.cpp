/*
 * Feeds terminal bytes to a KeyDecoder and compares the keys that come out. One table holds most
 * inputs, and a parameterised suite runs it whole, byte by byte, and with another key behind. The
 * helpers share one protocol: feed, call next() until it gives an empty key, and pass true once
 * the Esc delay counts as run out. The tests after the suite mostly drive the decoder by hand,
 * because the wait itself, split reads, the console shift state or added table entries are what
 * they check.
 */
#include "platform/keydecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"

namespace {

using plat::Extended;
using plat::KeyDecoder;
using plat::KeyString;

KeyString Plain(char c) {
  return KeyString(1, c);
}

// Every key the decoder gives for the bytes, the Esc delay running out at
// the end (as the terminal back end does when nothing more arrives).
std::vector<KeyString> DecodeAll(KeyDecoder& d, const std::string& bytes) {
  d.feed(bytes);
  std::vector<KeyString> keys;
  for (;;) {
    KeyString k = d.next();
    // An empty key alone does not mean the end: for a lone Esc next() gives nothing while
    // pending() is true, and only next(true) releases it. The next round finds nothing pending and
    // stops.
    if (k.empty() && d.pending()) k = d.next(true);
    if (k.empty()) break;
    keys.push_back(k);
  }
  return keys;
}

// A new decoder for each call, so bytes left over from one input cannot reach the next. Tests that
// add table entries or a shift-state callback pass their own decoder to the overload above.
std::vector<KeyString> DecodeAll(const std::string& bytes) {
  KeyDecoder d;
  return DecodeAll(d, bytes);
}

// The same bytes arriving one at a time, with keys taken after each byte
// and no Esc delay in between.
std::vector<KeyString> DecodeByteByByte(const std::string& bytes) {
  KeyDecoder d;
  std::vector<KeyString> keys;
  for (char c : bytes) {
    d.feed(std::string(1, c));
    // An unfinished sequence gives an empty key and stays in the decoder. For "\x1b[A" the first
    // two bytes give nothing and the third gives Up.
    for (KeyString k = d.next(); !k.empty(); k = d.next()) keys.push_back(k);
  }
  // Repeated because giving up can leave several keys: "\x1b[" gives Esc first and then '['.
  for (KeyString k = d.next(true); !k.empty(); k = d.next(true)) keys.push_back(k);
  return keys;
}

struct SequenceCase {
  const char* name;
  // A std::string, because the "ctrl at" input is a single NUL byte, which a C string would turn
  // into no input at all.
  std::string bytes;
  KeyString key;
};

// Failures name the case rather than dumping its bytes.
void PrintTo(const SequenceCase& c, std::ostream* os) {
  *os << c.name;
}

// In the modified CSI forms the last parameter is one plus shift 1, alt 2 and ctrl 4, so 5 is Ctrl
// and 6 is Ctrl-Shift. Shift is ignored where a key has no shifted code here: 1;2D is plain Left
// and 1;6D is Ctrl-Left. Character keys with Ctrl become control codes: 115 is 's', and 115 & 31
// is 19, or 0x13. Typed UTF-8 is expected as its CP437 code, such as 130 for e acute.
const std::vector<SequenceCase> kSequences = {
    // xterm, tmux: CSI with modifier parameters
    {"ctrl left", "\x1b[1;5D", Extended(plat::kCtrlLeft)},
    {"ctrl right", "\x1b[1;5C", Extended(plat::kCtrlRight)},
    {"ctrl end F", "\x1b[1;5F", Extended(plat::kCtrlEnd)},
    {"ctrl end 8~", "\x1b[8;5~", Extended(plat::kCtrlEnd)},
    {"ctrl end 4~", "\x1b[4;5~", Extended(plat::kCtrlEnd)},
    {"ctrl pgdn", "\x1b[6;5~", Extended(plat::kCtrlPgDn)},
    {"ctrl pgup", "\x1b[5;5~", Extended(plat::kCtrlPgUp)},
    {"ctrl home", "\x1b[1;5H", Extended(plat::kCtrlHome)},
    {"ctrl home 7~", "\x1b[7;5~", Extended(plat::kCtrlHome)},
    {"ctrl shift left", "\x1b[1;6D", Extended(plat::kCtrlLeft)},
    {"shift left is left", "\x1b[1;2D", Extended(plat::kLeft)},
    {"old xterm ctrl left", "\x1b[5D", Extended(plat::kCtrlLeft)},
    {"shift tab", "\x1b[Z", Extended(plat::kShiftTab)},
    // SS3 keys
    {"ss3 F1", "\x1bOP", Extended(plat::kF1)},
    {"ss3 F2", "\x1bOQ", Extended(plat::kF2)},
    {"ss3 F3", "\x1bOR", Extended(plat::kF3)},
    {"ss3 F4", "\x1bOS", Extended(plat::kF4)},
    {"ss3 home", "\x1bOH", Extended(plat::kHome)},
    {"ss3 end", "\x1bOF", Extended(plat::kEnd)},
    {"ss3 up", "\x1bOA", Extended(plat::kUp)},
    {"ss3 down", "\x1bOB", Extended(plat::kDown)},
    {"ss3 right", "\x1bOC", Extended(plat::kRight)},
    {"ss3 left", "\x1bOD", Extended(plat::kLeft)},
    {"ss3 keypad enter", "\x1bOM", Plain('\r')},
    {"ss3 keypad 7", "\x1bOw", Plain('7')},
    {"rxvt ctrl left", "\x1bOd", Extended(plat::kCtrlLeft)},
    // CSI arrows and VT220 keys
    {"up", "\x1b[A", Extended(plat::kUp)},
    {"down", "\x1b[B", Extended(plat::kDown)},
    {"right", "\x1b[C", Extended(plat::kRight)},
    {"left", "\x1b[D", Extended(plat::kLeft)},
    {"csi home", "\x1b[H", Extended(plat::kHome)},
    {"csi end", "\x1b[F", Extended(plat::kEnd)},
    {"home 1~", "\x1b[1~", Extended(plat::kHome)},
    {"home 7~", "\x1b[7~", Extended(plat::kHome)},
    {"end 4~", "\x1b[4~", Extended(plat::kEnd)},
    {"end 8~", "\x1b[8~", Extended(plat::kEnd)},
    {"insert", "\x1b[2~", Extended(plat::kInsert)},
    {"delete", "\x1b[3~", Extended(plat::kDel)},
    {"pgup", "\x1b[5~", Extended(plat::kPgUp)},
    {"pgdn", "\x1b[6~", Extended(plat::kPgDn)},
    {"F1 11~", "\x1b[11~", Extended(plat::kF1)},
    {"F5 15~", "\x1b[15~", Extended(plat::kF5)},
    {"F6 17~", "\x1b[17~", Extended(plat::kF6)},
    {"F10 21~", "\x1b[21~", Extended(plat::kF10)},
    {"F11 23~", "\x1b[23~", Extended(plat::kF11)},
    {"F12 24~", "\x1b[24~", Extended(plat::kF12)},
    {"shift F1", "\x1b[1;2P", Extended(84)},
    {"ctrl F10", "\x1b[21;5~", Extended(103)},
    {"alt F10", "\x1b[21;3~", Extended(113)},
    // Linux console F1..F5
    {"console F1", "\x1b[[A", Extended(plat::kF1)},
    {"console F3", "\x1b[[C", Extended(plat::kF3)},
    {"console F5", "\x1b[[E", Extended(plat::kF5)},
    // rxvt modifier finals
    {"rxvt ctrl pgdn", "\x1b[6^", Extended(plat::kCtrlPgDn)},
    {"rxvt ctrl end", "\x1b[8^", Extended(plat::kCtrlEnd)},
    {"rxvt shift delete", "\x1b[3$", Extended(plat::kDel)},
    // character keys with modifiers
    {"modifyOtherKeys ctrl s", "\x1b[27;5;115~", Plain('\x13')},
    {"csi u ctrl c", "\x1b[99;5u", Plain('\x03')},
    // plain bytes
    {"enter", "\r", Plain('\r')},
    {"line feed is enter", "\n", Plain('\r')},
    {"backspace 127", "\x7f", Plain('\b')},
    {"backspace 8", "\b", Plain('\b')},
    {"tab", "\t", Plain('\t')},
    {"ctrl a", "\x01", Plain('\x01')},
    {"ctrl s", "\x13", Plain('\x13')},
    {"ctrl z", "\x1a", Plain('\x1a')},
    {"ctrl at", std::string(1, '\0'), Extended(3)},
    {"letter", "q", Plain('q')},
    // typed UTF-8 characters
    {"e acute", "\xc3\xa9", Plain(char(130))},
    {"pound sign", "\xc2\xa3", Plain(char(156))},
    {"box corner", "\xe2\x94\x8c", Plain(char(218))},
    {"no-break space", "\xc2\xa0", Plain(char(255))},
};

class SequenceTest : public ::testing::TestWithParam<SequenceCase> {};

// Whole vectors are compared, so a leftover byte fails as an extra key, and a sequence broken up
// by slow arrival fails as well.
TEST_P(SequenceTest, DecodesWholeAndByteByByte) {
  const SequenceCase& c = GetParam();
  EXPECT_EQ(DecodeAll(c.bytes), std::vector<KeyString>{c.key});
  EXPECT_EQ(DecodeByteByByte(c.bytes), std::vector<KeyString>{c.key});
}

// The x starts no sequence, so it must come out by itself. A decoder that reads one byte past the
// end of a sequence would lose it.
TEST_P(SequenceTest, KeyAfterItIsNotSwallowed) {
  const SequenceCase& c = GetParam();
  EXPECT_EQ(DecodeAll(c.bytes + "x"), (std::vector<KeyString>{c.key, Plain('x')}));
}

INSTANTIATE_TEST_SUITE_P(Keys, SequenceTest, ::testing::ValuesIn(kSequences), [](const auto& info) {
  std::string n = info.param.name;
  // GoogleTest takes only letters, digits and underscores in these names, so "ctrl end 8~" becomes
  // "ctrl_end_8_". The results must also be unique: two cases may not differ in punctuation alone.
  for (char& ch : n)
    if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
});

TEST(KeyDecoderEsc, LoneEscWaitsForTheDelayThenIsEsc) {
  KeyDecoder d;
  d.feed("\x1b");
  EXPECT_EQ(d.next(), "");
  // An empty key together with pending() tells the caller to start the delay; an empty key without
  // it means there is nothing to wait for.
  EXPECT_TRUE(d.pending());
  EXPECT_EQ(d.next(true), Plain('\x1b'));
  EXPECT_FALSE(d.pending());
}

TEST(KeyDecoderEsc, SequenceSplitAcrossReadsIsOneKey) {
  KeyDecoder d;
  d.feed("\x1b[6");
  EXPECT_EQ(d.next(), "");
  EXPECT_TRUE(d.pending());
  d.feed(";5~");
  // The parameter read before the split must survive the empty next(), so that both parts act as
  // "\x1b[6;5~".
  EXPECT_EQ(d.next(), Extended(plat::kCtrlPgDn));
  EXPECT_FALSE(d.pending());
}

TEST(KeyDecoderEsc, EscFollowedByLetterIsEscThenLetter) {
  EXPECT_EQ(DecodeAll("\x1bx"), (std::vector<KeyString>{Plain('\x1b'), Plain('x')}));
  // no wait is needed: x cannot continue a sequence
  KeyDecoder d;
  // Taken by hand with plain next(), because DecodeAll would hide a needless wait by letting the
  // delay run out.
  d.feed("\x1by");
  EXPECT_EQ(d.next(), Plain('\x1b'));
  EXPECT_EQ(d.next(), Plain('y'));
}

TEST(KeyDecoderEsc, TwoEscsAreTwoKeys) {
  EXPECT_EQ(DecodeAll("\x1b\x1b"), (std::vector<KeyString>{Plain('\x1b'), Plain('\x1b')}));
  // The second Esc cannot continue the first, but it can start a sequence of its own, so Up must
  // come out rather than Esc, '[' and 'A'.
  EXPECT_EQ(DecodeAll("\x1b\x1b[A"), (std::vector<KeyString>{Plain('\x1b'), Extended(plat::kUp)}));
}

// Running out of time releases only the Esc; the '[' is then an ordinary byte that needs no
// further delay. A sequence that is complete but unknown is dropped instead.
TEST(KeyDecoderEsc, GivenUpSequenceLeavesItsBytesAsKeys) {
  KeyDecoder d;
  d.feed("\x1b[");
  EXPECT_EQ(d.next(), "");
  EXPECT_EQ(d.next(true), Plain('\x1b'));
  EXPECT_EQ(d.next(), Plain('['));
}

TEST(KeyDecoderUnknown, UnknownSequencesAreDroppedWhole) {
  // a three-byte CSI with an unknown final, a focus report, a private reply
  for (const std::string seq : {"\x1b[Y", "\x1b[I", "\x1b[?1;2c", "\x1bOz", "\x1b[99~"}) {
    // The 'a' shows that the end of the unknown sequence was found: "\x1b[?1;2c" must vanish up to
    // and including the 'c'. The message leaves out the Esc byte.
    EXPECT_EQ(DecodeAll(seq + "a"), std::vector<KeyString>{Plain('a')}) << seq.substr(1);
    EXPECT_EQ(DecodeByteByByte(seq + "a"), std::vector<KeyString>{Plain('a')}) << seq.substr(1);
  }
}

TEST(KeyDecoderUnknown, BrokenSequenceKeepsTheKeyThatBrokeIt) {
  // a control byte inside a CSI ends it; the byte is a key of its own
  EXPECT_EQ(DecodeAll("\x1b[1\r"), std::vector<KeyString>{Plain('\r')});
  // Here the breaking byte is itself an Esc, so it must start the arrow sequence afresh.
  EXPECT_EQ(DecodeAll("\x1b[1\x1b[A"), std::vector<KeyString>{Extended(plat::kUp)});
}

TEST(KeyDecoderUnknown, EndlessParametersAreGivenUp) {
  // A hundred digits fit no built-in integer type. None of them may come out as a key, and the '~'
  // must go with them.
  const std::string noise = "\x1b[" + std::string(100, '1');
  EXPECT_EQ(DecodeAll(noise + "~q"), std::vector<KeyString>{Plain('q')});
}

TEST(KeyDecoderUtf8, CharacterSplitAcrossReads) {
  KeyDecoder d;
  d.feed("\xc3");
  EXPECT_EQ(d.next(), "");
  d.feed("\xa9");
  EXPECT_EQ(d.next(), Plain(char(130)));
}

// The smiley has a CP437 picture, but its code 1 is also Ctrl-A, so mapping it would type a
// control key.
TEST(KeyDecoderUtf8, CharactersWithoutCp437CodeAreIgnored) {
  // CJK, an emoji, the smiley picture of code 1 (not a typed key)
  EXPECT_EQ(DecodeAll("\xe4\xb8\xad"
                      "\xf0\x9f\x98\x80"
                      "\xe2\x98\xba"
                      "z"),
            std::vector<KeyString>{Plain('z')});
}

TEST(KeyDecoderUtf8, InvalidBytesAreDropped) {
  // 0x80 continues nothing, 0xC3 needs a continuation byte, and 0xFF never occurs in UTF-8. Only
  // the bad bytes go: the z that breaks off 0xC3 is still a key.
  EXPECT_EQ(DecodeAll("\x80"
                      "\xc3z"
                      "\xff"
                      "y"),
            (std::vector<KeyString>{Plain('z'), Plain('y')}));
  // a character broken off by the delay is dropped, what follows is kept
  KeyDecoder d;
  d.feed("\xe2\x94");
  EXPECT_EQ(d.next(), "");
  // Unlike Esc, half a character is no key of its own, so even the expired delay gives nothing.
  EXPECT_EQ(d.next(true), "");
  d.feed("k");
  EXPECT_EQ(d.next(), Plain('k'));
}

// Twelve bytes in one feed must give seven keys, with no byte lost where a sequence, a control
// byte and a UTF-8 character meet.
TEST(KeyDecoderBurst, PastedRunGivesEveryKeyInOrder) {
  EXPECT_EQ(DecodeAll("ab\x1b[A\r\xc3\xa9\x1bOP\x7f"),
            (std::vector<KeyString>{Plain('a'), Plain('b'), Extended(plat::kUp), Plain('\r'),
                                    Plain(char(130)), Extended(plat::kF1), Plain('\b')}));
}

// The Linux console sends the same bytes for PgDn and Ctrl-PgDn, and for
// Tab and Shift-Tab; its shift state tells them apart.
int gConsoleState = 0;
int ConsoleState() {
  return gConsoleState;
}

TEST(KeyDecoderConsole, CtrlFromTheConsoleShiftState) {
  struct Case {
    std::string bytes;
    int state;
    KeyString key;
  };
  // State 1 is Shift and 4 is Ctrl. PgDn changes with 4 but not with 1, while Tab changes with 1
  // but not with 4.
  const std::vector<Case> cases = {
      {"\x1b[6~", 4, Extended(plat::kCtrlPgDn)},
      {"\x1b[6~", 0, Extended(plat::kPgDn)},
      {"\x1b[6~", 1, Extended(plat::kPgDn)},
      {"\x1b[5~", 4, Extended(plat::kCtrlPgUp)},
      {"\x1b[D", 4, Extended(plat::kCtrlLeft)},
      {"\x1b[C", 4, Extended(plat::kCtrlRight)},
      {"\x1b[4~", 4, Extended(plat::kCtrlEnd)},
      {"\x1b[1~", 4, Extended(plat::kCtrlHome)},
      {"\x1b[D", 0, Extended(plat::kLeft)},
      // Shift-Tab comes as a plain Tab
      {"\t", 1, Extended(plat::kShiftTab)},
      {"\t", 0, Plain('\t')},
      {"\t", 4, Plain('\t')},
      // keys that have their own codes, and keys sent with a modifier, stay
      {"\x1b[3~", 4, Extended(plat::kDel)},
      {"\x1b[[A", 4, Extended(plat::kF1)},
      {"\x1b[1;2D", 4, Extended(plat::kLeft)},
      {"a", 4, Plain('a')},
  };
  for (const Case& c : cases) {
    KeyDecoder d;
    d.setConsoleModifiers(&ConsoleState);
    // Set before decoding, since the decoder learns the state only through the callback.
    gConsoleState = c.state;
    EXPECT_EQ(DecodeAll(d, c.bytes), std::vector<KeyString>{c.key})
        << c.bytes.substr(1) << " state " << c.state;
  }
  gConsoleState = 0;
}

TEST(KeyDecoderTerminfo, TableAddsSequencesTheParserDoesNotKnow) {
  KeyDecoder d;
  d.addSequence("\x1b[[Z", Extended(plat::kF6));
  d.addSequence("\x1b\x7f", Extended(plat::kDel));
  EXPECT_EQ(DecodeAll(d, "\x1b[[Z"), std::vector<KeyString>{Extended(plat::kF6)});
  // The literal is split because "\x7fa" would be read as one hex escape.
  EXPECT_EQ(DecodeAll(d,
                      "\x1b\x7f"
                      "a"),
            (std::vector<KeyString>{Extended(plat::kDel), Plain('a')}));
  // a table entry is waited for like any sequence
  d.feed("\x1b[[");
  EXPECT_EQ(d.next(), "");
  d.feed("Z");
  EXPECT_EQ(d.next(), Extended(plat::kF6));
  // what the parser knows keeps its meaning
  EXPECT_EQ(DecodeAll(d, "\x1b[A"), std::vector<KeyString>{Extended(plat::kUp)});
}

TEST(KeyDecoderTerminfo, TableEntryThatIsALongerFormOfEscKeepsEscAfterDelay) {
  KeyDecoder d;
  d.addSequence("\x1b\x7f", Extended(plat::kDel));
  d.feed("\x1b");
  EXPECT_EQ(d.next(), "");
  // The longer table entry makes the decoder wait, but it must not take the Esc key away.
  EXPECT_EQ(d.next(true), Plain('\x1b'));
}

}  // namespace
