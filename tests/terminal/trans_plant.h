// A small installation for the real trans program in tmux: MASTER.CFG,
// one part (BRG-6205, BALL BEARING, 10 on hand at 3.5, reorder at 4), and
// readers of what the bookings leave in the part and the year's
// transaction file.
#pragma once

#include <filesystem>
#include <string>

#include "common/layouts.h"
#include "common/numbers.h"
#include "common/part_issue.h"
#include "platform/recordfile.h"
#include "tests/support/master_cfg.h"
#include "tests/terminal/tmux_session.h"

namespace tmux_session {

class TransPlant : public InTmux {
 protected:
  void SetUp() override {
    InTmux::SetUp();
    if (IsSkipped()) return;
    install_ = root_ / "plant";
    testing_support::InstallMasterCfg({}, install_);
    common::Record part(common::kPartLayout);
    part.set(1, "F");
    part.set(common::kPartNumber, "BRG-6205");
    part.set(common::kPartDescription, "BALL BEARING");
    part.set(common::kPartOnHand, " 10");
    part.set(common::kPartUnitCost, " 3.5");
    part.set(common::kPartReorderPoint, " 4");
    plat::RecordFile f;
    f.open((install_ / "DATA" / "PARTS.LST").string(), common::kPartLayout.length);
    part.write(f, 1);
  }

  std::string PartBytes() { return FileText(install_ / "DATA" / "PARTS.LST"); }
  // Read as bytes, taking no lock beside the programs.
  std::string OnHand() {
    common::Record part(common::kPartLayout);
    part.bytes() = PartBytes().substr(0, common::kPartLayout.length);
    return common::Trim(part.get(common::kPartOnHand));
  }
  fs::path YearFile() { return install_ / "DATA" / (ThisYear() + ".TRS"); }
  int YearLines() {
    const std::string all = FileText(YearFile());
    int n = 0;
    for (size_t at = 0; (at = all.find("\r\n", at)) != std::string::npos; at += 2) ++n;
    return n;
  }

  fs::path install_;
};

}  // namespace tmux_session
