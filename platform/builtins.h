// The built-in commands of the command interpreter, with the options their
// command lines may give.
#pragma once

#include <cstddef>
#include <string>

#include "platform/command.h"

namespace plat {

// A built-in that ran and refused or failed, with the interpreter's words
// for why (status 1).
CommandResult FailedCommand(const std::string& message);

// SORT with its switches: /+n compares from column n (`column` counts
// from 0 here), /R gives descending order; `append` is the ">>"
// redirection (the sorted lines follow what the output file held).
CommandResult SortFile(const std::string& inDosName, const std::string& outDosName,
                       std::size_t column, bool reverse, bool append = false);

}  // namespace plat
