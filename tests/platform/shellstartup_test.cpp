/*
 * Feeds commands to real shells on the start-up prepared for them, to see that EXIT in capitals
 * ends the session. Also checks that the start-up file and the ENV setting last only as long as
 * their object, and that an unknown shell gets no arguments.
 */
#include "platform/shellstartup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Runs `shell` interactively on the start-up the suite prepares, feeding it
// `input`; returns what it printed.
std::string RunShell(const std::string& shell, const std::string& input) {
  // Must live until pclose, as the shell reads the start-up file while this function waits.
  plat::ShellStartup startup(shell);
  std::string cmd = "printf '" + input + "' | " + shell;
  for (const auto& a : startup.args()) cmd += " '" + a + "'";
  // With -i the shell behaves as interactive although its input is a pipe; its prompts go to
  // standard error, which is dropped.
  cmd += " -i 2>/dev/null";
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[256];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    pclose(p);
  }
  return out;
}

TEST(ShellStartup, UpperCaseExitLeavesTheShell) {
  for (const char* shell : {"/bin/bash", "/bin/sh", "/bin/dash"}) {
    if (access(shell, X_OK) != 0) continue;
    std::string out = RunShell(shell, "echo before\\nEXIT\\necho after\\n");
    // Proves that the shell ran at all; empty output would pass the next check.
    EXPECT_NE(out.find("before"), std::string::npos) << shell;
    EXPECT_EQ(out.find("after"), std::string::npos) << shell;
  }
}

TEST(ShellStartup, StartupFileAndEnvSettingGoAway) {
  ::setenv("ENV", "/nonexistent/user-env", 1);
  std::string file;
  {
    plat::ShellStartup startup("/bin/sh");
    file = std::getenv("ENV");
    EXPECT_NE(file, "/nonexistent/user-env");
    EXPECT_EQ(access(file.c_str(), R_OK), 0);
  }
  EXPECT_STREQ(std::getenv("ENV"), "/nonexistent/user-env");
  EXPECT_NE(access(file.c_str(), F_OK), 0);
  ::unsetenv("ENV");
}

TEST(ShellStartup, OtherShellsStartUnchanged) {
  plat::ShellStartup startup("/usr/bin/fish");
  EXPECT_TRUE(startup.args().empty());
}

}  // namespace
