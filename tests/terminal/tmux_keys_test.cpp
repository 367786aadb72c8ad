// The terminal back end as a user meets it: the key probe runs in a
// detached 80x25 tmux session, keys are typed with send-keys and the screen
// is read back with capture-pane.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Runs a program without a shell and returns its standard output; `ok`
// tells whether it exited with status 0.
std::string Run(const std::vector<std::string>& args, bool* ok = nullptr) {
  // The child writes its standard output into the pipe and the parent collects it; a failed pipe
  // returns "" and leaves `ok` as the caller set it.
  int out[2];
  if (pipe(out) != 0) return "";
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    // TMUX is set when the tests are themselves run inside tmux; without it the child does not
    // take itself for a nested client.
    unsetenv("TMUX");
    // The pointers lead into the strings of `args`, which outlive the exec; execvp needs the
    // closing null pointer.
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Reached only when execvp fails. _exit skips the exit handlers and stdio buffers copied from
    // the parent, and 127 is the shell's status for a command not found.
    _exit(127);
  }
  // The parent must give up its write end first, or read would never see the end of the output.
  close(out[1]);
  std::string text;
  char buf[4096];
  // Drained before waitpid: a child with more output than the pipe holds would block, and the two
  // would wait for each other.
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, n);
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (ok) *ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return text;
}

// `command` is a shell builtin, hence the sh; the name goes into the command line unquoted, so it
// must be a plain word.
bool HaveProgram(const std::string& name) {
  bool ok = false;
  Run({"sh", "-c", "command -v " + name + " >/dev/null"}, &ok);
  return ok;
}

// Also false when infocmp itself is not installed, since Run then sees status 127.
bool HaveTerminfo(const std::string& term) {
  bool ok = false;
  Run({"infocmp", term}, &ok);
  return ok;
}

// Polls every 20 ms and asks once more after the deadline, so a condition that came true during
// the last sleep still counts.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(20ms);
  }
  return done();
}

