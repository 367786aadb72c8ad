// The command interpreter: runs one command line and waits for it.
//
// No shell is ever involved: the first word is the program, the rest its
// arguments.  A program is looked up without regard to case in the
// directory of this executable first, then on PATH.  "SORT /+1 <in >out"
// and "COPY src dst" are built in.
#pragma once

#include <string>
#include <vector>

namespace plat {

struct CommandResult {
  bool ran = false;     // the program was found and started (or the built-in ran)
  int status = 0;       // exit status (0 success)
  std::string message;  // e.g. "Bad command or file name"
};

class CommandRunner {
 public:
  virtual ~CommandRunner() = default;
  // Runs a command line; the console is suspended around a child program.
  virtual CommandResult run(const std::string& commandLine) = 0;
  // The interactive mode: the user's $SHELL (or /bin/sh) until it exits.
  virtual void interactiveShell() = 0;
};

CommandRunner& commandRunner();
void setCommandRunner(CommandRunner* r);  // not owned; nullptr: the real one

// Splits a command line into words (blanks separate; no quoting, no
// redirection except what the built-ins read themselves).
std::vector<std::string> SplitCommandLine(const std::string& line);

// The built-ins, also usable directly.
// SORT: whole lines ascending from column 1, letters without regard to case.
CommandResult BuiltinSort(const std::string& inDosName, const std::string& outDosName);
// COPY: byte copy; the target is replaced atomically (written beside it,
// flushed, renamed), so a failed copy leaves the target as it was.
CommandResult BuiltinCopy(const std::string& fromDosName, const std::string& toDosName);
// Runs a built-in command line when it is one; returns false otherwise.
bool RunBuiltin(const std::string& commandLine, CommandResult& result);

// Finds a program file for a name (case-insensitive); "" when not found.
std::string FindProgram(const std::string& name);
// A plain file we may run (host path).
bool IsProgramFile(const std::string& path);

// The real runner: built-ins, else fork/exec of the found program with the
// terminal handed over; a program that cannot be found shows "Bad command
// or file name" for a moment.
class SystemCommandRunner : public CommandRunner {
 public:
  CommandResult run(const std::string& commandLine) override;
  void interactiveShell() override;
};

// For tests: records every command line; runs the built-ins for real when
// `runBuiltins` is set.
class RecordingCommandRunner : public CommandRunner {
 public:
  bool runBuiltins = true;
  std::vector<std::string> commands;
  int shells = 0;
  CommandResult run(const std::string& commandLine) override;
  void interactiveShell() override {
    ++shells;
    commands.push_back("<shell>");
  }
};

}  // namespace plat
