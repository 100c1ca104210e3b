// Numbers as the sites file writes them: whole 32-bit integers and finite
// decimals, and the decimal separator of the locale.

#include <gtest/gtest.h>
#include <locale.h>

#include <cstdint>
#include <string>
#include <vector>

#include "sites/decimal.h"

namespace tovalin {
namespace {

// Runs parse_int32 and parse_decimal over tables of accepted and rejected texts, checking that
// each reports whether the whole text is a number and changes its output only if so. The first two
// tests loop over rows of these types. The third switches the process-wide LC_NUMERIC to a locale
// with a decimal comma, parses there, and restores the saved locale before it ends, because the
// float table expects a point.
struct integer_case {
  const char* text;
  bool valid;
  int value;
};

// value counts only where valid is true; the 0 in a rejected row is a filler that the loop does
// not compare.
struct float_case {
  const char* text;
  bool valid;
  double value;
};

TEST(Decimal, IntegerValuesMustBeWholeInt32Decimals) {
  const std::vector<integer_case> cases = {
      {"0", true, 0},
      {"-0", true, 0},
      {"+17", true, 17},
      {"  42\t", true, 42},
      {"007", true, 7},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, INT32_MIN},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"99999999999999999999999999", false, 0},
      {"", false, 0},
      {"-", false, 0},
      {"+-1", false, 0},
      {"1.0", false, 0},
      {"1e3", false, 0},
      {"0x10", false, 0},
      {"12a", false, 0},
      {"1 2", false, 0},
      {"\xEF\xBC\x91", false, 0},  // full-width digit one
  };
  for (const auto& c : cases) {
    // No row holds this number, so a parser that wrote 0 before rejecting "2147483648" would be
    // caught.
    int value = -12345;
    EXPECT_EQ(parse_int32(c.text, value), c.valid) << "value \"" << c.text << "\"";
    EXPECT_EQ(value, c.valid ? c.value : -12345) << "value \"" << c.text << "\"";
  }
}

TEST(Decimal, FloatValuesMustBeWholeFiniteDecimals) {
  const std::vector<float_case> cases = {
      {"35.5", true, 35.5},  {" -139.75 ", true, -139.75},
      {"+1", true, 1},       {"42", true, 42},
      {".5", true, 0.5},     {"5.", true, 5},
      {"1e3", true, 1000},   {"2.5E-3", true, 0.0025},
      {"-1e+2", true, -100}, {"1e-400", true, 0},  // underflows to a finite zero
      {"", false, 0},        {".", false, 0},
      {"-", false, 0},       {"e3", false, 0},
      {"1e", false, 0},      {"1e+", false, 0},
      {"1e999", false, 0},   {"-1e999", false, 0},
      {"nan", false, 0},     {"NaN", false, 0},
      {"inf", false, 0},     {"-infinity", false, 0},
      {"0x1p3", false, 0},   {"35.5abc", false, 0},
      {"35,5", false, 0},  // not the separator of the C locale
      {"1.2.3", false, 0},   {"--1", false, 0},
      {"1 .5", false, 0},    {"\xEF\xBC\x93\xEF\xBC\x95", false, 0},  // full-width "35"
  };
  for (const auto& c : cases) {
    double value = -999.25;
    EXPECT_EQ(parse_decimal(c.text, value), c.valid) << "value \"" << c.text << "\"";
    EXPECT_EQ(value, c.valid ? c.value : -999.25) << "value \"" << c.text << "\"";
  }
}

// The separator is the C locale's at the time of the call.
TEST(Decimal, FloatUsesTheDecimalSeparatorOfTheCurrentLocale) {
  // Copied into a string because later setlocale calls may overwrite the buffer the returned
  // pointer refers to.
  const std::string saved = ::setlocale(LC_NUMERIC, nullptr);
  const char* comma_locales[] = {"de_DE.UTF-8", "de_DE.utf8",  "de_DE",      "fr_FR.UTF-8",
                                 "fr_FR.utf8",  "ru_RU.UTF-8", "nl_NL.UTF-8"};
  bool switched = false;
  for (const char* name : comma_locales) {
    // setlocale returns null for a locale that is not installed, so the loop moves on to the next
    // name.
    if (::setlocale(LC_NUMERIC, name) && std::string(::localeconv()->decimal_point) == ",") {
      switched = true;
      break;
    }
  }
  // A locale may have been set without having a comma, so the old one goes back before the skip
  // too.
  if (!switched) {
    ::setlocale(LC_NUMERIC, saved.c_str());
    GTEST_SKIP() << "no locale with a decimal comma is installed";
  }
  double comma = -1, point = -1;
  parse_decimal("35,5", comma);
  parse_decimal("35.5", point);
  // Must be read before the locale is restored, or it would give the old separator.
  const std::string separator = locale_decimal_point();
  ::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(comma, 35.5);
  EXPECT_EQ(point, -1);
  EXPECT_EQ(separator, ",");
  // Relies on the saved locale using a point.
  parse_decimal("35.5", point);
  EXPECT_EQ(point, 35.5);
}

}  // namespace
}  // namespace tovalin
