// A small program on the terminal back end for the process-level tests: it
// draws a framed window with a few glyphs and colours, then writes every
// key it reads, as its byte codes, to the file named by its argument (one
// line per key).  "Q" ends it; "X" exits without shutting the console
// down, "T" throws an exception nobody catches, "S" gives the terminal
// back until a line is typed in the normal mode.
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/console.h"
#include "platform/keys.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace {

constexpr int kWindowAttr = 0x1E;                                // yellow on blue
constexpr int kGlyphAttr = 0x4F;                                 // white on red
constexpr int kBlinkAttr = 4 + 16 * 12;                          // red on blinking red
const std::string kGlyphs = "\x01\x03\xb0\xb1\xb2\xdb\x82\x9c";  // smiley .. pound

std::string Codes(const plat::KeyString& k) {
  std::string s;
  for (char c : k) {
    if (!s.empty()) s += ' ';
    s += std::to_string(static_cast<unsigned char>(c));
  }
  return s;
}

void Record(const char* path, const std::string& line) {
  if (std::FILE* f = std::fopen(path, "a")) {
    std::fprintf(f, "%s\n", line.c_str());
    std::fclose(f);
  }
}

void DrawProbe() {
  ui::DrawWindow(3, 10, 10, 40, kWindowAttr, 2, 0, "Key Probe", 2);
  ui::PrintAt("READY", 5, 12, kWindowAttr);
  ui::PrintAt(kGlyphs, 7, 12, kGlyphAttr);
  ui::PrintAt("BLINK", 9, 12, kBlinkAttr);
}

// As around a child program: the terminal in its normal mode while a
// line is read, then taken again.
void HandBack(const char* path) {
  plat::console().suspend();
  Record(path, "SUSPENDED");
  char line[256];
  if (std::fgets(line, sizeof line, stdin) == nullptr) line[0] = '\0';
  plat::console().resume();
  Record(path, "RESUMED");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: keyprobe KEYFILE\n");
    return 2;
  }
  try {
    plat::StartTerminalConsole();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "keyprobe: %s\n", e.what());
    return 1;
  }
  DrawProbe();
  for (;;) {
    const plat::KeyString k = plat::WaitKey();
    if (k == "Q") break;
    if (k == "X") std::exit(3);
    if (k == "T") throw std::runtime_error("keyprobe: thrown on request");
    if (k == "S") {
      HandBack(argv[1]);
      continue;
    }
    const std::string line = Codes(k);
    Record(argv[1], line);
    ui::PrintAt("LAST " + line + "        ", 11, 12, kWindowAttr);
  }
  ui::PrintAt("DONE ", 5, 12, kWindowAttr);
  plat::console().shutdown();
  return 0;
}
