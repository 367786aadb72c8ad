#include "platform/childprocess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/signalguard.h"

namespace plat {

namespace {

void RestoreDefaultSignals() {
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  for (int sig : {SIGINT, SIGQUIT, SIGPIPE, SIGXFSZ}) sigaction(sig, &dfl, nullptr);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
}

// Runs in the forked child: only async-signal-safe calls until exec.
[[noreturn]] void ExecInChild(const char* path, char* const argv[], const ChildIo& io, int nullFd,
                              int errWrite) {
  RestoreDefaultSignals();
  if (io.stdinFd > 0) dup2(io.stdinFd, 0);
  if (nullFd >= 0) {
    dup2(nullFd, 1);
    dup2(nullFd, 2);
  }
  // The child gets our standard handles only, not our open data files.
  close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
  execv(path, argv);
  int err = errno;
  ssize_t ignored = write(errWrite, &err, sizeof err);
  (void)ignored;
  _exit(127);
}

int WaitForChild(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return 0;  // SIGCHLD ignored: the status is gone
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 0;
}

// The child reports a failed exec through a close-on-exec pipe; a
// successful exec closes it with nothing written.
int ReadExecError(int errRead) {
  int err = 0;
  ssize_t n;
  do {
    n = read(errRead, &err, sizeof err);
  } while (n < 0 && errno == EINTR);
  return n == static_cast<ssize_t>(sizeof err) ? err : 0;
}

}  // namespace

ChildOutcome RunChild(const std::string& path, const std::vector<std::string>& args,
                      const ChildIo& io) {
  ChildOutcome out;
  std::vector<std::string> words{path};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  int nullFd = -1;
  if (io.discardOutput && (nullFd = open("/dev/null", O_WRONLY | O_CLOEXEC)) < 0) {
    out.error = errno;
    return out;
  }
  int errPipe[2];
  if (pipe2(errPipe, O_CLOEXEC) < 0) {
    out.error = errno;
    if (nullFd >= 0) close(nullFd);
    return out;
  }

  {
    // While a child runs, Ctrl-C and Ctrl-\ at the terminal reach the
    // whole foreground group; they are meant for the child, so we ignore them.
    SignalsIgnored interrupts({SIGINT, SIGQUIT});
    pid_t pid = fork();
    if (pid == 0) ExecInChild(words[0].c_str(), argv.data(), io, nullFd, errPipe[1]);
    close(errPipe[1]);
    if (pid < 0) {
      out.error = errno;
    } else {
      out.error = ReadExecError(errPipe[0]);
      out.status = WaitForChild(pid);
      out.started = out.error == 0;
    }
    close(errPipe[0]);
  }
  if (nullFd >= 0) close(nullFd);
  return out;
}

}  // namespace plat
