// Work orders for the scenario tests of the work-order screen, the
// posting and the reset: records built from field values.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "offplan/work_orders.h"
#include "tests/offplan/offplan_fixture.h"

namespace offplan_test {

// Turns field values into work-order records and puts them in DATA/USWORK.LST, so that a scenario
// starts from known orders and can compare what the program left there. A test fills an Order,
// OrderRecord lays it out as a record, and WriteOrders stores a list of them in list order; Orders
// reads the file back. The defaults describe an order in use, not yet completed or posted, so a
// test sets just the fields it is about.
struct Order {
  char status = 'F';
  std::string number = "010595-1";
  std::string item = "P-101";
  std::string task1 = "REPLACE SEAL";
  // The same text a newly printed work order holds in this field, so a default Order counts as not
  // completed.
  std::string completed = "mm-dd-yy";
  std::string meter = "";
  std::string hours = "";
  std::string by = "";
  std::vector<std::pair<std::string, std::string>> parts = {};  // line, used quantity
  std::string posted = "";
  std::string last = "";  // field 30
};

inline common::Record OrderRecord(const Order& o) {
  common::Record r(common::kWorkOrderLayout);
  // The status goes straight into the first byte: 'F' for a record in use, 'T' for a free one.
  r.bytes()[0] = o.status;
  const std::vector<std::pair<int, std::string>> fields = {{offplan::kWoNumber, o.number},
                                                           {offplan::kWoItem, o.item},
                                                           {offplan::kWoTask1, o.task1},
                                                           {offplan::kWoCompleted, o.completed},
                                                           {offplan::kWoMeter, o.meter},
                                                           {offplan::kWoManHours, o.hours},
                                                           {offplan::kWoCompletedBy, o.by},
                                                           {offplan::kWoPosted, o.posted},
                                                           {30, o.last}};
  for (const auto& [field, text] : fields) r.set(field, text);
  for (int k = 1; k <= offplan::kPartLines; ++k) {
    const bool used = k <= static_cast<int>(o.parts.size());
    r.set(offplan::kWoFirstPartLine + k - 1,
          used ? o.parts[k - 1].first : offplan::kUnusedPartLine);
    r.set(offplan::kWoFirstQuantity + k - 1, used ? o.parts[k - 1].second : "");
  }
  return r;
}

class WorkOrderScenario : public OffplanScenario {
 protected:
  void WriteOrders(const std::vector<Order>& orders) {
    // Without this, a list shorter than the earlier file would leave that file's last records
    // behind it.
    plat::RemoveFileIfExists("DATA/USWORK.LST");
    plat::RecordFile f;
    f.open("DATA/USWORK.LST", common::kWorkOrderLayout.length);
    long n = 0;
    for (const Order& o : orders) OrderRecord(o).write(f, ++n);
  }
  std::vector<common::Record> Orders() {
    return testing_support::RecordsOf("DATA/USWORK.LST", common::kWorkOrderLayout);
  }
  // Opens the work-order screen from the task form.
  void OpenScreen() { Choose(5, 1); }
  // Leaves the work-order screen and the program.
  void Leave() { Keys({kEsc, kEsc}); }
  // The work-order number as shown.
  std::string ShownOrder() const { return common::TrimRight(console.text(3, 17, 10)); }
};

}  // namespace offplan_test
