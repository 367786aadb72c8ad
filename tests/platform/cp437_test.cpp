/*
 * Checks the translation between code page 437 bytes and Unicode characters in both directions,
 * and the UTF-8 text made for a byte. Samples with known glyphs fix the table itself; a sweep over
 * the codes above 0 then shows that no two share a glyph and that each leads back to itself.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/keydecoder.h"

namespace {

using plat::Cp437Glyph;
using plat::Cp437ToUnicode;
using plat::UnicodeToCp437;

TEST(Cp437, KnownGlyphs) {
  struct Case {
    unsigned char code;
    char32_t glyph;
  };
  const Case cases[] = {
      {0, U' '},        {1, U'\u263A'},   {2, U'\u263B'},   {3, U'\u2665'},   {7, U'\u2022'},
      {8, U'\u25D8'},   {9, U'\u25CB'},   {10, U'\u25D9'},  {13, U'\u266A'},  {16, U'\u25BA'},
      {24, U'\u2191'},  {27, U'\u2190'},  {31, U'\u25BC'},  {32, U' '},       {65, U'A'},
      {126, U'~'},      {127, U'\u2302'}, {128, U'\u00C7'}, {130, U'\u00E9'}, {156, U'\u00A3'},
      {158, U'\u20A7'}, {176, U'\u2591'}, {177, U'\u2592'}, {179, U'\u2502'}, {186, U'\u2551'},
      {187, U'\u2557'}, {196, U'\u2500'}, {201, U'\u2554'}, {205, U'\u2550'}, {218, U'\u250C'},
      {219, U'\u2588'}, {223, U'\u2580'}, {224, U'\u03B1'}, {225, U'\u00DF'}, {230, U'\u00B5'},
      {248, U'\u00B0'}, {254, U'\u25A0'}, {255, U'\u00A0'},
  };
  for (const Case& c : cases) EXPECT_EQ(Cp437ToUnicode(c.code), c.glyph) << int(c.code);
}

TEST(Cp437, EveryCodeHasItsOwnPrintableGlyphAndMapsBack) {
  std::set<char32_t> seen;
  // Starts at 1 because code 0 shows a blank too: it gives U' ', which maps back to 32, so it
  // would fail both the uniqueness and the round trip.
  for (int code = 1; code < 256; ++code) {
    const char32_t g = Cp437ToUnicode(static_cast<unsigned char>(code));
    EXPECT_GE(g, U' ') << code;  // no control code reaches the terminal
    // Code 127 needs its own check, since DEL lies above the blank and passes the comparison
    // before it.
    EXPECT_NE(g, U'\u007F') << code;
    EXPECT_TRUE(seen.insert(g).second) << "glyph used twice: " << code;
    EXPECT_EQ(UnicodeToCp437(g), code) << code;
  }
  EXPECT_EQ(UnicodeToCp437(U' '), 32);  // a typed blank is 32, not the blank of code 0
}

TEST(Cp437, CharactersWithoutCodeAndLookAlikes) {
  EXPECT_EQ(UnicodeToCp437(U'\u4E2D'), -1);
  EXPECT_EQ(UnicodeToCp437(U'\U0001F600'), -1);
  EXPECT_EQ(UnicodeToCp437(U'\u20AC'), -1);   // euro: not in the code page
  EXPECT_EQ(UnicodeToCp437(U'\u03BC'), 230);  // Greek mu typed for the micro sign
  EXPECT_EQ(UnicodeToCp437(U'\u03B2'), 225);  // beta typed for the sharp s
}

TEST(Cp437, GlyphsAsUtf8) {
  EXPECT_EQ(Cp437Glyph('A'), "A");
  EXPECT_EQ(Cp437Glyph(0), " ");
  // U+00E9 takes two bytes: 0xE9 splits into 3 and 0x29, giving C3 A9.
  EXPECT_EQ(Cp437Glyph(130), "\xc3\xa9");
  EXPECT_EQ(Cp437Glyph(196), "\xe2\x94\x80");
  EXPECT_EQ(Cp437Glyph(1), "\xe2\x98\xba");
  EXPECT_EQ(Cp437Glyph(255), "\xc2\xa0");
}

}  // namespace
