#include "calendar/lunar_phases.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "precise/angle_search.h"
#include "precise/positions.h"
#include "text/number_text.h"

namespace tovalin::calendar {

namespace {

constexpr std::array<name_pair, 4> names = {{
    {"朔", "New moon"},
    {"上弦", "First quarter"},
    {"望", "Full moon"},
    {"下弦", "Last quarter"},
}};

// The mean new moon of lunation k (Meeus, Astronomical Algorithms, 49.1):
// a TT Julian date within about 14 hours of the true one.
constexpr double mean_new_moon_k0 = 2451550.09766;
constexpr double synodic_month = 29.530588861;  // days

// How far from its guess moon_reaches looks for a phase, days.
constexpr double moon_reaches_days = 3;

// The phases of lunations [k_first, ...) up to `to`, those in [from, to).
std::vector<lunar_phase> phases_between(instant from, instant to, bool new_moons_only) {
  std::vector<lunar_phase> out;
  const double jd_from = time::moment{from}.jd_tt();
  const double k_first = std::floor((jd_from - mean_new_moon_k0) / synodic_month) - 1;
  const double jd_end = time::moment{to}.jd_tt() + 2;
  for (double k = k_first;; ++k) {
    for (int quarter = 0; quarter < 4; quarter += new_moons_only ? 4 : 1) {
      const double mean_jd = mean_new_moon_k0 + (k + quarter / 4.0) * synodic_month;
      if (mean_jd > jd_end) return out;
      // moon_reaches finds the phase within its 3 days of the guess: one
      // whose guess lies more than that before `from` is not searched.
      if (mean_jd + moon_reaches_days + 0.01 < jd_from) continue;
      const instant at = moon_reaches(90.0 * quarter, time::moment::from_jd_tt(mean_jd).utc());
      if (at >= from && at < to) out.push_back({quarter, at});
    }
  }
}

}  // namespace

const name_pair& phase_name(int quarter) {
  return names[static_cast<std::size_t>(quarter & 3)];
}

instant moon_reaches(double elongation, instant guess) {
  // The 77-term nutation moves the sun and the moon alike: the elongation
  // does not feel the difference from IAU 2000A.
  const double jd = precise::find_angle_instant(
      [](double jd_tt) {
        return precise::moon_elongation(jd_tt, precise::nutation_model::iau2000b);
      },
      {elongation, time::moment{guess}.jd_tt(), 12.19, moon_reaches_days});
  if (std::isnan(jd)) {
    throw std::runtime_error("no elongation " + dot_decimals(elongation, 6) + " near the date");
  }
  return time::moment::from_jd_tt(jd).utc();
}

std::vector<lunar_phase> principal_phases(instant from, instant to) {
  return phases_between(from, to, false);
}

std::vector<instant> new_moons(instant from, instant to) {
  std::vector<instant> out;
  for (const lunar_phase& p : phases_between(from, to, true)) out.push_back(p.at);
  return out;
}

}  // namespace tovalin::calendar
