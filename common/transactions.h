// The year's inventory transaction file: "<yyyy>.TRS" in the parts
// directory, one line per movement, six items in 14-column print zones:
// date (col 1), part number (15), kind (43: "U" used, "R" received, "A"
// count adjustment), quantity (57), cost (71), equipment or valve number
// (85).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "common/config.h"

namespace common {

// "<dir of entry 10><yyyy>.TRS" for a four-digit year.
std::string TransactionFileName(const MasterConfig& cfg, int year);
// The same for the year of today's date.
std::string TransactionFileName(const MasterConfig& cfg);

// One line, items at their widths: date 8, part number 25, kind 1,
// quantity 8, the cost as a number (a blank or "-", the digits, a blank),
// number 8.
std::string TransactionLineText(const std::string& date, const std::string& partNumber, char kind,
                                const std::string& quantityText, float cost,
                                const std::string& itemNumber);

// What goes before the next line appended to the file so that it starts
// a line of its own: CR LF when the last line has no line end (or the file
// ends with a Ctrl-Z), else nothing.
std::string LineStartBefore(const std::string& dosName);

// A line read back.
struct Transaction {
  std::string date;
  std::string partNumber;  // without trailing blanks
  char kind = ' ';
  double quantity = 0;
  double cost = 0;
  std::string itemNumber;  // without trailing blanks
};
// False for a line that is not a transaction (too short, no kind).
bool ParseTransactionLine(const std::string& line, Transaction& t);

struct PartTotals {
  double usedQuantity = 0, usedCost = 0;
  double receivedQuantity = 0, receivedCost = 0;
  double adjustedQuantity = 0;
};
struct ItemTotals {
  double quantity = 0, cost = 0;
};
struct TransactionLog {
  std::vector<Transaction> lines;
  int skippedLines = 0;                      // lines that are not transactions
  std::map<std::string, PartTotals> byPart;  // upper-case part number
  std::map<std::string, ItemTotals> byItem;  // parts used, by equipment item
};

// Reads the year's file (a missing file is an empty log; a Ctrl-Z counts
// as a line end, not as the end of the file) and adds up the totals.
TransactionLog ReadTransactionLog(const std::string& dosName);
void AddToTotals(TransactionLog& log, const Transaction& t);

}  // namespace common
