// Rise, set and twilight search.

#include <gtest/gtest.h>
#include <libnova/rise_set.h>
#include <libnova/solar.h>

#include <cmath>
#include <functional>

#include "ephemeris/datetime.h"
#include "ephemeris/moon.h"
#include "ephemeris/sun.h"
#include "sky/coordinates.h"
#include "sky/events.h"

namespace tovalin {
namespace {

constexpr double one_second = 1.0 / 86400;
// A whole number of days, so a fraction added to it is a time of that day: day + 0.4 is 09:36.
const TDateTime day = encode_date_time(2010, 3, 10);

// A body whose difference from its target follows a script: the target is
// its own altitude minus script(t), so the search sees D(t) = script(t), and
// exactly 0 wherever the script is 0.
class scripted_body : public astro {
 public:
  scripted_body(TDateTime t, std::function<double(double hours)> script)
      : astro(t), script_(std::move(script)) {}
  // The place is fixed, but altitude() still changes with the time; horizon_altitude() takes it
  // out again.
  ecliptic_pos ecliptic() const override { return {10, 40}; }
  // The site 35, 135 has to be the one search() passes, or the two altitudes no longer cancel and
  // the script is not what the search sees. The script gets the hours since midnight, whatever the
  // date.
  double horizon_altitude() const override {
    ++evaluations;
    return altitude(*this, 35, 135) - script_((get_datetime() - day_number(get_datetime())) * 24);
  }
  double twilight_altitude() const override { return horizon_altitude(); }
  double distance() const override { return 1; }
  double parallax() const override { return 0; }
  // Mutable because the target methods are const. It counts target evaluations,
  // twilight_altitude() included, and goes on counting from one search to the next unless a test
  // resets it.
  mutable int evaluations = 0;

