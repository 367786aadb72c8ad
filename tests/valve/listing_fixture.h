// Printed lines built from texts at printer columns, notes records of the
// test valves, and MASTER.CFG entries changed after the installation.
#pragma once

#include <string>
#include <vector>

#include "common/layouts.h"
#include "platform/recordfile.h"
#include "platform/textfile.h"
#include "tests/support/harness.h"

namespace valve_test {

class PrintedLine {
 public:
  PrintedLine& at(int column, const std::string& text) {
    line_.resize(static_cast<size_t>(column - 1), ' ');
    line_ += text;
    return *this;
  }
  operator std::string() const { return line_; }

 private:
  std::string line_;
};

inline const std::string kFormFeed = "\f";

inline void Append(std::vector<std::string>& to, const std::vector<std::string>& lines) {
  to.insert(to.end(), lines.begin(), lines.end());
}

// Replaces one line of MASTER.CFG.
inline void SetConfigEntry(int entry, const std::string& value) {
  std::vector<std::string> lines = plat::ReadTextLines("MASTER.CFG");
  lines.at(entry - 1) = value;
  testing_support::WriteFile("MASTER.CFG", testing_support::CrLf(lines));
}

// One NOTES.VLV record: its owner and its twelve lines.
struct Notes {
  char status = 'F';
  std::string number, description;
  std::vector<std::string> lines;
};

inline void WriteNotes(const std::vector<Notes>& list) {
  plat::RecordFile f;
  f.open("DATA\\NOTES.VLV", common::kTaskNotesLayout.length);
  long n = 0;
  for (const Notes& notes : list) {
    common::Record r(common::kTaskNotesLayout);
    r.bytes()[0] = notes.status;
    r.set(2, notes.number);
    r.set(3, notes.description);
    for (size_t i = 0; i < notes.lines.size(); ++i) r.set(4 + static_cast<int>(i), notes.lines[i]);
    r.write(f, ++n);
  }
}

}  // namespace valve_test
