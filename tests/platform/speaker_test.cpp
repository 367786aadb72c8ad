/*
 * Checks the parsing of note strings into frequencies and durations, and what the speakers do with
 * tones, beeps and tunes. The parser is tested alone against tables. The terminal speaker is
 * tested through a console in memory that counts bells, with RUX_SOUND deciding whether tones and
 * tunes ring. Console and speaker are process-wide settings, so tests that install their own take
 * them out again before the objects die.
 */
#include "platform/speaker.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/errors.h"
#include "platform/memoryconsole.h"
#include "tests/platform/process_fixtures.h"

namespace {

using testing_support::EnvSetting;

// The tables give frequencies to two decimals, so they can be off by up to 0.005.
constexpr double kHz = 0.01;
constexpr double kSeconds = 1e-9;

void ExpectNotes(const std::string& sequence, const std::vector<plat::Note>& want) {
  const std::vector<plat::Note> got = plat::ParseNotes(sequence);
  // Stops here when the counts differ, so the loop does not index past the end of got.
  ASSERT_EQ(got.size(), want.size()) << sequence;
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(got[i].frequency, want[i].frequency, kHz) << sequence << " note " << i + 1;
    EXPECT_NEAR(got[i].seconds, want[i].seconds, kSeconds) << sequence << " note " << i + 1;
  }
}

TEST(NoteParserTest, TheErrorTune) {
  // Eighth notes at the default tempo of 120 quarters a minute last a
  // quarter of a second, the closing half note one second.
  const double E3 = 329.63, Ds3 = 311.13, B2 = 246.94, D3 = 293.66, C3 = 261.63, A2 = 220.0;
  ExpectNotes("o3 L8 E D+ E D+ E o2 B o3 D C L2 o2 A", {{E3, 0.25},
                                                        {Ds3, 0.25},
                                                        {E3, 0.25},
                                                        {Ds3, 0.25},
                                                        {E3, 0.25},
                                                        {B2, 0.25},
                                                        {D3, 0.25},
                                                        {C3, 0.25},
                                                        {A2, 1.0}});
}

// N counts half-tones from 1 at the C of octave 0: N46 is 45 above it, three octaves and nine
// half-tones, the A of octave 3. N0 is a rest. At octaves 6 and 0 the signs > and < change
// nothing.
TEST(NoteParserTest, LanguageElements) {
  // A quarter lasts 60 / T seconds and length n is 4 / n quarters. Each dot multiplies by 1.5, so
  // A.. lasts 0.5 * 1.5 * 1.5 = 1.125 seconds. A length after a note, as in A4, holds for that
  // note only.
  const struct {
    const char* sequence;
    // A rest is a note of frequency 0.
    std::vector<plat::Note> notes;
  } cases[] = {
      {"A", {{880.0, 0.5}}},  // octave 4, quarter notes, tempo 120 by default
      {"", {}},
      {"   ", {}},
      {"o3 a", {{440.0, 0.5}}},
      {"O4 C", {{523.25, 0.5}}},
      {"O0 C", {{32.70, 0.5}}},
      {"O6 B", {{3951.07, 0.5}}},
      {"O3 C# D- E+ F- B+",
       {{277.18, 0.5}, {277.18, 0.5}, {349.23, 0.5}, {329.63, 0.5}, {523.25, 0.5}}},
      {"O3 L16 A A4 A", {{440.0, 0.125}, {440.0, 0.5}, {440.0, 0.125}}},
      {"O3 A. A.. L8A.", {{440.0, 0.75}, {440.0, 1.125}, {440.0, 0.375}}},
      {"T60 O3 A T255 A", {{440.0, 1.0}, {440.0, 60.0 / 255}}},
      {"P4 P8. L1 P2", {{0.0, 0.5}, {0.0, 0.375}, {0.0, 1.0}}},
      {"N37 N0 N46 N1 N84",
       {{261.63, 0.5}, {0.0, 0.5}, {440.0, 0.5}, {32.70, 0.5}, {3951.07, 0.5}}},
      {"MN ML MS MF MB O3 A", {{440.0, 0.5}}},
      {"O3 > A < < A", {{880.0, 0.5}, {220.0, 0.5}}},
      {"O6 > A O0 < C", {{3520.0, 0.5}, {32.70, 0.5}}},
      {"O3A;B", {{440.0, 0.5}, {493.88, 0.5}}},
  };
  for (const auto& c : cases) ExpectNotes(c.sequence, c.notes);
}

