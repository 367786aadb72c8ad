// Printed lines with BASIC print positioning: TAB(n) and 14-column print
// zones, CR LF line ends, form feeds on a line of their own.
#pragma once

#include <string>
#include <vector>

namespace common {

class PrintLine {
 public:
  // Moves to printer column n (1-based); past it already: next line, as
  // the line printer does.
  PrintLine& tab(int column);
  PrintLine& text(const std::string& s);
  // The next print zone (columns 1, 15, 29, ...), at least one blank on.
  PrintLine& zone();
  const std::string& str() const { return line_; }
  int column() const { return static_cast<int>(line_.size()) + 1; }

 private:
  std::string line_;
  std::string done_;  // completed lines when TAB wrapped
  friend class LinePrinter;
};

// Items written in 14-column print zones: each item after the first starts
// at the first column 1, 15, 29, ... after the end of the one before, with
// blanks in between (the inventory transaction lines).
std::string ZoneLine(const std::vector<std::string>& items);

// Sends lines to the platform printer (printer errors are run-time errors
// 25 / 27).
class LinePrinter {
 public:
  void print(const PrintLine& line);
  void print(const std::string& line);
  void formFeed();  // "\f" then CR LF
  void end();       // ends the job
};

}  // namespace common