 private:
  std::function<double(double)> script_;
};

// find_crossing moves the body through time by reference, so the time it had is compared exactly
// afterwards, whether or not a crossing was found.
TDateTime search(scripted_body& body, bool rising) {
  const TDateTime before = body.get_datetime();
  const TDateTime found = find_crossing(body, 35, 135, rising, &astro::horizon_altitude);
  EXPECT_EQ(body.get_datetime(), before) << "the body was not put back";
  return found;
}

double hours_of(TDateTime t) {
  return (t - day_number(t)) * 24;
}

TEST(FindCrossing, ExactHitsWinWhateverTheDirection) {
  // The difference is exactly 0 at midnight and positive after it. The falling search must return
  // midnight too, although nothing falls there, and the body's own time of 09:36 must not matter.
  scripted_body zero_at_midnight(day + 0.4, [](double h) { return h; });
  EXPECT_EQ(search(zero_at_midnight, true), day);
  EXPECT_EQ(search(zero_at_midnight, false), day);
  // Zero exactly at the 01:30 sample while falling: returned for a rising search too.
  scripted_body zero_at_sample(day + 0.4, [](double h) { return 1.5 - h; });
  // 5400000 ms is 0.0625 day, a fraction a double holds exactly, so the script gets exactly 1.5
  // hours and gives a true 0.
  EXPECT_EQ(search(zero_at_sample, true), day + 5400000.0 / 86400000.0);
}

TEST(FindCrossing, FindsTheEarliestCrossingWithinOneSecond) {
  // Rising at 05:10 and again at 17:40; falling at 11:20.
  const auto script = [](double h) {
    // The fall at 11.333 is a jump from about +6.2 to 0, and the jump at 14 goes from -2.7 to
    // -3.7, so it keeps its sign and is no crossing.
    return h < 11.333 ? h - 5.1667 : (h < 14 ? 11.333 - h : h - 17.6667);
  };
  scripted_body body(day + 0.9, script);
  const TDateTime rise = search(body, true);
  EXPECT_NEAR(hours_of(rise), 5.1667, 1.0 / 3600);
  // Drops the evaluations of the rising search, so that the count below is of the falling search
  // alone.
  body.evaluations = 0;
  const TDateTime set = search(body, false);
  EXPECT_NEAR(hours_of(set), 11.333, 1.0 / 3600);
  // Midnight, 23 samples up to 11:30, then 11 halvings of the half hour.
  EXPECT_EQ(body.evaluations, 1 + 23 + 11);
}

TEST(FindCrossing, ReportsNoCrossingForTheCasesTheScanCannotSee) {
  struct no_crossing {
    const char* what;
    std::function<double(double)> script;
    bool rising;
  };
  // The dip from 10:06 to 10:24 lies between the samples at 10:00 and 10:30, which both see +1. In
  // the last case the sign changes at about 23:59:59.6, after the last sample, where the script is
  // still positive.
  const no_crossing cases[] = {
      {"always above", [](double) { return 1.0; }, true},
      {"only the other way", [](double h) { return 12.1 - h; }, true},
      {"down and up between two samples",
       [](double h) { return (h > 10.1 && h < 10.4) ? -1.0 : 1.0; }, false},
      {"after 23:59:59", [](double h) { return 23.9999 - h; }, false},
  };
  for (const no_crossing& c : cases) {
    scripted_body body(day + 0.25, c.script);
    EXPECT_EQ(search(body, c.rising), 0.0) << c.what;
  }
}

TEST(FindCrossing, FirstHalfHourCrossingAndAnyTimeOfTheDayGiveTheSameResult) {
  const auto script = [](double h) { return h - 0.2; };
  scripted_body early(day + 0.001, script);
  const TDateTime first = search(early, true);
  EXPECT_GT(first, day);
  EXPECT_LT(first, day + 1.0 / 48);
  // The script crosses at 00:12. These start times lie before and after that, and the results must
  // be equal to the bit, so the scan may not depend on the time of day the body comes with.
  for (const double at : {0.0, 0.3, 0.99999}) {
    scripted_body later(day + at, script);
    EXPECT_EQ(search(later, true), first);
  }
}

TEST(EventSearch, SunAndMoonCrossTheirTargetsAtTheFoundTimes) {
  const double lat = 34.6937, lon = 135.5023;
  using entry = TDateTime (*)(astro&, double, double);
  struct event {
    entry search;
    target_altitude target;
    bool rising;
  };
  const event events[] = {{dawn_time, &astro::twilight_altitude, true},
                          {rise_time, &astro::horizon_altitude, true},
                          {set_time, &astro::horizon_altitude, false},
                          {dusk_time, &astro::twilight_altitude, false}};
  for (int d = 0; d < 60; ++d) {
    for (const event& e : events) {
      // Built anew for each event, because the checks below leave both bodies one second after the
      // crossing they found.
      sun s(day + d + 0.5);
      moon m(day + d + 0.5);
      for (astro* body : {static_cast<astro*>(&s), static_cast<astro*>(&m)}) {
        const TDateTime t = e.search(*body, lat, lon);
        if (t == 0) continue;  // a day without moonrise or moonset
        EXPECT_EQ(day_number(t), day_number(day + d));
        // The found time is good to one second, so the difference must have one sign a second
        // earlier and the other a second later: negative then positive when rising, the reverse
        // when falling.
        body->set_datetime(t - one_second);
        const double before = altitude(*body, lat, lon) - (body->*e.target)();
        body->set_datetime(t + one_second);
        const double after = altitude(*body, lat, lon) - (body->*e.target)();
        EXPECT_EQ(before < 0, e.rising) << d;
        EXPECT_EQ(after > 0, e.rising) << d;
      }
    }
  }
}

TEST(EventSearch, SunriseAndSunsetAgreeWithAFullTheoryWithinTwoMinutes) {
  // The initializer gives longitude first, the reverse of the latitude, longitude order of
  // rise_time and set_time.
  ln_lnlat_posn osaka{135.5023, 34.6937};  // libnova: longitude east positive
  for (int d = 0; d < 365; d += 3) {
    const TDateTime noon = encode_date_time(2010, 1, 1) + d + 0.5;
    ln_rst_time reference{};
    // Adding 2415018.5 turns a date-time into a Julian date, and 9/24 takes Japan time back to
    // universal time: noon of 2010-01-01 is 40179.5, which becomes 2455197.625.
    ln_get_solar_rst(noon + 2415018.5 - 9.0 / 24, &osaka, &reference);
    sun for_rise(noon), for_set(noon);
    // The remainder drops whole days and leaves -720 to 720 minutes, so only the time of day is
    // compared, even if the reference is the event of a neighbouring day.
    const auto minutes_off = [](TDateTime ours, double jd) {
      return std::remainder((ours + 2415018.5 - 9.0 / 24 - jd) * 1440, 1440.0);
    };
    EXPECT_NEAR(minutes_off(rise_time(for_rise, osaka.lat, osaka.lng), reference.rise), 0, 2) << d;
    EXPECT_NEAR(minutes_off(set_time(for_set, osaka.lat, osaka.lng), reference.set), 0, 2) << d;
  }
}

TEST(EventSearch, TwilightsAndTransitsCrossWhatTheirNamesSay) {
  const double lat = 51.4779, lon = -0.0015;
  struct event {
    crossing_target target;
    bool rising;
  };
  const event events[] = {{crossing_target::civil, true},
                          {crossing_target::nautical, false},
                          {crossing_target::astronomical, true},
                          {crossing_target::meridian, true}};
  // The day scanned is Japan's, though the site is near longitude 0. This find_crossing returns an
  // optional, so no event is an empty value here, not 0.
  const auto in_japan_day = [&](sun& s, const event& e) {
    return find_crossing(s, lat, lon, e.rising, e.target, day_scan::japan_day_of(s.get_datetime()));
  };
  for (int d = 0; d < 30; ++d) {
    for (const event& e : events) {
      // A new sun for each event, since the checks move it; its time only picks the day to scan.
      sun s(day + d + 0.25);
      const std::optional<TDateTime> found = in_japan_day(s, e);
      ASSERT_TRUE(found) << d;
      const TDateTime t = *found;
      s.set_datetime(t - one_second);
      const double before = crossing_difference(e.target, s, lat, lon);
      s.set_datetime(t + one_second);
      EXPECT_EQ(before < 0, e.rising) << d;
      EXPECT_EQ(crossing_difference(e.target, s, lat, lon) > 0, e.rising) << d;
    }
    // At civil dawn the sun's centre stands 6 degrees below the horizon as
    // seen from the site: the geocentric altitude less the parallax.
    sun s(day + d);
    s.set_datetime(in_japan_day(s, events[0]).value());
    // In one second the sky turns 360 / 86400 = 0.00417 degrees, so a crossing found to the second
    // stays within this tolerance.
    EXPECT_NEAR(altitude(s, lat, lon) - s.parallax(), -6, 0.0042) << d;
  }
}

TEST(DayScan, SamplesEveryHalfHourTheLastOneSecondBeforeTheEnd) {
  struct scan_case {
    double hours;
    int samples;
  };
  // 24 hours give 48 samples from 0:00 to 23:30 and one more a second before the end, 49 in all;
  // 23.5 hours give 47 + 1. A length of a second or less leaves no room for a sample.
  const scan_case cases[] = {{24, 49}, {23, 47}, {25, 51}, {23.5, 48}, {0, 0}, {1.0 / 3600, 0}};
  for (const scan_case c : cases) {
    const auto length = static_cast<std::int64_t>(c.hours * 3600000);
    const day_scan scan(day + 0.375, length);
    ASSERT_EQ(scan.size(), c.samples) << c.hours;
    // An empty scan has no first or last sample to index.
    if (c.samples == 0) continue;
    EXPECT_EQ(scan[0], day + 0.375);
    EXPECT_EQ(scan[1], day + 0.375 + 1800000.0 / ms_per_day);
    EXPECT_EQ(scan[c.samples - 1], day + 0.375 + static_cast<double>(length - 1000) / ms_per_day);
    EXPECT_LT(scan[c.samples - 2], scan[c.samples - 1]);
  }
  // The window's day: Japan-time midnight, 00:30, ..., 23:30, 23:59:59.
  const day_scan japan = day_scan::japan_day_of(day + 0.7);
  EXPECT_EQ(japan[0], day);
  EXPECT_EQ(japan[47], day + encode_time(23, 30, 0, 0));
  EXPECT_EQ(japan[48], day + encode_time(23, 59, 59, 0));
}

TEST(EventSearch, PolarDayAndNightHaveNoSunriseOrSunset) {
  // At latitude 80 the sun stays down all day on the first date and up all day on the second. Both
  // searches must return 0 and still put the body's time back.
  for (const TDateTime t :
       {encode_date_time(2010, 12, 21, 12), encode_date_time(2010, 6, 21, 12)}) {
    sun s(t);
    EXPECT_EQ(rise_time(s, 80, 15), 0.0);
    EXPECT_EQ(set_time(s, 80, 15), 0.0);
    EXPECT_EQ(s.get_datetime(), t);
  }
}

TEST(EventSearch, SomeDaysOfAMonthHaveNoMoonrise) {
  int days_without = 0;
  for (int d = 0; d < 31; ++d) {
    moon m(day + d + 0.5);
    if (rise_time(m, 34.6937, 135.5023) == 0) ++days_without;
  }
  // The moon rises about 50 minutes later each day: one day a month is skipped.
  EXPECT_GE(days_without, 1);
  // Two are allowed because 31 days are longer than the moon's cycle of about 29.5 days, so a
  // skipped day near the start can be followed by another near the end.
  EXPECT_LE(days_without, 2);
}

}  // namespace
}  // namespace tovalin
