// TOPIC / Print Topic: the chosen topic on the suite's printer, headed by
// its title, 60 lines to a page.
#include "common/levels.h"
#include "common/lineprinter.h"
#include "companions/help/help.h"
#include "platform/clock.h"

namespace help {

namespace {
using common::kPrintLevel;
constexpr int kLinesPerPage = 60;
}  // namespace

void PrintTopic(const HelpState& s) {
  if (s.session.level < kPrintLevel) return;
  const HelpTopic& topic = s.topics[s.selected];
  common::LinePrinter out;
  int lineOnPage = 0;
  auto heading = [&] {
    out.print(
        common::PrintLine().text(s.session.cfg[common::kPlantName]).tab(60).text(plat::DateText()));
    out.print("HELP: " + topic.title);
    out.print("");
    lineOnPage = 3;
  };
  heading();
  for (const std::string& line : topic.lines) {
    if (lineOnPage >= kLinesPerPage) {
      out.formFeed();
      heading();
    }
    out.print(line);
    ++lineOnPage;
  }
  out.formFeed();
  out.end();
}

}  // namespace help
