/*
 * Hands a screen from a parent program to its child through a file named in RUX_SCREEN_IMAGE, with
 * both ends played here in one process. The handover object sets the variable, TakeInheritedScreen
 * uses the image up, and the file is gone once the object has ended. Images of a wrong size are
 * refused.
 */
#include "platform/screenhandover.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

plat::ScreenImage Busy() {
  plat::ScreenImage s{};
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<std::uint8_t>(i * 7);
  return s;
}

TEST(ScreenHandover, TheChildStartsFromTheCallersScreenOnce) {
  const plat::ScreenImage caller = Busy();
  std::string file;
  {
    plat::ScreenHandover handover(caller);
    // Kept now, because taking the screen removes the variable that holds the name.
    file = std::getenv("RUX_SCREEN_IMAGE");
    plat::ScreenImage child{};
    ASSERT_TRUE(plat::TakeInheritedScreen(child));
    EXPECT_EQ(child, caller);
    // A grandchild started later gets its own parent's screen, not this one.
    EXPECT_EQ(std::getenv("RUX_SCREEN_IMAGE"), nullptr);
    EXPECT_FALSE(plat::TakeInheritedScreen(child));
  }
  EXPECT_NE(access(file.c_str(), F_OK), 0);
  EXPECT_EQ(std::getenv("RUX_SCREEN_IMAGE"), nullptr);
}

TEST(ScreenHandover, ADamagedImageIsNotTaken) {
  const std::string path = "/tmp/rux-screen-test-short";
  // Empty, and one byte on either side of 4000.
  for (size_t size : {size_t{0}, size_t{3999}, size_t{4001}}) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(size, 'x');
    ::setenv("RUX_SCREEN_IMAGE", path.c_str(), 1);
    plat::ScreenImage screen{};
    EXPECT_FALSE(plat::TakeInheritedScreen(screen)) << size;
    EXPECT_EQ(screen, plat::ScreenImage{}) << size;
  }
  ::unlink(path.c_str());
}

}  // namespace
