// TRANS 1: bin labels.  Parts are chosen one by one by number (or all
// parts in use at once); each label is six lines of the label stock: the
// part number, the description and the storage location.
#include <algorithm>
#include <string>
#include <vector>

#include "common/lineprinter.h"
#include "common/numbers.h"
#include "common/screens.h"
#include "companions/trans/trans.h"
#include "platform/speaker.h"
#include "ui/editfield.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace trans {

namespace {

// Keeps a list of chosen parts and prints a label for each. The list in the state holds record
// numbers rather than texts, so both the screen list and the printout read the parts from the file
// again. AddLabel and AddAllLabels append to the list, ClearLabels empties it, and PrintLabels
// leaves it as it was, so the same labels can be printed again.
constexpr int kLinesPerLabel = 6;
constexpr int kCountRow = 6, kFirstListRow = 8, kListRows = 14;
constexpr int kNumberCol = 3, kDescriptionCol = 29, kLocationCol = 58;
constexpr int kDescriptionShown = 28, kLocationShown = 20;
constexpr int kEntryRow = 18, kEntryCol = 22;
constexpr int kEscKey = 27;

std::vector<std::string> LabelLines(const common::Record& part) {
  std::vector<std::string> lines = {
      common::TrimRight(part.get(common::kPartNumber)),
      common::TrimRight(part.get(common::kPartDescription)),
      common::TrimRight("BIN: " + part.get(common::kPartLocation)),
  };
  // Fills up with empty lines to the height of one label. Without them the next label would start
  // too high on the stock.
  lines.resize(kLinesPerLabel);
  return lines;
}

// The part number typed in a small window; "" on ESC.
std::string AskPartNumber(TransState& s) {
  plat::ScreenImage image;
  ui::SaveScreen(image);
  ui::DrawWindow(kEntryRow, kEntryCol, 4, 37, 79, 2, 2, "Part Number", 2);
  ui::PrintAt(">>>Enter Part Number<<<", kEntryRow + 1, kEntryCol + 5, s.c.cfg.attrs.prompt);
  std::string text(25, ' ');
  int exitKey = 0;
  ui::EditField(text, kEntryRow + 2, kEntryCol + 5, s.c.cfg.attrs.edit, 2, exitKey);
  common::KeyClick();
  ui::RestoreScreen(image);
  // A blank entry trims to "" as well, so Enter on an empty field ends the same way as ESC.
  return exitKey == kEscKey ? std::string() : common::Trim(text);
}

}  // namespace

void DrawLabelList(TransState& s) {
  const int attr = s.c.cfg.attrs.prompt;
  ui::PrintAt("Labels chosen: " + std::to_string(s.labels.size()), kCountRow, kNumberCol,
              s.c.cfg.attrs.highlight);
  // Shows the latest choices when the list is longer than the screen: with 20 labels, first is 6
  // and the rows hold the 7th to the 20th. The size test keeps the unsigned subtraction from
  // wrapping.
  const size_t first = s.labels.size() > kListRows ? s.labels.size() - kListRows : 0;
  int row = kFirstListRow;
  for (size_t i = first; i < s.labels.size(); ++i, ++row) {
    const common::Record part = ReadPart(s, s.labels[i]);
    ui::PrintAt(part.get(common::kPartNumber), row, kNumberCol, attr);
    ui::PrintAt(part.get(common::kPartDescription).substr(0, kDescriptionShown), row,
                kDescriptionCol, attr);
    ui::PrintAt(part.get(common::kPartLocation).substr(0, kLocationShown), row, kLocationCol, attr);
  }
}

void AddLabel(TransState& s) {
  const std::string number = AskPartNumber(s);
  if (number.empty()) return;
  const long n = common::FindPart(s.parts, s.partCapacity, number);
  if (n == 0) {
    common::CompanionMessage(s.c, "Part not found: " + number);
    return;
  }
  // Duplicates are kept, so choosing a part twice prints two labels for it.
  s.labels.push_back(n);
}

// Adds to what is already chosen, so a part picked by hand before gets a second label.
void AddAllLabels(TransState& s) {
  for (long n = 1; n <= s.partCapacity; ++n) {
    const common::Record part = ReadPart(s, n);
    if (s.parts.eof()) break;
    if (common::IsPartInUse(part)) s.labels.push_back(n);
  }
}

void ClearLabels(TransState& s) {
  s.labels.clear();
}

void PrintLabels(TransState& s) {
  if (s.labels.empty()) {
    common::CompanionMessage(s.c, "No parts chosen", "Nothing was printed");
    return;
  }
  common::LinePrinter p;
  // Labels come out in the order in which they were chosen.
  for (long n : s.labels)
    for (const std::string& line : LabelLines(ReadPart(s, n))) p.print(line);
  plat::speaker().beep();
  p.end();
  common::CompanionMessage(s.c, std::to_string(s.labels.size()) + " labels printed");
}

}  // namespace trans
