// Number and text rules of the suite.
#pragma once

#include <string>

namespace common {

// Rounds to the nearest integer, halves to even.
long RoundHalfEven(double v);
// The leading decimal number of a text (leading blanks skipped, 0 when
// there is none), as BASIC's VAL.
double LeadingNumber(const std::string& text);
// The leading number of a text as it lands in one of the original's
// integers: rounded half to even and held at -32768..32767 rather than
// wrapping.
int IntegerOf(const std::string& text);
// A number as written into a text field: " 12.5", " .5", "-3",
// " 1.234568E+07"; `digits` significant digits (7 single, 16 double).
// With 7 digits or fewer the value is taken in single precision first.
// The plain form is used while it needs no more than `digits` digits,
// leading zeros after the point included: " 9999999", " .0000001";
// beyond that the exponent form: " 1E+07", " 1E-08", " 3.333333E-03"
// (double precision writes D: " 1D+17").
std::string NumberText(double v, int digits = 7);
inline std::string NumberTextSingle(float v) {
  return NumberText(static_cast<double>(v), 7);
}
// A whole number with a blank in front when not negative (STR$).
std::string SignedText(long v);
// Blank removal and case.
std::string TrimRight(const std::string& s);
std::string TrimLeft(const std::string& s);
std::string Trim(const std::string& s);
std::string Upper(const std::string& s);
// Pads with blanks or cuts to the width.
std::string Fit(const std::string& s, size_t width);
// "mm-dd-yy" of today.
std::string ShortDate();

}  // namespace common
