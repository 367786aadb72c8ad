// A posting (or a meter update) being worked out before anything is
// written: reads see what it has written so far, writes only go into the
// list of steps that the journal stores and then carries out.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/layouts.h"
#include "common/posting_journal.h"
#include "platform/recordfile.h"

namespace common {

class PostingPlan {
 public:
  // Reads record n as the posting has left it; false past the end.
  bool read(plat::RecordFile& file, long n, Record& record) {
    auto it = written_.find({file.name(), n});
    if (it != written_.end()) {
      record.bytes() = it->second;
      return true;
    }
    record.read(file, n);
    return !file.eof();
  }
  void write(plat::RecordFile& file, long n, const Record& record) {
    written_[{file.name(), n}] = record.bytes();
    PostingStep step;
    step.kind = PostingStep::Kind::Record;
    step.file = file.name();
    step.recordLength = file.recordLength();
    step.record = n;
    step.bytes = record.bytes();
    steps.push_back(std::move(step));
  }
  void append(const std::string& dosName, long long offset, const std::string& bytes) {
    PostingStep step;
    step.kind = PostingStep::Kind::Append;
    step.file = dosName;
    step.offset = offset;
    step.bytes = bytes;
    steps.push_back(std::move(step));
  }
  void notice(PostingStep::Kind kind, int partLine, const std::string& number) {
    PostingStep step;
    step.kind = kind;
    step.partLine = partLine;
    step.bytes = number;
    steps.push_back(std::move(step));
  }

  std::vector<PostingStep> steps;

 private:
  std::map<std::pair<std::string, long>, std::string> written_;
};

}  // namespace common