// A file that does not exist yet reads as "", so callers can poll before the probe has written
// anything.
std::string ReadText(const fs::path& p) {
  std::ifstream in(p);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// One tmux server of its own (own socket, no user configuration).
class TmuxSession {
 public:
  // mkdtemp fills in the X's in place, so the template is a writable array. Process id and
  // terminal name in the socket name keep parallel runs and the two parameters on separate
  // servers.
  explicit TmuxSession(const std::string& term) {
    char tmpl[] = "/tmp/ruxtmux.XXXXXX";
    dir_ = mkdtemp(tmpl);
    socket_ = "ruxprobe-" + std::to_string(getpid()) + "-" + term;
    // The temporary stream closes at the end of the statement, so the file is complete before
    // start() uses it. With the status line off the pane has all 25 rows; remain-on-exit keeps a
    // finished program's pane for paneDead() and screen().
    std::ofstream(dir_ / "tmux.conf") << "set -g status off\n"
                                      << "set -g remain-on-exit on\n"
                                      << "set -g default-terminal " << term << "\n"
                                      << "set -sg escape-time 0\n";
  }
  // The server goes before its directory; the error_code form keeps the destructor from throwing.
  ~TmuxSession() {
    tmux({"kill-server"});
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  fs::path keyFile() const { return dir_ / "keys.txt"; }

  // This call brings up the server, which reads the configuration then, so it must precede the
  // other commands. tmux hands the last argument to a shell, hence the quotes round the path. The
  // result tells that the session was made, not that the program ran.
  bool start(const std::string& program) {
    bool ok = false;
    Run({"tmux", "-u", "-L", socket_, "-f", (dir_ / "tmux.conf").string(), "new-session", "-d",
         "-s", "probe", "-x", "80", "-y", "25", program + " '" + keyFile().string() + "'"},
        &ok);
    return ok;
  }
  std::string tmux(std::vector<std::string> args) {
    std::vector<std::string> full = {"tmux", "-u", "-L", socket_};
    full.insert(full.end(), args.begin(), args.end());
    return Run(full);
  }
  // `key` is a tmux key name such as "C-Left". The pause keeps keystrokes apart, as an Escape
  // directly followed by another key can be read as one sequence.
  void send(const std::string& key) {
    tmux({"send-keys", "-t", "probe", key});
    std::this_thread::sleep_for(40ms);
  }
  // With -l the text is typed as it stands and not looked up as a key name.
  void sendLiteral(const std::string& text) {
    tmux({"send-keys", "-t", "probe", "-l", text});
    std::this_thread::sleep_for(40ms);
  }
  std::string screen() { return tmux({"capture-pane", "-p", "-t", "probe"}); }
  std::string screenWithColours() { return tmux({"capture-pane", "-p", "-e", "-t", "probe"}); }
  // display ends its output with a newline; a failed call gives "" and so counts as not dead.
  bool paneDead() { return tmux({"display", "-p", "-t", "probe", "#{pane_dead}"}) == "1\n"; }
  bool screenShows(const std::string& text) {
    return WaitUntil([&] { return screen().find(text) != std::string::npos; });
  }

 private:
  fs::path dir_;
  std::string socket_;
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// The rendition at the first occurrence of `text` in a capture with
// escapes: SGR sequences applied from the start of the capture.
struct Rendition {
  // Colours are kept as SGR codes: 30-37 or 90-97 for fg, 40-47 or 100-107 for bg, -1 for the
  // terminal's default.
  int fg = -1, bg = -1;
  bool bold = false, blink = false;
};

Rendition RenditionAt(const std::string& capture, const std::string& text) {
  Rendition r;
  const std::size_t at = capture.find(text);
  EXPECT_NE(at, std::string::npos) << "not on screen: " << text;
  // When the text was not found the loop does not run, and the default rendition is returned along
  // with the failed expectation.
  for (std::size_t i = 0; i < at && at != std::string::npos; ++i) {
    if (capture[i] != '\x1b' || capture[i + 1] != '[') continue;
    std::size_t end = capture.find('m', i);
    if (end == std::string::npos || end > at) break;
    std::vector<int> p;
    std::stringstream params(capture.substr(i + 2, end - i - 2));
    // An empty parameter means 0, and a bare ESC[m, which has none, is a reset too.
    for (std::string n; std::getline(params, n, ';');) p.push_back(n.empty() ? 0 : std::stoi(n));
    if (p.empty()) p.push_back(0);
    for (std::size_t k = 0; k < p.size(); ++k) {
      const int v = p[k];
      if (v == 0)
        r = {};
      else if (v == 1)
        r.bold = true;
      else if (v == 22)
        r.bold = false;
      else if (v == 5)
        r.blink = true;
      else if (v == 25)
        r.blink = false;
      else if ((v >= 30 && v <= 37) || (v >= 90 && v <= 97))
        r.fg = v;
      else if (v == 39)
        r.fg = -1;
      else if ((v >= 40 && v <= 47) || (v >= 100 && v <= 107))
        r.bg = v;
      else if (v == 49)
        r.bg = -1;
      else if ((v == 38 || v == 48) && k + 2 < p.size() && p[k + 1] == 5) {
        // Palette colours below 16 become the plain codes, so both spellings compare equal: 38;5;3
        // gives 33, 38;5;14 gives 90 + 14 - 8 = 96, and 48;5;4 gives 34 + 10 = 44.
        int n = p[k + 2];
        int code = n < 8 ? 30 + n : n < 16 ? 90 + n - 8 : -2;
        if (v == 38)
          r.fg = code;
        else
          r.bg = code + 10;
        // Steps over the 5 and the colour number, or the 5 would be taken for blink.
        k += 2;
      }
    }
    i = end;
  }
  return r;
}

struct KeyCase {
  const char* tmuxKey;
  const char* codes;
};

// What the PC keyboard gives for each key: NUL + scan code, or the code.
const std::vector<KeyCase> kKeys = {
    {"F1", "0 59"},      {"F10", "0 68"},      {"C-NPage", "0 118"}, {"C-PPage", "0 132"},
    {"C-Left", "0 115"}, {"C-Right", "0 116"}, {"C-End", "0 117"},   {"C-Home", "0 119"},
    {"BTab", "0 15"},    {"IC", "0 82"},       {"DC", "0 83"},       {"Home", "0 71"},
    {"End", "0 79"},     {"PPage", "0 73"},    {"NPage", "0 81"},    {"Up", "0 72"},
    {"Down", "0 80"},    {"Left", "0 75"},     {"Right", "0 77"},    {"F12", "0 134"},
    {"Escape", "27"},    {"C-s", "19"},        {"C-q", "17"},        {"C-c", "3"},
    {"C-z", "26"},       {"BSpace", "8"},      {"Enter", "13"},      {"Tab", "9"},
    {"a", "97"},
};

// The parameter is the terminal type that tmux gives the probe as TERM.
class TmuxProbeTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (!HaveProgram("tmux")) GTEST_SKIP() << "tmux is not installed";
    if (!HaveTerminfo(GetParam())) GTEST_SKIP() << "no terminfo entry " << GetParam();
    probe_ = std::string(RUX_BIN_DIR) + "/keyprobe";
    ASSERT_TRUE(fs::exists(probe_)) << probe_;
  }
  std::string probe_;
};

TEST_P(TmuxProbeTest, KeysArriveAsPcKeystrokes) {
  TmuxSession tmux(GetParam());
  ASSERT_TRUE(tmux.start(probe_));
  ASSERT_TRUE(tmux.screenShows("READY")) << tmux.screen();

  // One entry for each line expected in the key file, in the order typed.
  std::vector<std::string> expected;
  for (const KeyCase& k : kKeys) {
    tmux.send(k.tmuxKey);
    expected.push_back(k.codes);
  }
  tmux.sendLiteral("\xc3\xa9");  // e acute
  expected.push_back("130");
  // Nothing is added to `expected` here; the z after it shows that the character left no line and
  // that input goes on.
  tmux.sendLiteral("\xe4\xb8\xad");  // no CP437 code: ignored
  tmux.send("z");
  expected.push_back("122");

  ASSERT_TRUE(WaitUntil([&] { return Lines(ReadText(tmux.keyFile())).size() >= expected.size(); }));
  // The wait above ends as soon as enough lines are there; this pause lets surplus ones arrive, so
  // the size check catches them too.
  std::this_thread::sleep_for(100ms);
  const std::vector<std::string> got = Lines(ReadText(tmux.keyFile()));
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i)
    EXPECT_EQ(got[i], expected[i]) << "key " << (i < kKeys.size() ? kKeys[i].tmuxKey : "typed");
  EXPECT_TRUE(tmux.screenShows("LAST 122"));
}

