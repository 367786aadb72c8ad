// Another program of the installation in the middle of an update (holding
// the installation's update lock) until the test kills it; and, through
// processes.h, several programs at once.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "common/posting_journal.h"
#include "tests/support/held_elsewhere.h"
#include "tests/support/processes.h"

namespace testing_support {

// Another program in the middle of an update: it holds the update lock
// (and has stored `journal`, when given) until it is killed.  The test
// fails when that program cannot take the lock.
class UpdateInProgress : public HeldElsewhere {
 public:
  explicit UpdateInProgress(const std::vector<common::PostingStep>& journal = {})
      : HeldElsewhere([journal, take = UpdateUnderWay()] {
          if (!take()) return false;
          if (!journal.empty()) common::StoreJournal(journal);
          return true;
        }) {
    if (!held()) ADD_FAILURE() << "the other program did not get the update lock";
  }
  void kill() { release(); }
};

}  // namespace testing_support
