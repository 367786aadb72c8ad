// Number and text conversions as the original BASIC programs made them, so
// that texts written into records and logs come out byte for byte the same.
#include "common/numbers.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/clock.h"

namespace common {

long RoundHalfEven(double v) {
  if (std::isnan(v)) return 0;
  // The default floating-point rounding mode sends halves to even.
  const double r = std::nearbyint(v);
  if (r >= static_cast<double>(LONG_MAX)) return LONG_MAX;
  if (r <= static_cast<double>(LONG_MIN)) return LONG_MIN;
  return static_cast<long>(r);
}

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Length of the run of digits starting at i.
size_t DigitRun(const std::string& s, size_t i) {
  size_t n = 0;
  while (i + n < s.size() && IsDigit(s[i + n])) ++n;
  return n;
}

// The exponent part ("E+12", "d-3", "e7") at i, or 0 when there is no
// complete one; it is only taken when digits follow the letter.
size_t ExponentLength(const std::string& s, size_t i) {
  if (i >= s.size()) return 0;
  const char e = s[i];
  if (e != 'E' && e != 'e' && e != 'D' && e != 'd') return 0;
  size_t j = i + 1;
  if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
  const size_t digits = DigitRun(s, j);
  return digits == 0 ? 0 : j + digits - i;
}

}  // namespace

double LeadingNumber(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  const size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const size_t whole = DigitRun(text, i);
  i += whole;
  size_t fraction = 0;
  if (i < text.size() && text[i] == '.') {
    fraction = DigitRun(text, i + 1);
    i += 1 + fraction;
  }
  if (whole + fraction == 0) return 0;
  i += ExponentLength(text, i);
  std::string number = text.substr(start, i - start);
  for (char& c : number)
    if (c == 'D' || c == 'd') c = 'E';
  return std::strtod(number.c_str(), nullptr);
}

int IntegerOf(const std::string& text) {
  return static_cast<int>(std::clamp(RoundHalfEven(LeadingNumber(text)), -32768L, 32767L));
}

namespace {

// The significant digits (no trailing zeros) and the decimal exponent e
// of |v| such that |v| = 0.<digits> x 10^e, rounded to `digits` places.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

Decimal ToDecimal(double magnitude, int digits) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", digits - 1, magnitude);
  const std::string s = buf;
  const size_t ePos = s.find('e');
  Decimal d;
  for (size_t i = 0; i < ePos; ++i)
    if (IsDigit(s[i])) d.digits += s[i];
  d.exponent = std::atoi(s.c_str() + ePos + 1) + 1;
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// Digits needed to write the value without an exponent: leading zeros
// after the point count, as do zeros before the point.
int FixedWidth(const Decimal& d) {
  const int n = static_cast<int>(d.digits.size());
  if (d.exponent >= n) return d.exponent;
  if (d.exponent > 0) return n;
  return n - d.exponent;
}

std::string FixedForm(const Decimal& d) {
  const int n = static_cast<int>(d.digits.size());
  if (d.exponent >= n) return d.digits + std::string(d.exponent - n, '0');
  if (d.exponent > 0) return d.digits.substr(0, d.exponent) + "." + d.digits.substr(d.exponent);
  return "." + std::string(-d.exponent, '0') + d.digits;
}

// "1.234568E+07"; double-precision values use the letter D as BASIC does.
std::string ScaledForm(const Decimal& d, int digits) {
  std::string s = d.digits.substr(0, 1);
  if (d.digits.size() > 1) s += "." + d.digits.substr(1);
  const int e = d.exponent - 1;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%c%02d", e < 0 ? '-' : '+', e < 0 ? -e : e);
  return s + (digits > 7 ? "D" : "E") + buf;
}

}  // namespace

// Fixed notation is used whenever it needs no more digits than the
// precision allows (so 1E-07 prints as .0000001 but 1E-08 as 1E-08, and
// 9999999 stays fixed while 12345678 becomes 1.234568E+07).
std::string NumberText(double v, int digits) {
  if (digits < 1) digits = 1;
  if (digits > 17) digits = 17;
  const double limit = digits <= 7 ? FLT_MAX : DBL_MAX;
  if (std::isnan(v)) v = 0;
  if (v > limit) v = limit;
  if (v < -limit) v = -limit;
  if (digits <= 7) v = static_cast<float>(v);
  if (v == 0) return " 0";
  const std::string sign = v < 0 ? "-" : " ";
  const Decimal d = ToDecimal(std::fabs(v), digits);
  if (FixedWidth(d) <= digits) return sign + FixedForm(d);
  return sign + ScaledForm(d, digits);
}

std::string SignedText(long v) {
  return (v < 0 ? "" : " ") + std::to_string(v);
}

std::string TrimRight(const std::string& s) {
  const size_t end = s.find_last_not_of(' ');
  return end == std::string::npos ? "" : s.substr(0, end + 1);
}

std::string TrimLeft(const std::string& s) {
  const size_t start = s.find_first_not_of(' ');
  return start == std::string::npos ? "" : s.substr(start);
}

std::string Trim(const std::string& s) {
  return TrimLeft(TrimRight(s));
}

// Only the plain letters change, as the original's upper-case function
// did; CP437 accented letters stay as they are.
std::string Upper(const std::string& s) {
  std::string u = s;
  for (char& c : u)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return u;
}

std::string Fit(const std::string& s, size_t width) {
  std::string f = s.substr(0, width);
  f.resize(width, ' ');
  return f;
}

std::string ShortDate() {
  const std::string date = plat::DateText();  // mm-dd-yyyy
  return date.substr(0, 6) + date.substr(date.size() - 2);
}

}  // namespace common
