// A program started from another one draws over what its caller left on
// the screen, as on the PC where both wrote the same video memory: the
// caller hands its screen image down through a small file named by
// RUX_SCREEN_IMAGE while the child runs.
#pragma once

#include <optional>
#include <string>

#include "platform/console.h"
#include "platform/envsetting.h"

namespace plat {

// Offers `screen` to the child programs started while it lives.
class ScreenHandover {
 public:
  explicit ScreenHandover(const ScreenImage& screen);
  ~ScreenHandover();
  ScreenHandover(const ScreenHandover&) = delete;
  ScreenHandover& operator=(const ScreenHandover&) = delete;

 private:
  std::string file_;
  std::optional<EnvSetting> setting_;
};

// In a child: fills `screen` with the caller's image when one was handed
// down (a whole image only) and returns whether it was.
bool TakeInheritedScreen(ScreenImage& screen);

}  // namespace plat
