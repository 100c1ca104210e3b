// Numbers as the sites file holds them: whole 32-bit integers and finite
// decimals, read alike under every locale and as a Japanese input method
// types them; and the shortest text that reads back.

#include <gtest/gtest.h>
#include <locale.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "support/cannot_run.h"
#include "text/decimal.h"
#include "text/number_text.h"

namespace tovalin {
namespace {

struct integer_case {
  const char* text;
  bool valid;
  int value;
};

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
      {"\xEF\xBC\x91", true, 1},                            // full-width "1"
      {"\xEF\xBC\x8D\xEF\xBC\x91\xEF\xBC\x92", true, -12},  // full-width "-12"
      {"\xEF\xBC\x8B\xEF\xBC\x97", true, 7},                // full-width "+7"
      {"\xE3\x80\x80\xEF\xBC\x93\xE3\x80\x80", true, 3},    // ideographic spaces around "3"
      {"\xEF\xBC\x91\xEF\xBC\x8E\xEF\xBC\x90", false, 0},   // full-width "1.0"
      {"\xEF\xBC\x91\xEF\xBD\x81", false, 0},               // full-width "1a"
  };
  for (const auto& c : cases) {
    int value = -12345;
    EXPECT_EQ(parse_int32(c.text, value), c.valid) << "value \"" << c.text << "\"";
    EXPECT_EQ(value, c.valid ? c.value : -12345) << "value \"" << c.text << "\"";
  }
}

TEST(Decimal, FloatValuesMustBeWholeFiniteDecimals) {
  const std::vector<float_case> cases = {
      {"35.5", true, 35.5},
      {" -139.75 ", true, -139.75},
      {"+1", true, 1},
      {"42", true, 42},
      {".5", true, 0.5},
      {"5.", true, 5},
      {"1e3", true, 1000},
      {"2.5E-3", true, 0.0025},
      {"-1e+2", true, -100},
      {"1e-400", true, 0},  // underflows to a finite zero
      {"", false, 0},
      {".", false, 0},
      {"-", false, 0},
      {"e3", false, 0},
      {"1e", false, 0},
      {"1e+", false, 0},
      {"1e999", false, 0},
      {"-1e999", false, 0},
      {"nan", false, 0},
      {"NaN", false, 0},
      {"inf", false, 0},
      {"-infinity", false, 0},
      {"0x1p3", false, 0},
      {"35.5abc", false, 0},
      {"35,5", true, 35.5},  // a decimal comma, whatever the locale
      {"-,5", true, -0.5},
      {"1,2.3", false, 0},
      {"1,234.5", false, 0},  // no grouping
      {"1.2.3", false, 0},
      {"--1", false, 0},
      {"1 .5", false, 0},
      {"\xEF\xBC\x93\xEF\xBC\x95", true, 35},  // full-width "35"
      // full-width "35.0116", "-12", "35,5"
      {"\xEF\xBC\x93\xEF\xBC\x95\xEF\xBC\x8E\xEF\xBC\x90\xEF\xBC\x91\xEF\xBC\x91\xEF\xBC\x96", true,
       35.0116},
      {"\xEF\xBC\x8D\xEF\xBC\x91\xEF\xBC\x92", true, -12},
      {"\xEF\xBC\x93\xEF\xBC\x95\xEF\xBC\x8C\xEF\xBC\x95", true, 35.5},
      {"\xE2\x88\x92"
       "1.5",
       true, -1.5},  // U+2212 MINUS SIGN
      {"\xE3\x80\x80"
       "35.5\xE3\x80\x80",
       true, 35.5},                                                    // ideographic spaces around
      {"3\xEF\xBC\x95.5", true, 35.5},                                 // mixed widths
      {"\xEF\xBC\x93\xEF\xBC\x95\xEF\xBC\xA5\xEF\xBC\x91", false, 0},  // full-width E
  };
  for (const auto& c : cases) {
    double value = -999.25;
    EXPECT_EQ(parse_decimal(c.text, value), c.valid) << "value \"" << c.text << "\"";
    EXPECT_EQ(value, c.valid ? c.value : -999.25) << "value \"" << c.text << "\"";
  }
}

// Under a locale whose decimal separator is a comma, the sites file still
// reads alike; only text shown to people follows the locale.
TEST(Decimal, SitesNumbersReadAlikeUnderADecimalCommaLocale) {
  const std::string saved = ::setlocale(LC_NUMERIC, nullptr);
  if (::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) {
    TOVALIN_CANNOT_RUN("de_DE.UTF-8 is not installed");
  }
  double point = -1, comma = -1;
  const bool point_read = parse_decimal("35.5", point);
  const bool comma_read = parse_decimal("35,5", comma);
  const std::string separator = locale_decimal_point();
  const std::string written = round_trip_text(-133.8598);
  ::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_TRUE(point_read);
  EXPECT_TRUE(comma_read);
  EXPECT_EQ(point, 35.5);
  EXPECT_EQ(comma, 35.5);
  EXPECT_EQ(separator, ",");
  EXPECT_EQ(written, "-133.8598");
}

// What round_trip_text writes reads back as the same double, bit for bit,
// and is as short as that allows.
TEST(Decimal, WrittenNumbersReadBackExactly) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {35.4878, "35.4878"},
      {133.8598, "133.8598"},
      {-0.5, "-0.5"},
      {0.1 + 0.2, "0.30000000000000004"},
      {-0.0, "-0"},
      {1e-7, "1e-07"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {std::numeric_limits<double>::denorm_min(), "5e-324"},
  };
  for (const auto& c : cases) {
    const std::string text = round_trip_text(c.value);
    EXPECT_EQ(text, c.text);
    double back = 12345;
    EXPECT_TRUE(parse_decimal(text, back)) << text;
    EXPECT_EQ(std::signbit(back), std::signbit(c.value)) << text;
    EXPECT_EQ(back, c.value) << text;
  }
}

}  // namespace
}  // namespace tovalin
