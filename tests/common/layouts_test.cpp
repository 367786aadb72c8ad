/*
 * Holds each record layout to the byte positions of its data file, then checks how Record pads,
 * cuts and blanks fields in its buffer and how whole records pass through a RecordFile. The table
 * kFiles gives the expected positions, and the first test works out every offset and width from
 * it. A field one byte too wide would shift all the fields behind it, so existing files would be
 * read wrongly. Fields, records and the table's byte positions count from 1, offsets from 0.
 */
#include "common/layouts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/keys.h"
#include "platform/recordfile.h"
#include "tests/support/harness.h"

namespace {

using common::Layout;
using common::Record;

// Each file's fields by their first byte (counted from 1), as the file
// formats give them, and the last byte covered by a field.
struct FilePositions {
  const Layout* layout;
  int length;
  std::vector<int> firstBytes;
  // May be less than the length: the bytes between the two belong to no field.
  int lastCovered;
};

// Every(50, 12, 75) gives 50, 125 and so on up to 875, the twelve note lines; the last of them
// ends at byte 875 + 74 = 949.
std::vector<int> Every(int first, int count, int width) {
  std::vector<int> v;
  for (int i = 0; i < count; ++i) v.push_back(first + i * width);
  return v;
}

std::vector<int> Concat(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Part records have fields up to byte 406 of 416 and equipment records up to 353 of 359. Such
// spare bytes count in the record length, so leaving them out would misplace every record after
// the first.
const FilePositions kFiles[] = {
    {&common::kUserLayout, 32, {1, 16, 31}, 32},
    {&common::kCompanyLayout, 200, {1, 2, 12, 52, 92, 117, 119, 129, 143, 168, 172, 197}, 200},
    {&common::kPartLayout,
     416,
     {1,   2,   27,  67,  74,  114, 154, 164, 204, 214, 254, 279,
      286, 293, 300, 307, 315, 322, 330, 338, 345, 385, 393, 400},
     406},
    {&common::kEquipmentLayout,
     359,
     {1, 2, 10, 50, 90, 130, 170, 185, 200, 220, 240, 265, 275, 285, 295, 320, 328, 336, 346},
     353},
    {&common::kScheduledTaskLayout, 791,
     Concat({{1, 2, 10, 50, 90, 130, 138, 148, 158, 159, 160},
             {170, 224, 278, 332, 386, 440, 494, 548, 602},
             {656, 664, 672, 680, 688, 696, 704, 712, 720},
             {728, 730, 750, 760}}),
     791},
    {&common::kUnscheduledTaskLayout, 780,
     Concat({{1, 2, 10, 50, 90, 130, 138, 148, 158, 159},
             {169, 223, 277, 331, 385, 439, 493, 547, 601},
             {655, 663, 671, 679, 687, 695, 703, 711, 719},
             {727, 729, 749}}),
     780},
    {&common::kWorkOrderLayout, 712,
     Concat({{1, 2, 12, 20, 60, 100, 102, 110, 120, 130},
             {150, 204, 258, 312, 366, 420, 474, 528, 582},
             {636, 644, 652, 660, 668, 676, 684, 692, 700},
             {708, 709}}),
     712},
    {&common::kLabourLayout, 41, {1, 2, 12, 37}, 41},
    {&common::kTaskNotesLayout, 949, Concat({{1, 2, 10}, Every(50, 12, 75)}), 949},
    {&common::kEquipmentHistoryLayout, 162, {1, 2, 52, 92, 102, 112, 122, 132, 152}, 152},
    {&common::kValveWorkHistoryLayout, 152, {1, 2, 52, 92, 102, 112, 122, 142}, 142},
    {&common::kValveLayout,
     309,
     {1, 2, 10, 50, 90, 130, 170, 185, 200, 220, 240, 265, 290, 300},
     309},
    {&common::kValveHistoryLayout, 162, {1, 2, 52, 92, 102, 112, 122, 132, 152}, 152},
};

TEST(Layouts, FieldsSitAtTheBytePositionsOfTheFileFormats) {
  for (const FilePositions& f : kFiles) {
    const Layout& l = *f.layout;
    SCOPED_TRACE(l.name);
    EXPECT_EQ(l.length, f.length);
    // Has to stop the test when the counts differ, because the loop below indexes widths by the
    // positions in the table.
    ASSERT_EQ(l.widths.size(), f.firstBytes.size());
    for (size_t i = 0; i < f.firstBytes.size(); ++i) {
      const int field = static_cast<int>(i) + 1;
      EXPECT_EQ(l.offset(field) + 1, f.firstBytes[i]) << "field " << field;
      // A field reaches up to the next one's first byte. The last has no next, so the end of the
      // covered part stands in: labour's field 4 starts at 37 and ends at 41, width 42 - 37 = 5.
      const int next = i + 1 < f.firstBytes.size() ? f.firstBytes[i + 1] : f.lastCovered + 1;
      EXPECT_EQ(l.widths[i], next - f.firstBytes[i]) << "field " << field;
    }
    EXPECT_EQ(l.covered(), f.lastCovered);
  }
}

TEST(Layouts, AFieldOutsideTheTableIsASubscriptError) {
  try {
    common::kLabourLayout.offset(5);
    // Reached only when offset(5) raised nothing; the labour layout has four fields, so 5 is the
    // first number past the table.
    FAIL();
  } catch (const plat::RuntimeError& e) {
    EXPECT_EQ(e.number, plat::kSubscriptOutOfRange);
  }
  EXPECT_THROW(common::kLabourLayout.offset(0), plat::RuntimeError);
}

TEST(Record, FieldsArePaddedOrCutToTheirWidth) {
  Record task(common::kUnscheduledTaskLayout);
  EXPECT_EQ(task.bytes(), std::string(780, ' '));
  const std::string description = "CENTRIFUGAL PUMP, MAIN COOLING LOOP NO 2";  // 40
  task.set(31, description);
  // Field 31 is 32 bytes wide and ends the record, so the 40 characters must be cut; otherwise
  // they would run on past byte 780.
  EXPECT_EQ(task.get(31), description.substr(0, 32));
  task.set(2, "p-101");
  EXPECT_EQ(task.get(2), "p-101   ");
  task.set(1, "F");
  EXPECT_EQ(task.status(), 'F');
  EXPECT_EQ(task.bytes().substr(0, 9), "Fp-101   ");
  EXPECT_EQ(task.bytes().substr(748), description.substr(0, 32));
  EXPECT_EQ(task.bytes().size(), 780u);
}

TEST(Record, MakeFreeBlanksTheFieldsAndKeepsBytesOutsideThem) {
  Record part(common::kPartLayout);
  part.bytes() = std::string(416, 'x');
  part.makeFree();
  EXPECT_EQ(part.bytes().substr(0, 406), "T" + std::string(405, ' '));
  // Bytes 407 to 416 belong to no field, and makeFree leaves them as they were.
  EXPECT_EQ(part.bytes().substr(406), std::string(10, 'x'));

  // A deleted work order keeps its last field.
  Record order(common::kWorkOrderLayout);
  order.bytes() = std::string(712, 'y');
  // The argument is the last field to blank: field 29 is cleared, while field 30, the four bytes
  // from 709 on, keeps its contents.
  order.makeFree(29);
  EXPECT_EQ(order.get(1), "T");
  EXPECT_EQ(order.get(29), " ");
  EXPECT_EQ(order.get(30), "yyyy");
}

// The buffer holds only 6 of 41 bytes. Reading gives blanks for what is missing, and setting field
// 4, which starts at byte 37, first fills the buffer up to its full length.
TEST(Record, AShortBufferReadsAsBlanks) {
  Record labour(common::kLabourLayout);
  labour.bytes() = "Fsmith";
  EXPECT_EQ(labour.get(2), "smith     ");
  EXPECT_EQ(labour.get(4), "     ");
  labour.set(4, "12.5");
  EXPECT_EQ(labour.bytes().size(), 41u);
  EXPECT_EQ(labour.get(4), "12.5 ");
}

class RecordFileTest : public testing_support::ScenarioTest {};

TEST_F(RecordFileTest, RecordsGoThroughTheFileWhole) {
  plat::RecordFile file;
  file.open("LABOR.LST", common::kLabourLayout.length);
  Record r(common::kLabourLayout);
  r.set(1, "F");
  r.set(2, "JONES");
  r.set(4, "18.5");
  // Record 2 is written into an empty file, so the file grows to 2 * 41 = 82 bytes and record 1
  // becomes a gap.
  r.write(file, 2);
  file.close();
  const std::string bytes = testing_support::ReadFile("LABOR.LST");
  ASSERT_EQ(bytes.size(), 82u);
  EXPECT_EQ(bytes.substr(41), "FJONES" + std::string(30, ' ') + "18.5 ");

  file.open("LABOR.LST", common::kLabourLayout.length);
  Record back(common::kLabourLayout);
  back.read(file, 2);
  EXPECT_EQ(back.get(2), "JONES     ");
  back.read(file, 1);  // the gap before record 2
  // A record never written is neither in use nor free, so code that looks for 'T' does not take it
  // for a deleted one.
  EXPECT_NE(back.status(), 'F');
  EXPECT_NE(back.status(), 'T');
}

}  // namespace
