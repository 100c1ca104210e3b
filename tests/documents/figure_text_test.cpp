// Figures as the printed and calendar outputs write them: local times as
// the window writes them, durations, locale-free numbers, compass points.

#include "documents/figure_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include "support/cannot_run.h"
#include "text/label_format.h"
#include "text/number_text.h"

namespace tovalin::documents {
namespace {

TEST(FigureText, ClockTextIsTheWindowsTimeOfTheLocalReading) {
  // Readings near second and day boundaries, where truncation and the
  // rounding to a millisecond decide the text.
  const TDateTime readings[] = {
      encode_date_time(2026, 1, 1),
      encode_date_time(2026, 1, 1, 23, 59, 59, 999),
      encode_date_time(2026, 6, 21, 4, 42, 38, 500),
      encode_date_time(2026, 6, 21, 12) - 0.4 / ms_per_day,  // rounds up to 12:00:00
      encode_date_time(2026, 6, 21, 12) - 0.6 / ms_per_day,  // 11:59:59.999
      46000.123456789,
  };
  for (const TDateTime t : readings) {
    almanac::zoned_instant at;
    at.local = t;
    EXPECT_EQ(clock_text(at), format_clock_time(t)) << t;
  }
}

TEST(FigureText, RepeatedHourMarksAndDurations) {
  EXPECT_STREQ(pass_mark(almanac::clock_pass::only), "");
  EXPECT_STREQ(pass_mark(almanac::clock_pass::first), "a");
  EXPECT_STREQ(pass_mark(almanac::clock_pass::second), "b");
  struct duration_case {
    double seconds;
    const char* text;
  };
  const duration_case cases[] = {
      {0, "00:00:00"},     {59.4, "00:00:59"},
      {59.5, "00:01:00"},                        // rounded: a length, not a clock reading
      {3600, "01:00:00"},  {86400, "24:00:00"},  // polar day
      {90000, "25:00:00"},                       // polar day on the day the clocks go back
      {-1, "00:00:00"},    {std::numeric_limits<double>::quiet_NaN(), "00:00:00"},
  };
  for (const duration_case& c : cases) EXPECT_EQ(duration_text(c.seconds), c.text) << c.seconds;
}

TEST(FigureText, FixedDecimalsUseAFullStopInEveryLocaleAndNoNegativeZero) {
  // A decimal comma locale must not leak into files.
  const bool comma_locale = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  struct fixed_case {
    double value;
    int decimals;
    const char* text;
  };
  const fixed_case cases[] = {
      {118.14, 1, "118.1"}, {0.925, 2, "0.93"},  // 0.925 is stored above the tie
      {2.25, 1, "2.2"},                          // an exact tie: to even
      {-0.04, 1, "0.0"},    {-0.06, 1, "-0.1"}, {15, 0, "15"}, {-0.0, 3, "0.000"},
  };
  for (const fixed_case& c : cases) EXPECT_EQ(dot_decimals(c.value, c.decimals), c.text) << c.value;
  // The eclipse listings' variant keeps the sign of a value just below zero.
  EXPECT_EQ(dot_decimals_signed(-0.04, 1), "-0.0");
  EXPECT_EQ(dot_decimals_signed(0.04, 1), "0.0");
  EXPECT_EQ(dot_decimals_signed(-0.06, 1), "-0.1");
  std::setlocale(LC_ALL, "C");
  if (!comma_locale) TOVALIN_CANNOT_RUN("de_DE.UTF-8 not installed; checked in the C locale only");
}

TEST(FigureText, CompassPointsSplitTheCircleIntoSixteenCentredSectors) {
  struct compass_case {
    double azimuth;
    const char* ja;
    const char* en;
  };
  const compass_case cases[] = {
      {0, "北", "N"},           {11.2499, "北", "N"},   {11.25, "北北東", "NNE"},
      {67.5, "東北東", "ENE"},  {90, "東", "E"},        {118.1, "東南東", "ESE"},
      {202.5, "南南西", "SSW"}, {242, "西南西", "WSW"}, {348.75, "北", "N"},
      {359.99, "北", "N"},      {-10, "北", "N"},       {765, "北東", "NE"},
  };
  for (const compass_case& c : cases) {
    EXPECT_STREQ(compass_point(c.azimuth, language::ja), c.ja) << c.azimuth;
    EXPECT_STREQ(compass_point(c.azimuth, language::en), c.en) << c.azimuth;
  }
}

TEST(FigureText, CoordinatesNameTheHemispheres) {
  EXPECT_EQ(rounded_coordinates_text(35.6895, 139.6917, language::ja),
            "北緯 35.6895° 東経 139.6917°");
  EXPECT_EQ(rounded_coordinates_text(-33.8688, -70.5, language::ja), "南緯 33.8688° 西経 70.5000°");
  EXPECT_EQ(rounded_coordinates_text(51.4779, -0.0015, language::en), "51.4779° N 0.0015° W");
  EXPECT_EQ(month_title(2026, 1, language::ja), "2026年1月");
  EXPECT_EQ(month_title(2026, 12, language::en), "December 2026");
  EXPECT_STREQ(weekday_name(6, language::ja), "土");
}

}  // namespace
}  // namespace tovalin::documents
