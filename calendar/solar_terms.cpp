#include "calendar/solar_terms.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "precise/angle_search.h"
#include "precise/positions.h"
#include "text/number_text.h"

namespace tovalin::calendar {

namespace {

constexpr std::array<solar_term_info, 24> terms = {{
    {285, {"小寒", "Minor cold"}, false},
    {300, {"大寒", "Major cold"}, true},
    {315, {"立春", "Start of spring"}, false},
    {330, {"雨水", "Rain water"}, true},
    {345, {"啓蟄", "Awakening of insects"}, false},
    {0, {"春分", "Vernal equinox"}, true},
    {15, {"清明", "Clear and bright"}, false},
    {30, {"穀雨", "Grain rain"}, true},
    {45, {"立夏", "Start of summer"}, false},
    {60, {"小満", "Grain full"}, true},
    {75, {"芒種", "Grain in ear"}, false},
    {90, {"夏至", "Summer solstice"}, true},
    {105, {"小暑", "Minor heat"}, false},
    {120, {"大暑", "Major heat"}, true},
    {135, {"立秋", "Start of autumn"}, false},
    {150, {"処暑", "End of heat"}, true},
    {165, {"白露", "White dew"}, false},
    {180, {"秋分", "Autumnal equinox"}, true},
    {195, {"寒露", "Cold dew"}, false},
    {210, {"霜降", "Frost descent"}, true},
    {225, {"立冬", "Start of winter"}, false},
    {240, {"小雪", "Minor snow"}, true},
    {255, {"大雪", "Major snow"}, false},
    {270, {"冬至", "Winter solstice"}, true},
}};

// Position of a longitude in the table: 0 for 285 (小寒) ... 23 for 270.
std::size_t order_of(int longitude) {
  return static_cast<std::size_t>(((longitude - 285) % 360 + 360) % 360 / 15);
}

// The mean tropical year over 24, days: the mean spacing of the terms.
constexpr double mean_term_days = 365.2422 / 24;

}  // namespace

std::span<const solar_term_info, 24> solar_term_table() {
  return terms;
}

const solar_term_info& solar_term_at(int longitude) {
  return terms[order_of(longitude)];
}

instant sun_reaches(double longitude, instant guess) {
  // The 77-term nutation: within 1 mas of IAU 2000A, 0.03 s of a term.
  const double jd = precise::find_angle_instant(
      [](double jd_tt) { return precise::sun_longitude(jd_tt, precise::nutation_model::iau2000b); },
      {longitude, time::moment{guess}.jd_tt(), 0.9856, 10});
  if (std::isnan(jd)) {
    throw std::runtime_error("no solar longitude " + dot_decimals(longitude, 6) + " near the date");
  }
  return time::moment::from_jd_tt(jd).utc();
}

instant solar_term_in_year(int year, int longitude) {
  // 小寒 falls on 5 to 7 January; the eccentric orbit moves a term up to
  // two days from its mean place.
  const sys_days jan5{std::chrono::year{year} / std::chrono::January / 5};
  const auto mean_offset = std::chrono::duration<double, std::chrono::days::period>(
      0.5 + static_cast<double>(order_of(longitude)) * mean_term_days);
  return sun_reaches(
      longitude, jst_midnight(jan5) + std::chrono::round<std::chrono::milliseconds>(mean_offset));
}

std::vector<solar_term> solar_terms_of_year(int year) {
  std::vector<solar_term> out;
  out.reserve(terms.size());
  for (const solar_term_info& t : terms) {
    out.push_back({t.longitude, solar_term_in_year(year, t.longitude)});
  }
  return out;
}

}  // namespace tovalin::calendar
