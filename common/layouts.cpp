// The field tables of every record file of the suite.  Other programs of
// the suite share these files, so widths and order must not change.
#include "common/layouts.h"

#include <numeric>

#include "platform/errors.h"

namespace common {

namespace {

// Appends `count` fields of one width (part lines, quantities, notes).
std::vector<int> Repeat(int count, int width) {
  // Round brackets give count copies of width; braces would make the two-element list {count,
  // width} instead.
  return std::vector<int>(count, width);
}

std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

}  // namespace

// Adds the widths in front of the field: in kPartLayout field 4 starts at 1 + 25 + 40 = 66. get
// and set call this before they index widths, so a bad field number throws here first.
int Layout::offset(int field) const {
  if (field < 1 || field > static_cast<int>(widths.size()))
    throw plat::RuntimeError(plat::kSubscriptOutOfRange, name);
  return std::accumulate(widths.begin(), widths.begin() + (field - 1), 0);
}

int Layout::covered() const {
  return std::accumulate(widths.begin(), widths.end(), 0);
}

const Layout kUserLayout{"USER.DAT", 32, {15, 15, 2}};

const Layout kCompanyLayout{"company", 200, {1, 10, 40, 40, 25, 2, 10, 14, 25, 4, 25, 4}};

const Layout kPartLayout{"PARTS.LST", 416, {1, 25, 40, 7, 40, 40, 10, 40, 10, 40, 25, 7,
                                            7, 7,  7,  8, 7,  8,  8,  7,  40, 8,  7,  7}};

const Layout kEquipmentLayout{
    "EQUIP.LST", 359, {1, 8, 40, 40, 40, 40, 15, 15, 20, 20, 25, 10, 10, 10, 25, 8, 8, 10, 8}};

// Repeated fields count one by one: 12 to 20 are 54 wide, 21 to 29 are 8 wide, and the last four
// are 30 to 33.
const Layout kScheduledTaskLayout{
    "TASKS", 791,
    Join({{1, 8, 40, 40, 40, 8, 10, 10, 1, 1, 10}, Repeat(9, 54), Repeat(9, 8), {2, 20, 10, 32}})};

const Layout kUnscheduledTaskLayout{
    "OFFPLAN", 780,
    Join({{1, 8, 40, 40, 40, 8, 10, 10, 1, 10}, Repeat(9, 54), Repeat(9, 8), {2, 20, 32}})};

const Layout kWorkOrderLayout{
    "USWORK.LST", 712,
    Join({{1, 10, 8, 40, 40, 2, 8, 10, 10, 20}, Repeat(9, 54), Repeat(9, 8), {1, 4}})};

const Layout kLabourLayout{"LABOR.LST", 41, {1, 10, 25, 5}};

const Layout kTaskNotesLayout{"NOTES", 949, Join({{1, 8, 40}, Repeat(12, 75)})};

const Layout kEquipmentHistoryLayout{"equipment history", 162, {1, 50, 40, 10, 10, 10, 10, 20, 1}};

const Layout kValveWorkHistoryLayout{"valve work history", 152, {1, 50, 40, 10, 10, 10, 20, 1}};

const Layout kValveLayout{"VALVE.LST", 309, {1, 8, 40, 40, 40, 40, 15, 15, 20, 20, 25, 25, 10, 10}};

const Layout kValveHistoryLayout{"valve history", 162, {1, 50, 40, 10, 10, 10, 10, 20, 1}};

std::string Record::get(int field) const {
  const size_t at = layout_->offset(field);
  const size_t width = layout_->widths[field - 1];
  // A buffer shorter than the layout reads as blanks past its end.
  std::string value = at < bytes_.size() ? bytes_.substr(at, width) : std::string();
  // Pads a field the buffer holds only in part, so the result is always full width.
  value.resize(width, ' ');
  return value;
}

void Record::set(int field, const std::string& text) {
  const int at = layout_->offset(field);
  const int width = layout_->widths[field - 1];
  // Grown first, because replace throws when its start lies past the end of the buffer.
  if (static_cast<int>(bytes_.size()) < layout_->length) bytes_.resize(layout_->length, ' ');
  std::string value = text.substr(0, width);
  value.resize(width, ' ');
  // The value is exactly width bytes, so the fields behind it keep their offsets.
  bytes_.replace(at, width, value);
}

void Record::makeFree() {
  makeFree(static_cast<int>(layout_->widths.size()));
}

void Record::makeFree(int lastField) {
  set(1, "T");
  // Empty text becomes blanks over the full width. For kWorkOrderLayout with its 30 fields, a
  // lastField of 29 leaves the final 4 bytes alone.
  for (int f = 2; f <= lastField; ++f) set(f, "");
}

}  // namespace common
