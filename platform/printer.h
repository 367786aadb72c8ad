// The line printer.  Jobs go to the destination of the setting RUX_PRINTER:
// a file name that jobs are appended to, or "|command" to pipe each job to
// a command such as lp.  Default: the file "PRINTER.PRN" in the current
// directory.  The programs print PC bytes (code page 437); a job goes out
// as UTF-8 unless RUX_PRINTER_ENCODING is "cp437" (a real line printer).
#pragma once

#include <string>

namespace plat {

class Printer {
 public:
  virtual ~Printer() = default;
  // Sends bytes (lines already ended with CR LF, form feeds as "\f").
  virtual void send(const std::string& bytes) = 0;
  // Ends a print job (the destination is flushed and closed).
  virtual void endJob() = 0;
};

// PC print bytes as UTF-8 text: codes 128 to 254 become their glyphs (box
// lines, accented letters), 255 (the blank of the phone layout) a blank;
// ASCII and the control codes (CR, LF, form feed) stay as they are.
std::string PrintBytesAsUtf8(const std::string& bytes);

Printer& printer();
void setPrinter(Printer* p);  // not owned; nullptr: the configured one

// Collects everything printed (tests).
class MemoryPrinter : public Printer {
 public:
  std::string output;
  int jobs = 0;
  void send(const std::string& bytes) override { output += bytes; }
  void endJob() override { ++jobs; }
};

}  // namespace plat
