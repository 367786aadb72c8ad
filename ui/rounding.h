// Rounding used for screen positions: the BASIC integer conversion, which
// sends halves to the even neighbour.
#pragma once

namespace ui {

// n / 2 rounded to the nearest integer, halves going to the even one.
inline constexpr int HalfRoundedToEven(int n) {
  int q = n >= 0 ? n / 2 : -((-n + 1) / 2);  // floor(n / 2)
  if (n - 2 * q == 0) return q;
  return q % 2 == 0 ? q : q + 1;  // exactly q + 0.5
}

}  // namespace ui
