// Key tables of the field editors and the menu: a key code as
// plat::KeyCode gives it (plain key 0..255, extended key 256 + scan) and
// what the key does.
#pragma once

#include <array>
#include <cstddef>

namespace ui {

constexpr int kExtendedCode = 256;

template <typename State>
struct KeyAction {
  int code;
  void (*act)(State&);
};

// The action a table gives a key; nullptr when it gives none.
template <typename State, std::size_t N>
auto ActionFor(const std::array<KeyAction<State>, N>& table, int code) -> void (*)(State&) {
  for (const KeyAction<State>& a : table)
    if (a.code == code) return a.act;
  return nullptr;
}

}  // namespace ui
