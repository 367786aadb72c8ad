// The PC speaker: tones, beep and the note-sequence player.
#pragma once

#include <string>
#include <vector>

namespace plat {

struct Note {
  double frequency;  // Hz, 0 for a rest
  double seconds;
};

// Parses a note sequence such as "o3 L8 E D+ E o2 B L2 A" (octave O, length
// L, notes A-G with + / # / -, P pauses, T tempo, dots) into tones.
std::vector<Note> ParseNotes(const std::string& sequence);

class Speaker {
 public:
  virtual ~Speaker() = default;
  // frequency in Hz, duration in clock ticks (18.2 a second).
  virtual void tone(double frequency, double ticks) = 0;
  virtual void beep() = 0;
  virtual void play(const std::string& sequence) = 0;
};

Speaker& speaker();
void setSpeaker(Speaker* s);  // not owned; nullptr restores the default

// Records what was sounded, one text per event: "tone 4000 0.1", "beep",
// "play o3 L8 ...".
class RecordingSpeaker : public Speaker {
 public:
  std::vector<std::string> events;
  void tone(double frequency, double ticks) override;
  void beep() override { events.push_back("beep"); }
  void play(const std::string& sequence) override { events.push_back("play " + sequence); }
};

}  // namespace plat
