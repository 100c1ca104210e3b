// Every solar term and principal phase of 1900-2100, Tokyo's sunrise and
// sunset of the koyomi's days, and the Delta T model, as CSV lines for
// scripts/accuracy_calendar.sh; not a test.
//
//   term,LONGITUDE,JD_TT,DELTA_T_S   phase,QUARTER,JD_TT,DELTA_T_S
//   sun,YYYY-MM-DD,SUNRISE_UNIX_MS,SUNSET_UNIX_MS   delta_t,YEAR,SECONDS

#include <cstdio>

#include "calendar/koyomi.h"
#include "precise/delta_t.h"
#include "precise/time_scales.h"

namespace {

using namespace tovalin;

void print_instant(const char* kind, int angle, calendar::instant at) {
  // Delta T is looked up by universal time, while the row carries terrestrial time; taking the
  // printed seconds off the printed date leads back to UT.
  const double jd_tt = time::moment{at}.jd_tt();
  std::printf("%s,%d,%.9f,%.3f\n", kind, angle, jd_tt,
              precise::delta_t_seconds(time::to_jd_ut(at)));
}

long long ms_or_zero(const std::optional<calendar::instant>& t) {
  // Zero marks a day without the event. It can't be mistaken for a real one, as the epoch itself
  // is 09:00 in Japan.
  return t ? static_cast<long long>(t->time_since_epoch().count()) : 0;
}

}  // namespace

int main() {
  for (int year = 1900; year <= 2100; ++year) {
    std::printf("delta_t,%d,%.4f\n", year, precise::delta_t_at_year(year));
    for (const calendar::solar_term& t : calendar::solar_terms_of_year(year)) {
      print_instant("term", t.longitude, t.at);
    }
  }
  // The bounds are Japanese midnights, so the span opens at 15:00 UTC on 31 December 1899 and runs
  // through the whole of 2100 in Japan's dates.
  const calendar::instant from =
      calendar::jst_midnight(calendar::sys_days{std::chrono::year{1900} / 1 / 1});
  const calendar::instant to =
      calendar::jst_midnight(calendar::sys_days{std::chrono::year{2101} / 1 / 1});
  for (const calendar::lunar_phase& p : calendar::principal_phases(from, to)) {
    print_instant("phase", p.quarter, p.at);
  }
  // These rows cover the koyomi's own range of years, not the 1900 to 2100 of the loops above.
  for (int year = calendar::koyomi_first_year; year <= calendar::koyomi_last_year; ++year) {
    for (const calendar::tokyo_sun_day& d : calendar::make_koyomi(year).tokyo_sun) {
      const calendar::year_month_day ymd{d.date};
      // The chrono types convert only explicitly, and printf can't take them as they are, hence
      // the casts.
      std::printf("sun,%04d-%02u-%02u,%lld,%lld\n", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  ms_or_zero(d.sunrise), ms_or_zero(d.sunset));
    }
  }
}
