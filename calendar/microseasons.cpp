/*
 * Finds when the sun enters each 5-degree step of longitude during a JST year. Each solar term
 * supplies the instant of its own step, and the two steps after it are searched from there.
 * Starting with the 冬至 of the year before keeps the result in time order across New Year.
 */
#include "calendar/microseasons.h"

#include <array>

#include "calendar/solar_terms.h"

namespace tovalin::calendar {

namespace {

// Ordered by longitude in steps of 5 from 285, wrapping to 0 after 355; microseason_at computes
// its index from this order.
constexpr std::array<microseason_info, 72> table = {{
    {285, "芹乃栄"},   {290, "水泉動"},   {295, "雉始雊"},   {300, "款冬華"},   {305, "水沢腹堅"},
    {310, "鶏始乳"},   {315, "東風解凍"}, {320, "黄鶯睍睆"}, {325, "魚上氷"},   {330, "土脉潤起"},
    {335, "霞始靆"},   {340, "草木萌動"}, {345, "蟄虫啓戸"}, {350, "桃始笑"},   {355, "菜虫化蝶"},
    {0, "雀始巣"},     {5, "桜始開"},     {10, "雷乃発声"},  {15, "玄鳥至"},    {20, "鴻雁北"},
    {25, "虹始見"},    {30, "葭始生"},    {35, "霜止出苗"},  {40, "牡丹華"},    {45, "蛙始鳴"},
    {50, "蚯蚓出"},    {55, "竹笋生"},    {60, "蚕起食桑"},  {65, "紅花栄"},    {70, "麦秋至"},
    {75, "蟷螂生"},    {80, "腐草為螢"},  {85, "梅子黄"},    {90, "乃東枯"},    {95, "菖蒲華"},
    {100, "半夏生"},   {105, "温風至"},   {110, "蓮始開"},   {115, "鷹乃学習"}, {120, "桐始結花"},
    {125, "土潤溽暑"}, {130, "大雨時行"}, {135, "涼風至"},   {140, "寒蝉鳴"},   {145, "蒙霧升降"},
    {150, "綿柎開"},   {155, "天地始粛"}, {160, "禾乃登"},   {165, "草露白"},   {170, "鶺鴒鳴"},
    {175, "玄鳥去"},   {180, "雷乃収声"}, {185, "蟄虫坏戸"}, {190, "水始涸"},   {195, "鴻雁来"},
    {200, "菊花開"},   {205, "蟋蟀在戸"}, {210, "霜始降"},   {215, "霎時施"},   {220, "楓蔦黄"},
    {225, "山茶始開"}, {230, "地始凍"},   {235, "金盞香"},   {240, "虹蔵不見"}, {245, "朔風払葉"},
    {250, "橘始黄"},   {255, "閉塞成冬"}, {260, "熊蟄穴"},   {265, "鱖魚群"},   {270, "乃東生"},
    {275, "麋角解"},   {280, "雪下出麦"},
}};

// The sun gains about 5 degrees in 5.07 days.
constexpr double days_per_pentad = 365.2422 / 72;

}  // namespace

std::span<const microseason_info, 72> microseason_table() {
  return table;
}

const microseason_info& microseason_at(int longitude) {
  // Longitude 0 gives -285, then 75 after the wrap, and index 15, 雀始巣. Adding 360 keeps negative
  // remainders out of the index, and a value between steps falls to the lower one, as 283 does to
  // 280.
  return table[static_cast<std::size_t>(((longitude - 285) % 360 + 360) % 360 / 5)];
}

std::vector<microseason> microseasons_of_year(int year) {
  std::vector<microseason> out;
  // Usually 72, but a leap year is longer than the sun's full circle, so a longitude reached
  // around New Year can occur twice.
  out.reserve(73);
  // A term's own pentad and the two after it, searched from the term on.
  const auto add_term = [&out, year](int longitude, instant at) {
    for (int k = 0; k < 3; ++k) {
      // Only a starting guess for sun_reaches, about 5.07 days ahead for k = 1 and 10.15 for k =
      // 2.
      const auto ahead = std::chrono::round<std::chrono::milliseconds>(
          std::chrono::duration<double, std::chrono::days::period>(k * days_per_pentad));
      const instant t = k == 0 ? at : sun_reaches(longitude + 5 * k, at + ahead);
      // Drops the steps of either 冬至 that fall outside the year, including the earlier 冬至 itself.
      if (year_month_day{jst_date(t)}.year() == std::chrono::year{year}) {
        out.push_back({(longitude + 5 * k) % 360, t});
      }
    }
  };
  add_term(270, solar_term_in_year(year - 1, 270));  // 冬至's last two may cross New Year
  for (const solar_term& term : solar_terms_of_year(year)) add_term(term.longitude, term.at);
  return out;
}

}  // namespace tovalin::calendar
