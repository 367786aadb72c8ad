// The interactive command interpreter is left by typing EXIT, as the
// screen tells the user; POSIX shells only know the lower-case word, so the
// shell is started with a start-up file that also accepts "EXIT".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/envsetting.h"

namespace plat {

class ShellStartup {
 public:
  // Prepares the arguments (and, for sh-like shells, the ENV setting) for
  // running `shell` interactively.
  explicit ShellStartup(const std::string& shell);
  ~ShellStartup();
  ShellStartup(const ShellStartup&) = delete;
  ShellStartup& operator=(const ShellStartup&) = delete;

  const std::vector<std::string>& args() const { return args_; }

 private:
  std::string file_;
  std::vector<std::string> args_;
  std::optional<EnvSetting> env_;  // sh-like shells: ENV names the file
};

}  // namespace plat