TEST_P(TmuxProbeTest, WindowShowsGlyphsAndColours) {
  TmuxSession tmux(GetParam());
  ASSERT_TRUE(tmux.start(probe_));
  ASSERT_TRUE(tmux.screenShows("READY")) << tmux.screen();
  const std::vector<std::string> rows = Lines(tmux.screen());
  // Fatal, because the checks below index up to rows[11].
  ASSERT_GE(rows.size(), 12u);
  // row 3: the double frame with the title between tees, from column 10
  EXPECT_EQ(rows[2].substr(0, 9), std::string(9, ' '));
  EXPECT_NE(rows[2].find("\u2554\u2550\u2550"), std::string::npos) << rows[2];
  EXPECT_NE(rows[2].find("\u2561 Key Probe \u255e"), std::string::npos) << rows[2];
  EXPECT_NE(rows[2].find("\u2557"), std::string::npos) << rows[2];
  EXPECT_NE(rows[3].find("\u2551"), std::string::npos) << rows[3];
  EXPECT_NE(rows[11].find("\u255a\u2550"), std::string::npos) << rows[11];
  EXPECT_NE(rows[6].find("\u263a\u2665\u2591\u2592\u2593\u2588\u00e9\u00a3"), std::string::npos)
      << rows[6];

  const std::string coloured = tmux.screenWithColours();
  // With eight colours a bright foreground comes as bold plus the base colour (33 and bold),
  // otherwise as a code of its own (93).
  const bool eightColours = GetParam() == "screen";
  const Rendition frame = RenditionAt(coloured, "\u2554");
  EXPECT_EQ(frame.bg, 44);  // DOS blue
  if (eightColours) {
    EXPECT_EQ(frame.fg, 33);  // yellow as bold brown
    EXPECT_TRUE(frame.bold);
  } else {
    EXPECT_EQ(frame.fg, 93);
  }
  const Rendition glyphs = RenditionAt(coloured, "\u263a");
  EXPECT_EQ(glyphs.bg, 41);  // DOS red
  EXPECT_EQ(glyphs.fg, eightColours ? 37 : 97);
  const Rendition blink = RenditionAt(coloured, "BLINK");
  EXPECT_TRUE(blink.blink);
  EXPECT_EQ(blink.bg, 41);
  EXPECT_EQ(blink.fg, 31);
}

