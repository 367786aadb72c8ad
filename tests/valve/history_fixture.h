// History files of the test valves built from entry values, and the keys
// of the LOG menu.
#pragma once

#include <string>
#include <vector>

#include "common/history_log.h"
#include "tests/valve/listing_fixture.h"
#include "tests/valve/valve_fixture.h"

namespace valve_test {

// One history entry by its values.
struct Entry {
  char status = 'S';
  std::string task;
  std::string date = "";
  std::string cost = "";
  std::string hours = "";
  std::string by = "";
  std::string priority = "";
  std::string extra = "";
};

class HistoryScenario : public ValveScenario {
 public:
  // The valve V01 "MAIN GATE VALVE" on the form.
  void InstallValve(const Installation& inst = {}) {
    Install(inst);
    WriteValves({{"V01", "MAIN GATE VALVE"}});
  }

  static common::Record EntryRecord(const Entry& e) {
    using namespace common;
    Record r(kValveHistoryLayout);
    r.bytes()[0] = e.status;
    r.set(kHistoryOwner, e.status == 'T' ? "" : "V01, MAIN GATE VALVE");
    r.set(kHistoryTask, e.task);
    r.set(kHistoryDate, e.date);
    r.set(kHistoryCost, e.cost);
    r.set(kHistoryHours, e.hours);
    r.set(kHistoryCompletedBy, e.by);
    r.set(kHistoryPriority, e.priority);
    r.set(kHistoryExtra, e.extra);
    return r;
  }
  static std::string HistoryPath(const std::string& number = "V01") {
    return std::string("DATA/") + number + ".HST";
  }
  void WriteHistory(const std::vector<Entry>& entries, const std::string& number = "V01") {
    std::string bytes;
    for (const Entry& e : entries) bytes += EntryRecord(e).bytes();
    WriteFile(HistoryPath(number), bytes);
  }
  std::vector<common::Record> History(const std::string& number = "V01") {
    return RecordsOf(std::string("DATA\\") + number + ".HST", common::kValveHistoryLayout);
  }
  // The task texts of the entries in file order, free ones as "-".
  std::vector<std::string> Tasks(const std::string& number = "V01") {
    std::vector<std::string> out;
    for (const common::Record& r : History(number))
      out.push_back(common::IsLiveEntry(r) ? common::TrimRight(r.get(common::kHistoryTask)) : "-");
    return out;
  }

  void SetEntry(int entry, const std::string& value) { SetConfigEntry(entry, value); }

  void Log(int item) { Choose(5, item); }

  // The value shown for an entry field on the entry form.
  std::string ShownEntry(int field) {
    return common::TrimRight(console.text(common::HistoryFieldRow(field),
                                          common::kHistoryValueColumn,
                                          common::kValveHistoryLayout.widths[field - 1]));
  }
};

}  // namespace valve_test
