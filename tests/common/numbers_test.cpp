/*
 * Checks the conversions between numbers and text fields, and the small text and date helpers
 * beside them. Numbers are written with NumberText and NumberTextSingle and read back with
 * LeadingNumber, both tested from tables of cases whose PrintTo functions make a failed case
 * readable. The date test needs the harness, because ShortDate takes the day from the clock set
 * there.
 */
#include "common/numbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

#include "platform/keys.h"
#include "tests/support/harness.h"

namespace {

using common::LeadingNumber;
using common::NumberText;
using common::NumberTextSingle;

struct TextCase {
  double value;
  int digits;
  const char* text;
};

void PrintTo(const TextCase& c, std::ostream* os) {
  *os << c.value << " (" << c.digits << ")";
}

class NumberTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(NumberTextTest, WritesTheFormOfATextField) {
  const TextCase& c = GetParam();
  EXPECT_EQ(NumberText(c.value, c.digits), c.text) << c.value;
}

// "Digits7_Gives_12_5": the number of digits and the text written, with
// every sign, blank and point spelt out so each case reads on one line.
std::string NumberTextCaseName(const ::testing::TestParamInfo<TextCase>& info) {
  std::string name = "Digits" + std::to_string(info.param.digits) + "_Gives";
  for (const char* c = info.param.text; *c; ++c) {
    if (*c == ' ')
      name += "_";
    else if (*c == '-')
      name += "Minus";
    else if (*c == '.')
      name += "Point";
    else if (*c == '+')
      name += "Plus";
    else
      name += *c;
  }
  // The index keeps the names apart, as GoogleTest wants them unique: 0 and -0.0 both give the
  // text " 0" with 7 digits.
  return name + "_" + std::to_string(info.index);
}

// A number that is not negative starts with a blank, and a zero before the point is dropped. A
// value that does not fit in the digits goes to exponent form: 9999999 has seven and stays,
// 10000000 has eight and becomes 1E+07. Small values do the same: .001 fits, but 1/300 to seven
// digits would need nine places. With 16 digits the exponent letter is D.
INSTANTIATE_TEST_SUITE_P(
    Forms, NumberTextTest,
    ::testing::Values(TextCase{12.5, 7, " 12.5"}, TextCase{0.5, 7, " .5"}, TextCase{-3, 7, "-3"},
                      TextCase{-0.25, 7, "-.25"}, TextCase{0, 7, " 0"}, TextCase{-0.0, 7, " 0"},
                      TextCase{100, 7, " 100"}, TextCase{51, 7, " 51"},
                      TextCase{12345678, 7, " 1.234568E+07"},
                      TextCase{-12345678, 7, "-1.234568E+07"}, TextCase{9999999, 7, " 9999999"},
                      TextCase{10000000, 7, " 1E+07"}, TextCase{1234567.5, 7, " 1234568"},
                      // Taken in single precision: 1234567.5 in a float.
                      TextCase{1234567.49, 7, " 1234568"}, TextCase{1e-7, 7, " .0000001"},
                      TextCase{1e-8, 7, " 1E-08"}, TextCase{1.0 / 300, 7, " 3.333333E-03"},
                      TextCase{0.001, 7, " .001"}, TextCase{1e20, 7, " 1E+20"},
                      // The work-order counter keeps 16 digits.
                      TextCase{1234567890123, 16, " 1234567890123"},
                      TextCase{12345678, 16, " 12345678"}, TextCase{1e17, 16, " 1D+17"}),
    NumberTextCaseName);

// Seven digits are kept and the last is rounded, so 2/3 ends in 7 and the small error of 1.1f *
// 1.1f does not show.
TEST(NumberTextSingle, ComputesInSinglePrecision) {
  const float qty = 2, unitCost = 3.5f;
  EXPECT_EQ(NumberTextSingle(qty * unitCost), " 7");
  EXPECT_EQ(NumberTextSingle(0.1f), " .1");
  EXPECT_EQ(NumberTextSingle(1.1f * 1.1f), " 1.21");
  EXPECT_EQ(NumberTextSingle(1.0f / 3.0f), " .3333333");
  EXPECT_EQ(NumberTextSingle(2.0f / 3.0f), " .6666667");
  EXPECT_EQ(NumberTextSingle(12.34f * 3), " 37.02");
}

struct ValCase {
  const char* text;
  double value;
};

void PrintTo(const ValCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class LeadingNumberTest : public ::testing::TestWithParam<ValCase> {};

TEST_P(LeadingNumberTest, TakesTheLeadingDecimalNumber) {
  EXPECT_DOUBLE_EQ(LeadingNumber(GetParam().text), GetParam().value)
      << '"' << GetParam().text << '"';
}

// Leading blanks are skipped and reading stops at the first character that cannot continue the
// number, so "3 4" gives 3, "1,000" gives 1 and "1.2.3" gives 1.2. D marks an exponent as E does,
// and an exponent without digits is ignored: "1E+x" is 1. Text without any digit gives 0.
INSTANTIATE_TEST_SUITE_P(Texts, LeadingNumberTest,
                         ::testing::Values(ValCase{"12abc", 12}, ValCase{"x", 0}, ValCase{"", 0},
                                           ValCase{" -3.5", -3.5}, ValCase{"  .5", 0.5},
                                           ValCase{"+7", 7}, ValCase{"-", 0}, ValCase{".", 0},
                                           ValCase{"-.", 0}, ValCase{"50 ", 50}, ValCase{"3 4", 3},
                                           ValCase{"1.2.3", 1.2}, ValCase{"1E3", 1000},
                                           ValCase{"2.5D2", 250}, ValCase{"4e-1", 0.4},
                                           ValCase{"1E", 1}, ValCase{"1E+x", 1}, ValCase{"7.", 7},
                                           ValCase{"1,000", 1}, ValCase{"0030", 30}));

// A value exactly halfway goes to the even neighbour, so 2.5 and 1.5 both give 2. Anything beyond
// the half rounds as usual: 2.5001 gives 3.
TEST(RoundHalfEven, SendsHalvesToTheEvenNeighbour) {
  const std::pair<double, long> cases[] = {{0.5, 0},    {1.5, 2},   {2.5, 2},   {3.5, 4},
                                           {-0.5, 0},   {-1.5, -2}, {-2.5, -2}, {2.4999, 2},
                                           {2.5001, 3}, {-7, -7}};
  for (const auto& [v, r] : cases) EXPECT_EQ(common::RoundHalfEven(v), r) << v;
}

// Converting a double that a long cannot hold is undefined in C++, so the result must be limited
// before the conversion.
TEST(RoundHalfEven, HoldsHugeValuesAtTheLimits) {
  EXPECT_EQ(common::RoundHalfEven(1e30), LONG_MAX);
  EXPECT_EQ(common::RoundHalfEven(-1e30), LONG_MIN);
}

TEST(SignedText, PutsABlankBeforeANumberThatIsNotNegative) {
  EXPECT_EQ(common::SignedText(5), " 5");
  EXPECT_EQ(common::SignedText(0), " 0");
  EXPECT_EQ(common::SignedText(-12), "-12");
}

// A tab is not a blank and stays, and Upper leaves a byte above 127 such as \x84 unchanged. Fit
// makes a text exactly as wide as asked, adding blanks on the right or cutting it off there.
TEST(TextRules, TrimOnlyBlanksAndUpperOnlyPlainLetters) {
  EXPECT_EQ(common::TrimRight("  ab c  "), "  ab c");
  EXPECT_EQ(common::TrimLeft("  ab c  "), "ab c  ");
  EXPECT_EQ(common::Trim("  ab c  "), "ab c");
  EXPECT_EQ(common::Trim("    "), "");
  EXPECT_EQ(common::TrimRight("x\t"), "x\t");
  EXPECT_EQ(common::Upper("ab12-z\x84"), "AB12-Z\x84");
  EXPECT_EQ(common::Fit("abc", 5), "abc  ");
  EXPECT_EQ(common::Fit("abcdef", 4), "abcd");
  EXPECT_EQ(common::Fit("", 0), "");
}

class ShortDateTest : public testing_support::ScenarioTest {};

TEST_F(ShortDateTest, TakesTwoDigitsOfTheYear) {
  // Month, day and year are each written with two digits, so 2003 must give 03 and not 3.
  clock.set(2003, 7, 9, 100);
  EXPECT_EQ(common::ShortDate(), "07-09-03");
  clock.set(1999, 12, 31, 100);
  EXPECT_EQ(common::ShortDate(), "12-31-99");
}

}  // namespace
