/*
 * Writes a temporary start-up file and points the shell to it, by arguments for bash and through
 * ENV for the sh-like ones. The object must outlive the shell's start, as its destructor removes
 * the file. For other shells, or after a failed write, arguments and environment stay unchanged.
 */
#include "platform/shellstartup.h"

#include <stdlib.h>
#include <unistd.h>

#include "platform/replacefile.h"

namespace plat {

namespace {

std::string BaseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Reads the user's own start-up file first, so their prompt and aliases
// stay as they are.
std::string StartupText(bool bash, const std::string& userEnv) {
  std::string text;
  // With --rcfile bash skips its own ~/.bashrc, so this file has to source it.
  if (bash) text += "[ -f \"$HOME/.bashrc\" ] && . \"$HOME/.bashrc\"\n";
  if (!userEnv.empty()) text += "[ -f \"" + userEnv + "\" ] && . \"" + userEnv + "\"\n";
  text += "alias EXIT=exit\nalias Exit=exit\n";
  return text;
}

}  // namespace

ShellStartup::ShellStartup(const std::string& shell) {
  std::string name = BaseName(shell);
  bool bash = name == "bash";
  bool shLike = name == "sh" || name == "dash" || name == "ksh" || name == "mksh";
  if (!bash && !shLike) return;  // other shells start as they are

  // Read before env_ replaces ENV; otherwise the new file would source itself.
  const char* env = getenv("ENV");
  const std::string userEnv = env ? env : "";

  std::string tmpl = "/tmp/rux-shell.XXXXXX";
  int fd = mkstemp(tmpl.data());
  if (fd < 0) return;
  std::string text = StartupText(bash, bash ? "" : userEnv);
  bool written = WriteAll(fd, text) == 0;
  close(fd);
  file_ = tmpl;
  if (!written) return;

  if (bash) {
    args_ = {"--rcfile", file_};
  } else {
    env_.emplace("ENV", file_);
  }
}

ShellStartup::~ShellStartup() {
  if (!file_.empty()) unlink(file_.c_str());
}

}  // namespace plat
