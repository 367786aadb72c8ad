// The year's transaction file: its name, its lines and their totals.
#include "common/transactions.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "common/lineprinter.h"
#include "common/numbers.h"
#include "platform/clock.h"
#include "platform/dosname.h"
#include "platform/errors.h"
#include "platform/replacefile.h"

namespace common {

namespace {

// Columns (1-based) of the items as the print zones place them.
constexpr int kDateColumn = 1, kDateWidth = 8;
constexpr int kPartColumn = 15, kPartWidth = 25;
constexpr int kKindColumn = 43;
constexpr int kQuantityColumn = 57, kQuantityWidth = 8;
// The cost is written without a fixed width, so reading takes its whole zone, columns 71 to 84, up
// to the item number.
constexpr int kCostColumn = 71, kCostWidth = 14;
constexpr int kItemColumn = 85, kItemWidth = 8;

// A line that ends before the column gives an empty text, where substr alone could throw; one that
// ends inside it gives what is there.
std::string Column(const std::string& line, int column, int width) {
  const size_t at = static_cast<size_t>(column - 1);
  return at < line.size() ? line.substr(at, static_cast<size_t>(width)) : std::string();
}

}  // namespace

std::string TransactionFileName(const MasterConfig& cfg, int year) {
  return cfg.path(kDirParts, std::to_string(year) + ".TRS");
}

std::string TransactionFileName(const MasterConfig& cfg) {
  return TransactionFileName(cfg, plat::clock().year());
}

std::string TransactionLineText(const std::string& date, const std::string& partNumber, char kind,
                                const std::string& quantityText, float cost,
                                const std::string& itemNumber) {
  // The items' order must match the column constants above, because ParseTransactionLine cuts the
  // line by position.
  return ZoneLine({Fit(date, kDateWidth), Fit(partNumber, kPartWidth), std::string(1, kind),
                   Fit(quantityText, kQuantityWidth), NumberTextSingle(cost) + " ",
                   Fit(itemNumber, kItemWidth)});
}

// A line without a kind leaves `t` untouched, but one with a blank part number fails only after
// `t` is filled, so use `t` only on true.
bool ParseTransactionLine(const std::string& line, Transaction& t) {
  const std::string kind = Column(line, kKindColumn, 1);
  if (kind.empty() || kind[0] == ' ') return false;
  t.date = TrimRight(Column(line, kDateColumn, kDateWidth));
  t.partNumber = TrimRight(Column(line, kPartColumn, kPartWidth));
  t.kind = static_cast<char>(Upper(kind)[0]);
  t.quantity = LeadingNumber(Column(line, kQuantityColumn, kQuantityWidth));
  t.cost = LeadingNumber(Column(line, kCostColumn, kCostWidth));
  t.itemNumber = Trim(Column(line, kItemColumn, kItemWidth));
  return !Trim(t.partNumber).empty();
}

void AddToTotals(TransactionLog& log, const Transaction& t) {
  // Part numbers differing only in case or outer blanks share one entry, which is created even
  // when the kind adds nothing to it.
  PartTotals& part = log.byPart[Upper(Trim(t.partNumber))];
  switch (t.kind) {
    case 'U': {
      part.usedQuantity += t.quantity;
      part.usedCost += t.cost;
      ItemTotals& item = log.byItem[Upper(t.itemNumber)];
      item.quantity += t.quantity;
      item.cost += t.cost;
      break;
    }
    case 'R':
      part.receivedQuantity += t.quantity;
      part.receivedCost += t.cost;
      break;
    case 'A':
      // Only the quantity counts: an adjustment's cost stays in the log line and enters no total.
      part.adjustedQuantity += t.quantity;
      break;
    default:
      break;
  }
}

std::string LineStartBefore(const std::string& dosName) {
  const std::string path = plat::HostPath(dosName);
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "";  // a new file: the opening for appending tells what is wrong
  const off_t size = plat::FileSize(fd);
  char last = '\n';
  const bool read = size > 0 && pread(fd, &last, 1, size - 1) == 1;
  close(fd);
  // An empty file or a failed read gets nothing. After a final Ctrl-Z the CR LF makes an empty
  // line on reading, which ReadTransactionLog passes over uncounted.
  return read && last != '\n' ? "\r\n" : "";
}

// A Ctrl-Z that a DOS editor or copy left at the end does not end the log:
// lines appended after it are transactions too.  It counts as a line end.
std::vector<std::string> TransactionFileLines(const std::string& dosName) {
  const std::string path = plat::HostPath(dosName);
  std::string bytes;
  if (const int err = plat::ReadAll(path, bytes); err != 0) plat::ThrowPathError(err, path);
  std::replace(bytes.begin(), bytes.end(), '\x1a', '\n');
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c != '\r' && c != '\n') {
      line += c;
      continue;
    }
    // CR LF is one line end, while a lone CR or LF is also one.
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    lines.push_back(std::move(line));
    // The move leaves `line` in an unspecified state, so it is cleared before reuse.
    line.clear();
  }
  // A last line without a line end is kept; a final line end adds no empty line.
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

TransactionLog ReadTransactionLog(const std::string& dosName) {
  TransactionLog log;
  if (!plat::FileExists(dosName)) return log;
  for (const std::string& line : TransactionFileLines(dosName)) {
    Transaction t;
    if (!ParseTransactionLine(line, t)) {
      if (!Trim(line).empty()) ++log.skippedLines;
      continue;
    }
    // A line with an unknown kind is kept here too, though AddToTotals adds no amounts for it.
    log.lines.push_back(t);
    AddToTotals(log, t);
  }
  return log;
}

}  // namespace common
