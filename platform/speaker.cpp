#include "platform/speaker.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/console.h"
#include "platform/errors.h"

namespace plat {

namespace {

// The note language: octaves 0 to 6, middle C starting octave 3 (so A of
// octave 3 is 440 Hz and A of octave 2 220 Hz); a length n is a 1/n note;
// the tempo counts quarter notes a minute.
constexpr int kOctaves = 7;
constexpr int kNotesPerOctave = 12;
constexpr int kConcertA = 3 * kNotesPerOctave + 9;  // A of octave 3
constexpr double kConcertAFrequency = 440.0;
constexpr double kSecondsPerMinute = 60.0;
constexpr double kDotFactor = 1.5;

struct PlaySettings {
  int octave = 4;
  int length = 4;
  int tempo = 120;
};

// The settings a letter and its number change, with the number's range.
struct Setting {
  char letter;
  int lowest, highest;
  int PlaySettings::*value;
};
constexpr Setting kSettings[] = {
    {'O', 0, kOctaves - 1, &PlaySettings::octave},
    {'L', 1, 64, &PlaySettings::length},
    {'T', 32, 255, &PlaySettings::tempo},
};

// Semitones of the notes A to G above the C starting their octave.
constexpr int kSemitoneOfNote[] = {9, 11, 0, 2, 4, 5, 7};

constexpr const char* kIgnoredMusicModes = "NLSFB";

[[noreturn]] void BadSequence(const std::string& sequence, const std::string& why) {
  throw RuntimeError(kIllegalFunctionCall, "note sequence \"" + sequence + "\": " + why);
}

double NoteFrequency(int noteIndex) {
  return kConcertAFrequency * std::pow(2.0, (noteIndex - kConcertA) / double(kNotesPerOctave));
}

class NoteParser {
 public:
  explicit NoteParser(const std::string& sequence) : text_(sequence) {}

  std::vector<Note> parse() {
    while (skipBlanks()) command(Upper(text_[pos_++]));
    return notes_;
  }

 private:
  static char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  bool skipBlanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == ';')) ++pos_;
    return pos_ < text_.size();
  }

  void command(char c) {
    if (c >= 'A' && c <= 'G') return note(c);
    if (c == 'N') return numberedNote();
    if (c == 'P') return pause();
    if (c == 'M') return musicMode();
    if (c == '>' || c == '<') return octaveStep(c == '>' ? 1 : -1);
    for (const Setting& s : kSettings)
      if (s.letter == c) return setting(s);
    BadSequence(text_, std::string("unknown command ") + c);
  }

  // A number after a command; -1 when none follows.
  int number() {
    skipBlanks();
    if (pos_ >= text_.size() || !IsDigit(text_[pos_])) return -1;
    long value = 0;
    while (pos_ < text_.size() && IsDigit(text_[pos_])) {
      value = value * 10 + (text_[pos_++] - '0');
      if (value > 100000) BadSequence(text_, "number too large");
    }
    return static_cast<int>(value);
  }

  int numberIn(int lowest, int highest, const char* what) {
    const int n = number();
    if (n < lowest || n > highest) BadSequence(text_, std::string(what) + " out of range");
    return n;
  }

  int dots() {
    int count = 0;
    while (skipBlanks() && text_[pos_] == '.') {
      ++pos_;
      ++count;
    }
    return count;
  }

  double seconds(int length, int dotCount) const {
    const double quarter = kSecondsPerMinute / settings_.tempo;
    return quarter * 4.0 / length * std::pow(kDotFactor, dotCount);
  }

  void setting(const Setting& s) { settings_.*s.value = numberIn(s.lowest, s.highest, "value"); }

  void octaveStep(int step) {
    const int octave = settings_.octave + step;
    if (octave >= 0 && octave < kOctaves) settings_.octave = octave;
  }

  // MN, ML, MS, MF and MB change nothing that is heard here.
  void musicMode() {
    const char mode = pos_ < text_.size() ? Upper(text_[pos_]) : '\0';
    if (mode == '\0' || !std::strchr(kIgnoredMusicModes, mode))
      BadSequence(text_, "unknown music mode");
    ++pos_;
  }

  void note(char letter) {
    int index = settings_.octave * kNotesPerOctave + kSemitoneOfNote[letter - 'A'];
    if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '#')) {
      ++index;
      ++pos_;
    } else if (pos_ < text_.size() && text_[pos_] == '-') {
      --index;
      ++pos_;
    }
    if (index < 0 || index >= kOctaves * kNotesPerOctave) BadSequence(text_, "note out of range");
    int length = number();
    if (length == -1) length = settings_.length;
    if (length < 1 || length > 64) BadSequence(text_, "note length out of range");
    notes_.push_back({NoteFrequency(index), seconds(length, dots())});
  }

  // N0 is a rest, N1 the C of octave 0, N84 the B of octave 6.
  void numberedNote() {
    const int n = numberIn(0, kOctaves * kNotesPerOctave, "note number");
    const double frequency = n == 0 ? 0.0 : NoteFrequency(n - 1);
    notes_.push_back({frequency, seconds(settings_.length, dots())});
  }

  void pause() {
    const int length = numberIn(1, 64, "pause length");
    notes_.push_back({0.0, seconds(length, dots())});
  }

  const std::string& text_;
  size_t pos_ = 0;
  PlaySettings settings_;
  std::vector<Note> notes_;
};

// Clicks, tones and tunes stay silent on a terminal unless the user asks
// for sound with RUX_SOUND=1; then each rings the terminal bell, the key
// click included.
bool SoundWanted() {
  const char* value = std::getenv("RUX_SOUND");
  return value && std::strcmp(value, "1") == 0;
}

class TerminalSpeaker : public Speaker {
 public:
  void tone(double, double) override {
    if (SoundWanted()) console().bell();
  }
  void beep() override { console().bell(); }
  void play(const std::string& sequence) override {
    ParseNotes(sequence);  // a bad sequence is the same error as on the PC
    if (SoundWanted()) console().bell();
  }
};

TerminalSpeaker terminalSpeaker;
Speaker* currentSpeaker = &terminalSpeaker;

}  // namespace

std::vector<Note> ParseNotes(const std::string& sequence) {
  return NoteParser(sequence).parse();
}

Speaker& speaker() {
  return *currentSpeaker;
}

void setSpeaker(Speaker* s) {
  currentSpeaker = s ? s : &terminalSpeaker;
}

void RecordingSpeaker::tone(double frequency, double ticks) {
  char text[64];
  std::snprintf(text, sizeof text, "tone %g %g", frequency, ticks);
  events.push_back(text);
}

}  // namespace plat
