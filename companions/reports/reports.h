// reports: the printed listings the other programs ask for by key word.
// "OFFPLANA" / "OFFPLANB": every unscheduled task of equipment / valves;
// "OFFPLANC<n>" / "OFFPLAND<n>": task record n alone with its notes and
// part lines.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/companion_screen.h"

namespace reports {

// What a key word asks for.
struct Request {
  bool valves = false;  // OFFPLANB / OFFPLAND
  long record = 0;      // 0: the full listing
};

// False for an unknown key word or a record number that is not a whole
// number above 0 (OFFPLANC alone, OFFPLANC0, OFFPLANC12X).
bool ParseRequest(const std::string& keyWord, Request& request);

// What a print job did, for the screen afterwards.
struct PrintResult {
  bool printed = false;
  long tasks = 0;
  int pages = 0;
  std::string problem;  // why nothing was printed
};

// Prints the request (task, notes and configuration files as MASTER.CFG
// names them).
PrintResult PrintTasks(const common::MasterConfig& cfg, const Request& request);

// The program: argv words after the program name.
int RunReports(const std::vector<std::string>& args);
// The menu of the screen; PRINT / Print Again runs `printAgain`.
std::vector<common::CompanionTitle> ReportsMenu(std::function<void()> printAgain);

}  // namespace reports
