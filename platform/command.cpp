// The command interpreter: command lines split into words and run without
// a shell, the built-in SORT and COPY, and the interactive mode.
#include "platform/command.h"

#include <cstdlib>

#include "platform/builtins.h"
#include "platform/childprocess.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dosname.h"
#include "platform/keys.h"
#include "platform/screenhandover.h"
#include "platform/shellstartup.h"

namespace plat {

namespace {

constexpr const char* kBadCommand = "Bad command or file name";
constexpr double kMessageSeconds = 1.5;
constexpr std::uint8_t kMessageAttr = 0x07;  // grey on black, as the prompt wrote it

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// SORT's words with its redirections taken apart: "<in", "< in" and
// "/+1<in>out" all give the same tokens.
std::vector<std::string> RedirectionTokens(const std::vector<std::string>& words) {
  // Example: the word "/+1<in>out" becomes "/+1", "<", "in", ">", "out", so ParseSort never has to
  // look inside a word.
  std::vector<std::string> tokens;
  for (const auto& w : words) {
    size_t i = 0;
    while (i < w.size()) {
      if (w[i] == '<' || w[i] == '>') {
        // ">>" is taken as one token, since it means append where two ">" would not. The bounds
        // check keeps a lone ">" at the end of a word at length 1.
        size_t len = (w[i] == '>' && i + 1 < w.size() && w[i + 1] == '>') ? 2 : 1;
        tokens.push_back(w.substr(i, len));
        i += len;
        continue;
      }
      // The character at i is not a bracket here, so the token has at least one character and the
      // loop moves on.
      size_t end = w.find_first_of("<>", i);
      if (end == std::string::npos) end = w.size();
      tokens.push_back(w.substr(i, end - i));
      i = end;
    }
  }
  return tokens;
}

struct SortRequest {
  std::string in, out;
  size_t column = 0;
  bool reverse = false;
  bool append = false;
  std::string error;
};

bool ParseSortSwitch(const std::string& s, SortRequest& req) {
  if (SameNameIgnoringCase(s, "/R")) {
    req.reverse = true;
    return true;
  }
  // The length test demands at least one digit after "/+", and the digit test keeps signs and
  // trailing letters from reaching strtol.
  if (s.size() > 2 && s.compare(0, 2, "/+") == 0 &&
      s.find_first_not_of("0123456789", 2) == std::string::npos) {
    long col = std::strtol(s.c_str() + 2, nullptr, 10);
    if (col < 1) return false;
    // The switch counts columns from 1, the request from 0: "/+5" stores 4, and "/+0" has already
    // been refused.
    req.column = static_cast<size_t>(col - 1);
    return true;
  }
  return false;
}

SortRequest ParseSort(const std::vector<std::string>& args) {
  SortRequest req;
  auto tokens = RedirectionTokens(args);
  // The first error ends the loop, so its message is the one reported.
  for (size_t i = 0; i < tokens.size() && req.error.empty(); ++i) {
    const std::string& t = tokens[i];
    bool redirect = t == "<" || t == ">" || t == ">>";
    // A redirection as the last token has no file name to take; this test also keeps the
    // tokens[++i] below inside the vector.
    if (redirect && i + 1 >= tokens.size()) {
      req.error = "Syntax error";
    } else if (t == "<") {
      req.in = tokens[++i];
    } else if (t == ">" || t == ">>") {
      req.out = tokens[++i];
      // t still refers to the redirection token, as ++i moved only the index. A later output
      // redirection replaces both the name and the append flag of an earlier one.
      req.append = t == ">>";
    } else if (t.size() > 1 && t[0] == '/' && t.find('/', 1) == std::string::npos &&
               t.find('.') == std::string::npos) {
      // Only a word with a single leading slash and no dot gets here, so "/R" is read as a switch
      // while "/tmp/in" and "/in.txt" are taken as file names.
      if (!ParseSortSwitch(t, req)) req.error = "Invalid switch - " + t;
    } else if (req.in.empty()) {
      req.in = t;  // SORT also takes its input file as an argument
    } else {
      req.error = "Too many parameters - " + t;
    }
  }
  // Both files must be named, as there is no terminal input or output to fall back on: "SORT <in"
  // alone ends here.
  if (req.error.empty() && (req.in.empty() || req.out.empty())) {
    req.error = "Required parameter missing";
  }
  return req;
}

CommandResult RunSort(const std::vector<std::string>& args) {
  SortRequest req = ParseSort(args);
  if (!req.error.empty()) return FailedCommand(req.error);
  return SortFile(req.in, req.out, req.column, req.reverse, req.append);
}

bool IsCopySwitch(const std::string& word) {
  static const char* const kSwitches[] = {"/V", "/Y", "/-Y", "/B", "/D", "/Z"};
  for (const char* s : kSwitches) {
    if (SameNameIgnoringCase(word, s)) return true;
  }
  return false;
}

CommandResult RunCopy(const std::vector<std::string>& args) {
  std::vector<std::string> names;
  for (const auto& a : args) {
    // The verify, overwrite and binary switches change nothing in a byte copy.
    if (!IsCopySwitch(a)) names.push_back(a);
  }
  if (names.empty()) return FailedCommand("Required parameter missing");
  if (names.size() > 2) return FailedCommand("Too many parameters - " + names[2]);
  // With one name the target is the current directory, where BuiltinCopy keeps the source's file
  // name.
  return BuiltinCopy(names[0], names.size() == 2 ? names[1] : ".");
}

// The interpreter's message on the bottom line, held long enough to read;
// it stays there until the caller redraws.
void ShowBadCommand() {
  Console& c = console();
  std::string text = kBadCommand;
  // Padding to the full width makes the loop overwrite the whole row, so nothing of the old bottom
  // line shows beside the message.
  text.resize(kCols, ' ');
  // Each cell takes two bytes, so the last row starts at 2 * 24 * 80 = 3840.
  const size_t base = 2 * static_cast<size_t>((kRows - 1) * kCols);
  for (int i = 0; i < kCols; ++i) {
    c.cells[base + 2 * i] = static_cast<std::uint8_t>(text[i]);
    c.cells[base + 2 * i + 1] = kMessageAttr;
  }
  // Writing the cells alone shows nothing; the flush has to come before the pause.
  c.flush();
  Pause(kMessageSeconds);
}

CommandResult BadCommand() {
  ShowBadCommand();
  // ran stays false and status stays 0, so a caller has to look at ran, not only at status, to
  // notice a command that was not found.
  CommandResult r;
  r.message = kBadCommand;
  return r;
}

std::string InteractiveShellPath() {
  const char* shell = getenv("SHELL");
  return shell && *shell ? shell : "/bin/sh";
}

SystemCommandRunner& realRunner() {
  static SystemCommandRunner r;
  return r;
}
CommandRunner* currentRunner = nullptr;

// SORT or COPY when the first word names one (in any case).
bool RunBuiltinWords(const std::vector<std::string>& words, CommandResult& result) {
  // Besides answering "not a built-in", this keeps words.begin() + 1 from stepping past the end of
  // an empty vector.
  if (words.empty()) return false;
  const std::vector<std::string> args(words.begin() + 1, words.end());
  if (SameNameIgnoringCase(words[0], "SORT")) {
    result = RunSort(args);
    return true;
  }
  if (SameNameIgnoringCase(words[0], "COPY")) {
    result = RunCopy(args);
    return true;
  }
  return false;
}

}  // namespace

// A built-in that refuses its arguments or fails still counts as having run: ran is true and
// status 1, unlike the result of BadCommand.
CommandResult FailedCommand(const std::string& message) {
  CommandResult r;
  r.ran = true;
  r.status = 1;
  r.message = message;
  return r;
}

CommandRunner& commandRunner() {
  return currentRunner ? *currentRunner : realRunner();
}
void setCommandRunner(CommandRunner* r) {
  // Only the pointer is kept, so the runner must outlive its installation.
  currentRunner = r;
}

std::vector<std::string> SplitCommandLine(const std::string& line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    // Trailing blanks leave i equal to start, and no empty word is added: "COPY  a b " gives three
    // words.
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

bool RunBuiltin(const std::string& commandLine, CommandResult& result) {
  return RunBuiltinWords(SplitCommandLine(commandLine), result);
}

CommandResult SystemCommandRunner::run(const std::string& commandLine) {
  CommandResult result;
  const std::vector<std::string> words = SplitCommandLine(commandLine);
  // A blank line is no error: it returns the default result, with ran false and no message.
  if (RunBuiltinWords(words, result) || words.empty()) return result;
  // The lookup comes before the console is suspended, so an unknown name never gives up the
  // terminal.
  std::string program = FindProgram(words[0]);
  if (program.empty()) return BadCommand();

  std::vector<std::string> args(words.begin() + 1, words.end());
  // Lives until run returns, and so spans the suspend, the child and the resume.
  ScreenHandover handover(console().cells);
  console().suspend();
  ChildOutcome child = RunChild(program, args);
  ReloadInsertState();
  console().resume();
  // Tested only after resume, because BadCommand draws on the console and needs the terminal back.
  if (!child.started) return BadCommand();
  result.ran = true;
  result.status = child.status;
  return result;
}

void SystemCommandRunner::interactiveShell() {
  console().suspend();
  std::string shell = InteractiveShellPath();
  ChildOutcome child;
  {
    // The inner block ends this start-up object before the fallback below creates its own.
    ShellStartup startup(shell);
    child = RunChild(shell, startup.args());
  }
  // Falls back only when $SHELL could not be started; a shell that ran and exited with a failure
  // is not followed by a second one.
  if (!child.started && shell != "/bin/sh") {
    ShellStartup startup("/bin/sh");
    RunChild("/bin/sh", startup.args());
  }
  ReloadInsertState();
  console().resume();
}

CommandResult RecordingCommandRunner::run(const std::string& commandLine) {
  commands.push_back(commandLine);
  CommandResult result;
  // For a line that is no built-in, result keeps its defaults, so a recorded program reports ran
  // as false.
  if (runBuiltins) RunBuiltin(commandLine, result);
  return result;
}

}  // namespace plat
