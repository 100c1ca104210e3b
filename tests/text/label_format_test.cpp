// Label texts: fixed-point numbers and date-times.

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

#include "support/cannot_run.h"
#include "text/label_format.h"
#include "text/number_text.h"

namespace tovalin {
namespace {

struct fixed_case {
  double value;
  int precision;
  int digits;
  const char* text;
};

TEST(FormatFixed, RoundsToTheCoarserOfPrecisionAndDecimals) {
  const fixed_case cases[] = {
      {22.1234, 6, 3, "22.123"},
      {-22.1236, 6, 3, "-22.124"},
      {0.0625, 6, 3, "0.063"},  // exact binary tie: away from zero
      {-0.0625, 6, 3, "-0.063"},
      {2.5, 4, 0, "3"},
      {0.1 + 0.2, 6, 3, "0.300"},
      {1.0005, 6, 3, "1.000"},         // 1.000499999... in binary: not a tie
      {359.9996, 6, 3, "360.000"},     // the carry adds a digit
      {12345.678, 6, 3, "12345.700"},  // six significant digits, then zeros
      {123456.7, 6, 3, "123457.000"},
      {29.53059, 5, 3, "29.531"},
      {123.456, 5, 3, "123.460"},
      {44.44999, 4, 1, "44.4"},
      {0.0, 6, 3, "0.000"},
      {0.0004, 6, 3, "0.000"},
      {-0.0004, 6, 3, "0.000"},  // no minus on a written zero
      {-0.0, 6, 3, "0.000"},
      {-0.0005, 6, 3, "-0.001"},
      {0.5, 4, 1, "0.5"},
      {1e-300, 6, 3, "0.000"},
      {1234567.0, 6, 3, "1.23457E6"},  // more integer digits than the precision
      {NAN, 6, 3, "NAN"},
      {INFINITY, 6, 3, "INF"},
      {-INFINITY, 6, 3, "-INF"},
  };
  for (const fixed_case& c : cases) {
    EXPECT_EQ(locale_fixed(c.value, c.precision, c.digits), c.text)
        << c.value << " " << c.precision << "/" << c.digits;
  }
}

TEST(FormatFixed, UsesTheLocalesDecimalSeparator) {
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  for (const char* name : {"ja_JP.UTF-8", "de_DE.UTF-8"}) {
    if (std::setlocale(LC_NUMERIC, name) == nullptr) {
      std::setlocale(LC_NUMERIC, saved.c_str());
      TOVALIN_CANNOT_RUN(name << " is not installed");
    }
    const std::string expected = std::string(name) == "de_DE.UTF-8" ? "-22,124" : "-22.124";
    EXPECT_EQ(locale_fixed(-22.1236, 6, 3), expected) << name;
    EXPECT_EQ(locale_fixed(0.0625, 6, 3), expected == "-22,124" ? "0,063" : "0.063");
    // Text for programs asks for its separator whatever the locale.
    EXPECT_EQ(dot_fixed(-22.1236, 6, 3), "-22.124") << name;
    EXPECT_EQ(dot_fixed(1234567.0, 6, 3), "1.23457E6") << name;
  }
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(FormatDateTime, WritesWholeMillisecondsWithoutRoundingTheSeconds) {
  EXPECT_EQ(format_date_time(0), "1899-12-30 00:00:00");
  EXPECT_EQ(format_date_time(encode_date_time(2010, 3, 10, 21, 0, 5)), "2010-03-10 21:00:05");
  EXPECT_EQ(format_date_time(encode_date_time(2010, 3, 10, 21, 0, 5, 999)), "2010-03-10 21:00:05");
  // Less than half a millisecond before midnight is midnight.
  EXPECT_EQ(format_date_time(encode_date_time(2016, 6, 9) - 1e-9), "2016-06-09 00:00:00");
  EXPECT_EQ(format_date_time(encode_date_time(2016, 6, 9) - 2.0 / 86400000), "2016-06-08 23:59:59");
  EXPECT_EQ(format_date_time(encode_date_time(2000, 2, 29, 12)), "2000-02-29 12:00:00");
}

TEST(FormatClockTime, ShowsTheTimeOfDayOfAnyValue) {
  EXPECT_EQ(format_clock_time(0), "00:00:00");
  EXPECT_EQ(format_clock_time(0.5), "12:00:00");
  EXPECT_EQ(format_clock_time(0.5 - 1e-10), "12:00:00");  // rounds to the millisecond first
  EXPECT_EQ(format_clock_time(40247.875), "21:00:00");
  EXPECT_EQ(format_clock_time(1 - 1e-9), "00:00:00");
  EXPECT_EQ(format_clock_time(23.0 / 24 + 3599.9994 / 86400), "23:59:59");
}

}  // namespace
}  // namespace tovalin
