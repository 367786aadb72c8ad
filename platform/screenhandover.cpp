/*
 * Passes a screen image to child programs as raw bytes in a temporary file whose path travels in
 * the environment. The parent's object writes the file, then sets the variable. The child reads
 * the variable, clears it and accepts the image only at its exact size.
 */
#include "platform/screenhandover.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include "platform/replacefile.h"

namespace plat {

namespace {

const char* kScreenVar = "RUX_SCREEN_IMAGE";

}  // namespace

ScreenHandover::ScreenHandover(const ScreenImage& screen) {
  std::string tmpl = "/tmp/rux-screen.XXXXXX";
  int fd = mkostemp(tmpl.data(), O_CLOEXEC);
  if (fd < 0) return;
  bool ok = WriteAll(fd, reinterpret_cast<const char*>(screen.data()), screen.size()) == 0;
  close(fd);
  // Kept even when the write failed, so that the destructor removes the partial file.
  file_ = tmpl;
  if (ok) setting_.emplace(kScreenVar, file_);
}

ScreenHandover::~ScreenHandover() {
  if (!file_.empty()) unlink(file_.c_str());
}

bool TakeInheritedScreen(ScreenImage& screen) {
  const char* name = getenv(kScreenVar);
  if (name == nullptr || *name == '\0') return false;
  int fd = open(name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  // Taken once: this program's own children get its screen, not this one.
  unsetenv(kScreenVar);
  if (fd < 0) return false;
  ScreenImage image{};
  size_t got = 0;
  while (got < image.size()) {
    ssize_t n = read(fd, image.data() + got, image.size() - got);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  // One more read must meet the end of the file, so a longer file is refused like a shorter one.
  char extra;
  bool whole = got == image.size() && read(fd, &extra, 1) == 0;
  close(fd);
  if (!whole) return false;
  screen = image;
  return true;
}

}  // namespace plat
