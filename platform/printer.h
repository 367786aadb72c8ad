// The line printer.  Jobs go to the destination of the setting RUX_PRINTER:
// a file name that jobs are appended to, or "|command" to pipe each job to
// a command such as lp.  Default: the file "PRINTER.PRN" in the current
// directory.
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