TEST_P(TmuxProbeTest, ResizeAsksToEnlargeThenRepaints) {
  TmuxSession tmux(GetParam());
  ASSERT_TRUE(tmux.start(probe_));
  ASSERT_TRUE(tmux.screenShows("READY"));
  // Smaller than the 80x25 the session began with, in both directions; the later 100x30 is larger
  // in both.
  tmux.tmux({"resize-window", "-t", "probe", "-x", "60", "-y", "20"});
  EXPECT_TRUE(tmux.screenShows("Please enlarge")) << tmux.screen();
  EXPECT_EQ(tmux.screen().find("READY"), std::string::npos);
  // keys typed meanwhile are not acted on
  tmux.send("x");
  tmux.tmux({"resize-window", "-t", "probe", "-x", "100", "-y", "30"});
  EXPECT_TRUE(tmux.screenShows("READY")) << tmux.screen();
  EXPECT_EQ(tmux.screen().find("Please enlarge"), std::string::npos);
  tmux.send("y");
  EXPECT_TRUE(tmux.screenShows("LAST 121"));
  // Only the y (121) is in the file, so the x typed in the small window was dropped, not kept for
  // later.
  EXPECT_EQ(Lines(ReadText(tmux.keyFile())), std::vector<std::string>{"121"});
}

TEST_P(TmuxProbeTest, LastScreenStaysAfterTheProgramEnds) {
  TmuxSession tmux(GetParam());
  ASSERT_TRUE(tmux.start(probe_));
  ASSERT_TRUE(tmux.screenShows("READY"));
  tmux.send("Q");
  // The pane can be asked about and captured after the exit only because of remain-on-exit.
  ASSERT_TRUE(WaitUntil([&] { return tmux.paneDead(); }));
  const std::string rows = tmux.screen();
  EXPECT_NE(rows.find("DONE"), std::string::npos) << rows;
  EXPECT_NE(rows.find("\u2561 Key Probe \u255e"), std::string::npos) << rows;
}

INSTANTIATE_TEST_SUITE_P(Terminals, TmuxProbeTest,
                         ::testing::Values(std::string("screen"), std::string("tmux-256color")),
                         [](const auto& info) {
                           // GoogleTest does not accept a dash in a parameter name:
                           // "tmux-256color" becomes "tmux_256color".
                           std::string n = info.param;
                           for (char& c : n)
                             if (c == '-') c = '_';
                           return n;
                         });

}  // namespace
