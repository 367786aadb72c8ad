// The readers of the sort's work files: lines as the SORT filter writes
// them (or as another writer might), records with a short last one.
#include <string>
#include <string_view>
#include <vector>

#include "sort/ruxsort.h"
#include "tests/support/harness.h"

namespace sort_test {
namespace {

using testing_support::WriteFile;

// Gives the lines next() yields until it returns false. The text goes through a file at a relative
// path, so each caller keeps a TempDir alive around the call.
std::vector<std::string> Lines(const std::string& bytes) {
  WriteFile("LINES.TXT", bytes);
  ruxsort::LineReader reader("LINES.TXT");
  std::vector<std::string> lines;
  std::string line;
  while (reader.next(line)) lines.push_back(line);
  return lines;
}

struct LineCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

// Failures name the case rather than dumping its bytes.
void PrintTo(const LineCase& c, std::ostream* os) {
  *os << c.name;
}

class LineReading : public ::testing::TestWithParam<LineCase> {
 protected:
  testing_support::TempDir dir;
};

TEST_P(LineReading, GivesTheLines) {
  EXPECT_EQ(Lines(GetParam().bytes), GetParam().lines);
}

// In EndMarkInsideLine the byte 0x1A ends the text: "bc" before it still counts as a line, while
// "d" and the whole line "e" are dropped. The literal is split there because the hex escape would
// otherwise take the "d" as another digit.
INSTANTIATE_TEST_SUITE_P(
    Texts, LineReading,
    ::testing::Values(LineCase{"CrLf", "a\r\nbb\r\n", {"a", "bb"}},
                      LineCase{"Lf", "a\nbb\n", {"a", "bb"}},
                      LineCase{"LastLineUnended", "a\r\nbb", {"a", "bb"}},
                      LineCase{"EmptyLineInside", "a\r\n\r\nb\r\n", {"a", "", "b"}},
                      LineCase{"EndMarkAfterLines", "a\r\nb\r\n\x1a", {"a", "b"}},
                      LineCase{"EndMarkInsideLine",
                               "a\r\nbc\x1a"
                               "d\r\ne\r\n",
                               {"a", "bc"}},
                      LineCase{"Empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineReadingLong, LinesAcrossBlocks) {
  testing_support::TempDir dir;
  std::string bytes;
  std::vector<std::string> expected;
  // Lengths vary so that line ends fall at shifting offsets, and the number makes each line
  // distinct, so a lost or doubled one shows. For i = 27 the line is 67 times "b", then "27".
  for (int i = 0; i < 30000; ++i) {
    expected.push_back(std::string(40 + i % 50, 'a' + i % 26) + std::to_string(i));
    bytes += expected.back() + "\r\n";
  }
  expected.push_back(std::string(3 << 20, 'x'));  // longer than a block
  bytes += expected.back();
  EXPECT_EQ(Lines(bytes), expected);
}

TEST(LineReadingMissing, IsFileNotFound) {
  testing_support::TempDir dir;
  try {
    // Constructing the reader must already throw, since next() is never called.
    ruxsort::LineReader reader("NONE.TXT");
    FAIL() << "no error";
  } catch (const plat::RuntimeError& e) {
    EXPECT_EQ(e.number, 53);
  }
}

TEST(RecordScanning, RecordsFromAnyStartAndAShortLastOne) {
  testing_support::TempDir dir;
  WriteFile("R.LST", "aaaabbbbccccdd");
  std::vector<std::string> records;
  // Records of 4 bytes, starting at record 2, which is offset 4. Record 4 has only "dd" left of
  // the 14 bytes and is filled with two blanks.
  ruxsort::RecordScanner scan("R.LST", 4, 2);
  std::string_view r;
  while (scan.next(r)) records.push_back(std::to_string(scan.number()) + ":" + std::string(r));
  EXPECT_EQ(records, (std::vector<std::string>{"2:bbbb", "3:cccc", "4:dd  "}));
  // Record 9 would start at offset 32, past the end, so there is no record rather than a blank
  // one.
  ruxsort::RecordScanner past("R.LST", 4, 9);
  EXPECT_FALSE(past.next(r));
}

// A file cut off reads as blank fields, never as zero bytes.
TEST(RecordReading, RunsOfRecordsWithBlanksPastTheEnd) {
  testing_support::TempDir dir;
  WriteFile("R.LST", "aaaabbbbcc");
  ruxsort::RecordReader reader("R.LST", 4);
  std::string bytes;
  // Three records from record 2 are 12 bytes, but only 6 remain. Blanks complete record 3 and make
  // up all of record 4, where the scanner would stop.
  reader.read(2, 3, bytes);
  EXPECT_EQ(bytes, "bbbbcc      ");
}

}  // namespace
}  // namespace sort_test
