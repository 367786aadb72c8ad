// Signals ignored for the life of a scope, their former handling given
// back afterwards.
#pragma once

#include <signal.h>

#include <array>
#include <cstddef>
#include <initializer_list>

namespace plat {

class SignalsIgnored {
 public:
  explicit SignalsIgnored(std::initializer_list<int> signals) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (int sig : signals) {
      // Signals past the fourth keep their current handling.
      if (count_ == saved_.size()) break;
      Saved& s = saved_[count_++];
      s.signal = sig;
      sigaction(sig, &ignore, &s.old);
    }
  }
  ~SignalsIgnored() {
    // Undone in reverse, so a signal listed twice gets its first saved handling back: for {SIGINT,
    // SIGINT} the second entry holds SIG_IGN, the first the original.
    while (count_ > 0) {
      const Saved& s = saved_[--count_];
      sigaction(s.signal, &s.old, nullptr);
    }
  }
  // A copy would restore the same handlers a second time, perhaps over newer ones.
  SignalsIgnored(const SignalsIgnored&) = delete;
  SignalsIgnored& operator=(const SignalsIgnored&) = delete;

 private:
  struct Saved {
    int signal = 0;
    struct sigaction old {};
  };
  std::array<Saved, 4> saved_{};
  std::size_t count_ = 0;
};

}  // namespace plat
