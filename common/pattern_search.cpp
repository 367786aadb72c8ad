// The record search shared by the editors.
#include "common/pattern_search.h"

#include "common/numbers.h"
#include "ui/editfield.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace common {

namespace {

// Draws the search box and runs the editors' record search in it. AskSearchPattern fills the
// pattern, ScanForPattern tries it on each key the caller's `read` supplies, and ShowFileNotFound
// reports a miss. The three share one box position, and no search state is kept between calls: the
// caller holds the pattern and the last record found.
constexpr int kBoxRow = 18, kBoxCol = 22, kBoxHeight = 4, kBoxWidth = 37, kBoxAttr = 79;
constexpr int kTextCol = 27;
constexpr int kRequestRow = 19, kPatternRow = 20;
constexpr int kUpperCase = 2;
constexpr size_t kMostDots = 20;
constexpr int kDotsLineWidth = 29;

void DrawBox(const std::string& title) {
  ui::DrawWindow(kBoxRow, kBoxCol, kBoxHeight, kBoxWidth, kBoxAttr, 2, 2, title, 2);
}

// "Searching" with one dot more for each record, started again when the
// line would grow too long.
class SearchingLine {
 public:
  explicit SearchingLine(int attr) : attr_(attr) {}
  void next() {
    ui::PrintAt("Searching" + dots_, kPatternRow, kTextCol, attr_);
    dots_ += '.';
    // The 21st call prints 20 dots, 29 characters with the word, and then blanks exactly that
    // width.
    if (dots_.size() > kMostDots) {
      ui::PrintAt(std::string(kDotsLineWidth, ' '), kPatternRow, kTextCol, attr_);
      dots_.clear();
    }
  }

 private:
  int attr_;
  std::string dots_;
};

}  // namespace

bool ContainsPattern(const std::string& text, const std::string& pattern) {
  // The pattern comes from a field padded with blanks, so untrimmed it would hardly ever match.
  return Upper(text).find(Upper(TrimRight(pattern))) != std::string::npos;
}

void AskSearchPattern(const SearchBox& box, std::string& pattern) {
  DrawBox(box.promptTitle);
  ui::PrintAt(">>>Enter Search Pattern<<<", kRequestRow, kTextCol, box.promptAttr);
  pattern.assign(kSearchPatternWidth, ' ');
  int exitKey = 0;
  ui::EditField(pattern, kPatternRow, kTextCol, box.textAttr, kUpperCase, exitKey);
}

long ScanForPattern(const SearchBox& box, const std::string& pattern, bool newSearch, long after,
                    long capacity, const SearchRead& read) {
  DrawBox(box.searchTitle);
  if (newSearch) ui::PrintAt(pattern, kRequestRow, kTextCol, box.promptAttr);
  SearchingLine searching(box.promptAttr);
  std::string key;
  // Records above the capacity are not part of the file.
  for (long n = after + 1; n <= capacity; ++n) {
    const bool inFile = read(n, key);
    if (newSearch) searching.next();
    // Must come before the comparison, as `key` may still hold the previous record's text.
    if (!inFile) break;
    if (ContainsPattern(Upper(TrimRight(key)), pattern)) return n;
  }
  return 0;
}

void ShowFileNotFound(const SearchBox& box) {
  DrawBox("");
  ui::PrintAt("       File Not Found       ", kPatternRow, kTextCol, box.promptAttr);
  ui::WaitKey();
}

}  // namespace common