TEST(NoteParserTest, BadSequencesAreIllegalFunctionCalls) {
  // Most numbers lie just outside their range, such as T31 and T256. O0 C- falls below the lowest
  // note and O6 B+ above the highest, and the last length does not fit a 32-bit integer.
  for (const char* sequence :
       {"O7 A", "O",   "L0 A", "L65 A", "A0", "A65", "T31",   "T256",  "P",  "P0",
        "P65",  "N85", "X",    "H",     "MX", "M",   "O0 C-", "O6 B+", "=A", "L99999999999 A"}) {
    try {
      plat::ParseNotes(sequence);
      // Reached only if nothing was thrown; the loop then goes on with the other sequences.
      ADD_FAILURE() << sequence << " was accepted";
    } catch (const plat::RuntimeError& e) {
      EXPECT_EQ(e.number, plat::kIllegalFunctionCall) << sequence;
    }
  }
}

TEST(RecordingSpeakerTest, RecordsEveryEvent) {
  plat::RecordingSpeaker s;
  s.tone(4000, 0.1);
  s.tone(500, 10);
  s.tone(261.625, 1.5);
  s.beep();
  s.play("o3 L8 E");
  EXPECT_EQ(s.events, (std::vector<std::string>{"tone 4000 0.1", "tone 500 10", "tone 261.625 1.5",
                                                "beep", "play o3 L8 E"}));
}

class TerminalSpeakerTest : public ::testing::Test {
 protected:
  TerminalSpeakerTest() {
    plat::setConsole(&console);
    // Removes any installed speaker, so that plat::speaker() is the one that rings the console.
    plat::setSpeaker(nullptr);
  }
  // The console is a member and dies with the fixture, so the global pointer must let go of it
  // first.
  ~TerminalSpeakerTest() override { plat::setConsole(nullptr); }

  plat::MemoryConsole console;
};

TEST_F(TerminalSpeakerTest, TheBeepIsTheTerminalBell) {
  plat::speaker().beep();
  EXPECT_EQ(console.bells, 1);
}

TEST_F(TerminalSpeakerTest, TonesAndTunesAreSilentUnlessSoundIsAskedFor) {
  EnvSetting quiet("RUX_SOUND", std::nullopt);
  plat::speaker().tone(4000, 0.1);
  plat::speaker().tone(500, 10);
  plat::speaker().play("o3 L8 E D+ E");
  EXPECT_EQ(console.bells, 0);

  // Set on top of `quiet`, which is still alive. The two are undone in reverse order, so the
  // variable ends up as it was before the test.
  EnvSetting loud("RUX_SOUND", "1");
  plat::speaker().tone(4000, 0.1);  // the key click
  EXPECT_EQ(console.bells, 1);
  plat::speaker().tone(500, 10);
  plat::speaker().play("o3 L8 E D+ E");
  // One bell each for the click, the second tone and the whole tune, however many notes it has.
  EXPECT_EQ(console.bells, 3);
}

// The tune must be parsed even when nothing will sound, so a mistake in it does not depend on the
// setting.
TEST_F(TerminalSpeakerTest, ABadTuneIsAnErrorEvenWhenSilent) {
  EnvSetting quiet("RUX_SOUND", std::nullopt);
  EXPECT_THROW(plat::speaker().play("o9 A"), plat::RuntimeError);
}

TEST(SpeakerTest, SetSpeakerInstallsAndRestores) {
  plat::RecordingSpeaker recording;
  plat::setSpeaker(&recording);
  plat::speaker().beep();
  EXPECT_EQ(recording.events, std::vector<std::string>{"beep"});
  plat::setSpeaker(nullptr);
  EXPECT_NE(&plat::speaker(), &recording);
}

}  // namespace
