// The tray's words: the phase's name, the moon's look, and the tooltip
// checked against the National Astronomical Observatory of Japan's
// published 2025 almanac (暦要項 and the Tokyo rise and set tables).

#include <gtest/gtest.h>

#include "app/tray_text.h"

namespace tovalin {
namespace {

// 東京 as the observatory's tables give it: 35°39′N 139°44′E.
constexpr double observatory_latitude = 35.65;
constexpr double observatory_longitude = 139.7333;

TEST(TrayText, PhaseNamesCoverTheQuartersAndTheirHalfSectors) {
  const struct {
    double elongation;
    const char* name;
  } cases[] = {
      {0, "新月"},      {22.4, "新月"}, {-10, "新月"},   {350, "新月"},  // wraps at 360
      {22.6, "三日月"}, {90, "上弦"},   {135, "十三夜"}, {180, "満月"},      {202.4, "満月"},
      {225, "寝待月"},  {270, "下弦"},  {315, "有明月"}, {720 + 90, "上弦"},
  };
  for (const auto& c : cases) EXPECT_STREQ(phase_name(c.elongation), c.name) << c.elongation;
}

TEST(TrayText, MoonLookIsLitFractionAndWaxingSide) {
  EXPECT_NEAR(moon_look_of(0).illuminated_fraction, 0.0, 1e-12);
  EXPECT_NEAR(moon_look_of(90).illuminated_fraction, 0.5, 1e-12);
  EXPECT_NEAR(moon_look_of(180).illuminated_fraction, 1.0, 1e-12);
  EXPECT_TRUE(moon_look_of(90).waxing);
  EXPECT_FALSE(moon_look_of(270).waxing);
  EXPECT_NEAR(moon_look_of(-90).illuminated_fraction, 0.5, 1e-12);
}

TEST(TrayText, DayNamesGiveHolidayAndSolarTerm) {
  tray_text tray;
  // 春分の日 falls on the equinox's date: 2025-03-20 (春分 18:01 JST).
  EXPECT_EQ(tray.day_names(encode_date_time(2025, 3, 20, 12)), "春分の日 ・ 春分");
  EXPECT_EQ(tray.day_names(encode_date_time(2025, 1, 1, 0, 0, 1)), "元日");
  EXPECT_EQ(tray.day_names(encode_date_time(2025, 1, 5, 23)), "小寒");  // 05:33 JST
  EXPECT_EQ(tray.day_names(encode_date_time(2025, 1, 6, 12)), "");
  EXPECT_EQ(tray.day_names(encode_date_time(1850, 1, 1)), "");  // before the calendar
}

TEST(TrayText, TooltipOnNewYearsMorningInTokyo) {
  tray_text tray;
  // New moon 2024-12-31 07:27 JST: the age at 05:00 on 1 January is 0.9 day.
  // Tokyo's sunrise that day is 06:51; the moon, a day old, rises after it.
  const std::string text = tray.tooltip(encode_date_time(2025, 1, 1, 5), observatory_latitude,
                                        observatory_longitude, "東京");
  EXPECT_TRUE(text.starts_with("月齢 0.9 新月\n日の出 06:5")) << text;
  EXPECT_NE(text.find(" ・ 月の出 0"), std::string::npos) << text;
  EXPECT_TRUE(text.ends_with("\n元日\n東京")) << text;
}

TEST(TrayText, AfterSunsetTheNextSunEventIsTomorrowsSunrise) {
  tray_text tray;
  // Full moon 2025-01-14 07:27 JST; Tokyo's sunset on the 14th is 16:50.
  const std::string text = tray.tooltip(encode_date_time(2025, 1, 14, 20), observatory_latitude,
                                        observatory_longitude, "");
  EXPECT_TRUE(text.starts_with("月齢 14.5 満月\n日の出 明日 06:5")) << text;
  EXPECT_EQ(text.find('\n', text.find('\n') + 1), std::string::npos) << "no names, no site";
}

}  // namespace
}  // namespace tovalin
