// The almanac's days: local times in other zones, day length, phases, and
// the window's new moons left alone.

#include "almanac/almanac.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris/angles.h"
#include "ephemeris/sun.h"
#include "precise/positions.h"
#include "sky/coordinates.h"
#include "sky/lunation.h"
#include "text/label_format.h"
#include "time/instant.h"

namespace tovalin::almanac {
namespace {

const site greenwich{"Greenwich", 51.4779, -0.0015};
const site tromso{"Tromsø", 69.6492, 18.9553};
const site longyearbyen{"Longyearbyen", 78.2232, 15.6267};
const site tokyo{"Tokyo", 35.6895, 139.6917};

std::string local_time(const std::optional<found_event>& e) {
  return e ? format_clock_time(e->at.local) : "none";
}

TEST(Almanac, LondonEventsAreInLondonTimeOnEveryKindOfDay) {
  calculator calc(greenwich, time_zone("Europe/London"), day_request::everything());
  // PyEphem 4.1.4 for the same definitions (pressure 0, upper limb at
  // -0:35:08, transit of the centre), to the second, local time.
  struct expected {
    civil_date date;
    TDateTime sunrise, sunset, transit;
    double transit_altitude;
  };
  const expected cases[] = {
      {{2026, 6, 21},
       encode_date_time(2026, 6, 21, 4, 42, 38),
       encode_date_time(2026, 6, 21, 21, 21, 0),
       encode_date_time(2026, 6, 21, 13, 1, 49),
       61.959},
      {{2026, 12, 21},
       encode_date_time(2026, 12, 21, 8, 2, 54),
       encode_date_time(2026, 12, 21, 15, 53, 14),
       encode_date_time(2026, 12, 21, 11, 58, 4),
       15.083},
  };
  constexpr double five_seconds = 5.0 / 86400;
  for (const expected& e : cases) {
    const day_record r = calc.day(e.date);
    EXPECT_NEAR(r[day_event::sunrise]->at.local, e.sunrise, five_seconds);
    EXPECT_NEAR(r[day_event::sunset]->at.local, e.sunset, five_seconds);
    EXPECT_NEAR(r[day_event::solar_transit]->at.local, e.transit, five_seconds);
    EXPECT_NEAR(r[day_event::solar_transit]->altitude, e.transit_altitude, 0.01);
    EXPECT_NEAR(r[day_event::solar_transit]->azimuth, 180, 0.01);
  }
  EXPECT_EQ(calc.day({2026, 6, 21})[day_event::sunrise]->at.utc_offset_s, 3600);
  // The days of the clock changes are searched over 23 and 25 hours, and
  // their events keep the offset in force.
  const day_record spring = calc.day({2026, 3, 29});
  const day_record autumn = calc.day({2026, 10, 25});
  EXPECT_EQ(spring.day.length_ms, 23 * 3600000);
  EXPECT_EQ(autumn.day.length_ms, 25 * 3600000);
  EXPECT_EQ(spring[day_event::sunrise]->at.utc_offset_s, 3600);
  EXPECT_EQ(autumn[day_event::sunrise]->at.utc_offset_s, 0);
  EXPECT_EQ(local_time(spring[day_event::sunrise]).substr(0, 2), "06");  // 05:4x GMT
  EXPECT_EQ(local_time(autumn[day_event::sunrise]).substr(0, 2), "06");  // 07:4x BST
}

// The sun's centre above its sunrise altitude, counted minute by minute at
// each minute's middle: within a minute of the true total for each crossing.
double minutes_above(const site& s, const local_day& day) {
  double seconds = 0;
  for (std::int64_t m = 0; m * 60000 < day.length_ms; ++m) {
    const sun body(day.start.clock + (static_cast<double>(m) + 0.5) / 1440);
    const double above = altitude(body, s.latitude, s.longitude) - body.horizon_altitude();
    if (above > 0) seconds += 60;
  }
  return seconds;
}

TEST(Almanac, DayLengthIsTheTimeAboveTheSunriseAltitudeCountedEveryMinute) {
  const std::pair<site, const char*> places[] = {{tokyo, "Asia/Tokyo"},
                                                 {greenwich, "Europe/London"},
                                                 {tromso, "Europe/Oslo"},
                                                 {longyearbyen, "Europe/Oslo"}};
  for (const auto& [s, zone] : places) {
    calculator calc(s, time_zone(zone), day_request::everything());
    for (int k = 0; k < 365; k += 9) {
      const day_record r = calc.day(add_days({2026, 1, 1}, k));
      ASSERT_TRUE(r.day_length_s);
      EXPECT_NEAR(*r.day_length_s, minutes_above(s, r.day), 120) << s.name << " " << k;
    }
  }
}

TEST(Almanac, PolarDayLastsTheWholeDayAndPolarNightNothing) {
  calculator calc(longyearbyen, time_zone("Europe/Oslo"), day_request::everything());
  const day_record june = calc.day({2026, 6, 21});
  const day_record december = calc.day({2026, 12, 21});
  EXPECT_EQ(june.day_length_s, 86400.0);
  EXPECT_EQ(december.day_length_s, 0.0);
  for (const day_record* r : {&june, &december}) {
    EXPECT_FALSE((*r)[day_event::sunrise]);
    EXPECT_FALSE((*r)[day_event::sunset]);
    EXPECT_TRUE((*r)[day_event::solar_transit]);  // the sun still culminates
  }
}

// Samoa went from 2011-12-29 to 2011-12-31: the skipped date has no day, so
// no row that would read as polar night at 14 degrees south.
TEST(Almanac, ADateTheZoneSkippedHasNoDay) {
  calculator calc({"Apia", -13.83, -171.76}, time_zone("Pacific/Apia"), day_request::everything());
  const std::vector<day_record> days = calc.days({{2011, 12, 29}, 3});
  ASSERT_EQ(days.size(), 2u);
  EXPECT_EQ(days[0].day.date, (civil_date{2011, 12, 29}));
  EXPECT_EQ(days[1].day.date, (civil_date{2011, 12, 31}));
  for (const day_record& r : days) {
    EXPECT_TRUE(r[day_event::sunrise]);
    EXPECT_GT(r.day_length_s.value_or(0), 12 * 3600.0);
  }
}

TEST(Almanac, ADayOnWhichTheSunSetsAndRisesAgainCountsBothSpans) {
  // Around the start of Tromsø's midnight sun the sun dips below the horizon
  // for a while after local midnight: a set, then a rise, in one day.
  calculator calc(tromso, time_zone("Europe/Oslo"), day_request::everything());
  int seen = 0;
  for (const civil_date d : dates_of(month_span(2026, 5))) {
    const day_record r = calc.day(d);
    const auto& rise = r[day_event::sunrise];
    const auto& set = r[day_event::sunset];
    if (!rise || !set || !(set->at.clock < rise->at.clock)) continue;
    ++seen;
    const double below = (rise->at.clock - set->at.clock) * 86400;
    EXPECT_NEAR(*r.day_length_s, r.day.length_ms / 1000.0 - below, 1e-3) << iso_date(d);
  }
  EXPECT_GT(seen, 0);
}

TEST(Almanac, PhasesOfTwoYearsFollowInOrderAtTheirElongations) {
  calculator calc(tokyo, time_zone("Asia/Tokyo"), day_request::everything());
  std::vector<phase_event> phases;
  for (const day_record& r : calc.days({{2026, 1, 1}, 730})) {
    if (!r.phase) continue;
    phases.push_back(*r.phase);
    EXPECT_EQ(local_date(r.phase->at), r.day.date);
    // The precise elongation grows 0.00015 degrees a second.
    const double jd_tt = time::moment::from_japan_time(r.phase->at.clock).jd_tt();
    EXPECT_LT(
        std::abs(normalize180(precise::moon_elongation(jd_tt) - phase_elongation(r.phase->phase))),
        0.0002);
  }
  ASSERT_GE(phases.size(), 98u);
  ASSERT_LE(phases.size(), 100u);
  for (std::size_t i = 1; i < phases.size(); ++i) {
    EXPECT_EQ(static_cast<int>(phases[i].phase), (static_cast<int>(phases[i - 1].phase) + 1) % 4);
    const double gap = phases[i].at.clock - phases[i - 1].at.clock;
    EXPECT_GT(gap, 6.0);
    EXPECT_LT(gap, 8.5);
  }
  // The new moon of 2026-02-17 12:01 UTC (an annular eclipse) is 21:01 JST.
  for (const phase_event& p : phases) {
    if (p.phase == principal_phase::new_moon && local_date(p.at) == civil_date{2026, 2, 17}) {
      EXPECT_NEAR(p.at.clock, encode_date_time(2026, 2, 17, 21, 1), 3.0 / 1440);
    }
  }
}

TEST(Almanac, NewMoonsLieWithinTwoAndAHalfMinutesOfTheWindowsSearch) {
  // The window's model lies within 117 s of PyEphem, the precise phases
  // within 20 s; the window's own new moons are never touched.
  calculator calc(tokyo, time_zone("Asia/Tokyo"), day_request::everything());
  new_moon_cache window_like;
  int seen = 0;
  for (const day_record& r : calc.days(year_span(2026))) {
    if (!r.phase || r.phase->phase != principal_phase::new_moon) continue;
    search_new_moons(window_like, r.day.start.clock - 0.5);
    EXPECT_NEAR(r.phase->at.clock, window_like.cached_next_new_moon, 150.0 / 86400);
    ++seen;
  }
  EXPECT_EQ(seen, 12);
}

TEST(Almanac, EveryNewMoonDayBeginsALunisolarMonthAndNoOtherDayDoes) {
  // Over 2033-2034, whose leap 11th month is the hard case of the rule.
  day_request asked;
  asked.phase = true;
  asked.calendar = true;
  calculator calc(tokyo, time_zone("Asia/Tokyo"), asked);
  for (const day_record& r : calc.days({{2033, 1, 1}, 730})) {
    ASSERT_TRUE(r.calendar);
    const bool new_moon = r.phase && r.phase->phase == principal_phase::new_moon;
    EXPECT_EQ(new_moon, r.calendar->jst.lunisolar.day == 1) << iso_date(r.day.date);
  }
}

TEST(Almanac, TheCalendarOfALocalDayIsThatOfTheJstDateBearingItsNumbers) {
  day_request asked;
  asked.calendar = true;
  calculator calc(greenwich, time_zone("America/Los_Angeles"), asked);
  // 旧正月 2026 is 2026-02-17 in Japan; 立春 2026-02-04 05:02 JST is
  // 2026-02-03 12:02 PST, yet stands on the row of 2026-02-04.
  const day_record new_year = calc.day({2026, 2, 17});
  ASSERT_TRUE(new_year.calendar);
  EXPECT_EQ(new_year.calendar->jst.lunisolar, (calendar::lunisolar_date{2026, 1, false, 1}));
  const day_record spring = calc.day({2026, 2, 4});
  ASSERT_TRUE(spring.calendar && spring.calendar->jst.term && spring.calendar->term_at);
  EXPECT_EQ(spring.calendar->jst.term->longitude, 315);
  EXPECT_EQ(local_date(*spring.calendar->term_at), (civil_date{2026, 2, 3}));
  EXPECT_EQ(spring.calendar->term_at->utc_offset_s, -8 * 3600);
  EXPECT_NEAR(spring.calendar->term_at->local, encode_date_time(2026, 2, 3, 12, 2), 1.0 / 1440);
}

TEST(Almanac, OnlyWhatIsAskedForIsComputed) {
  day_request r;
  r.events[static_cast<std::size_t>(day_event::moonrise)] = true;
  calculator calc(tokyo, time_zone("Asia/Tokyo"), r);
  const day_record d = calc.day({2026, 12, 15});
  EXPECT_TRUE(d[day_event::moonrise]);
  EXPECT_FALSE(d[day_event::sunrise]);
  EXPECT_FALSE(d.day_length_s);
  EXPECT_FALSE(d.moon);
  EXPECT_FALSE(d.phase);
  EXPECT_FALSE(d.calendar);
}

TEST(Almanac, DaysOutsideTheModelsDatesAreRecognisedInEveryZone) {
  const time_zone tokyo_zone("Asia/Tokyo");
  const time_zone london("Europe/London");
  const time_zone sydney("Australia/Sydney");  // UTC+10 since 1895
  EXPECT_TRUE(in_model_range(tokyo_zone.day({2100, 2, 28})));
  EXPECT_TRUE(in_model_range(tokyo_zone.day({1900, 3, 1})));
  EXPECT_FALSE(in_model_range(tokyo_zone.day({2100, 3, 1})));
  // London's 2100-02-28 ends at 09:00 on 2100-03-01 in Japan.
  EXPECT_FALSE(in_model_range(london.day({2100, 2, 28})));
  EXPECT_TRUE(in_model_range(london.day({2100, 2, 27})));
  // Sydney's 1900-03-01 begins at 23:00 on 1900-02-28 in Japan.
  EXPECT_FALSE(in_model_range(sydney.day({1900, 3, 1})));
  EXPECT_TRUE(in_model_range(sydney.day({1900, 3, 2})));
}

}  // namespace
}  // namespace tovalin::almanac
