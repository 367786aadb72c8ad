// An installation with three part records for the trans scenarios.
#pragma once

#include <string>

#include "common/numbers.h"
#include "common/part_issue.h"
#include "companions/trans/trans.h"
#include "tests/support/companion_fixture.h"

namespace trans_test {

using common::Record;
using testing_support::MakeRecord;
using testing_support::ReadFile;
using testing_support::WriteFile;
using namespace testing_support::keys;

inline const char* kParts = "DATA/PARTS.LST";
inline const char* kYearFile = "DATA/1995.TRS";      // the fake clock's year
inline const std::string kUntouched = "KEEPTHESE!";  // bytes 407-416

inline Record Part(char status, const std::string& number, const std::string& description,
                   const std::string& onHand, const std::string& unitCost,
                   const std::string& reorderPoint, const std::string& location) {
  Record r = MakeRecord(common::kPartLayout, status,
                        {{common::kPartNumber, number},
                         {common::kPartDescription, description},
                         {common::kPartReorderPoint, reorderPoint},
                         {common::kPartOnHand, onHand},
                         {common::kPartUnitCost, unitCost},
                         {common::kPartLocation, location},
                         {common::kPartIssuedQuantity, " 1"},
                         {common::kPartIssuedCost, " 3.5"},
                         {common::kPartLastIssueDate, "12-01-94"}});
  r.bytes().replace(406, 10, kUntouched);
  return r;
}

class TransScenario : public testing_support::CompanionScenario {
 protected:
  void SetUp() override {
    Install();
    WriteRecords(kParts, {Part('F', "BRG-6205", "BALL BEARING", " 10", " 3.5", " 4", "A-12"),
                          MakeRecord(common::kPartLayout, 'T', {}),
                          Part('R', "GSK-10", "GASKET SET", " 2", " 1.25", " 2", "B-03")});
  }
  Record PartAt(long n) { return ReadRecord(kParts, common::kPartLayout, n); }
  // Runs "TRANS <mode>" with the keys pushed so far, then ESC.
  int Run(const std::string& mode) {
    Key(kEsc);
    return trans::RunTrans({mode});
  }
  // The menu item of the booking, then the typed values, each with Enter.
  void Book(const std::vector<std::string>& values, const std::string& answer = "y") {
    Choose(1, 1);
    for (const std::string& v : values) {
      if (v == "<keep>") {
        Key(kEnter);
        continue;
      }
      Key(kCtrlEnd);  // clears what the field held
      Keys(v + "\r");
    }
    Keys(answer);
  }
  std::vector<std::string> YearLines() {
    std::vector<std::string> lines;
    const std::string all = ReadFile(kYearFile);
    size_t start = 0;
    for (size_t end; (end = all.find("\r\n", start)) != std::string::npos; start = end + 2)
      lines.push_back(all.substr(start, end - start));
    EXPECT_EQ(start, all.size()) << "the file does not end with CR LF";
    return lines;
  }
};

// The item of a transaction line that starts at a column.
inline std::string At(const std::string& line, int column, int width) {
  return line.size() >= static_cast<size_t>(column - 1) ? line.substr(column - 1, width) : "";
}

}  // namespace trans_test
