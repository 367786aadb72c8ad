// Printed lines positioned the way the line printer received them from
// the original: TAB columns, 14-column print zones, CR LF line ends.
#include "common/lineprinter.h"

#include <algorithm>

#include "platform/printer.h"

namespace common {

namespace {

constexpr int kZoneWidth = 14;
constexpr const char* kLineEnd = "\r\n";

// The first zone start (1, 15, 29, ...) at or after `column`.
int ZoneAtOrAfter(int column) {
  return ((column - 1 + kZoneWidth - 1) / kZoneWidth) * kZoneWidth + 1;
}

}  // namespace

PrintLine& PrintLine::tab(int column) {
  if (column < 1) column = 1;
  if (this->column() > column) {
    done_ += line_ + kLineEnd;
    line_.clear();
  }
  line_.append(column - this->column(), ' ');
  return *this;
}

PrintLine& PrintLine::text(const std::string& s) {
  line_ += s;
  return *this;
}

// A comma always moves on: at a zone start already it goes to the next.
PrintLine& PrintLine::zone() {
  line_.append(ZoneAtOrAfter(column() + 1) - column(), ' ');
  return *this;
}

// An empty item still takes its zone: the next one starts a zone further.
std::string ZoneLine(const std::vector<std::string>& items) {
  std::string line;
  int start = 1;  // column of the item before
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) {
      const int end = static_cast<int>(line.size());  // its last column
      start = ZoneAtOrAfter(std::max(end, start) + 1);
      line.append(start - 1 - end, ' ');
    }
    line += items[i];
  }
  return line;
}

void LinePrinter::print(const PrintLine& line) {
  plat::printer().send(line.done_ + line.line_ + kLineEnd);
}

void LinePrinter::print(const std::string& line) {
  plat::printer().send(line + kLineEnd);
}

void LinePrinter::formFeed() {
  plat::printer().send(std::string("\f") + kLineEnd);
}

void LinePrinter::end() {
  plat::printer().endJob();
}

}  // namespace common
