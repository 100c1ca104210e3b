// The year chart's data: the sun above each level against its altitude
// computed afresh, polar days and nights, the regions' areas, the axes.

#include "documents/year_chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "documents/html.h"
#include "sky/day_events.h"

namespace tovalin::documents {
namespace {

struct chart_site {
  almanac::site where;
  const char* zone;
};

const chart_site chart_tokyo{{"Tokyo", 35.6895, 139.6917}, "Asia/Tokyo"};
const chart_site chart_tromso{{"Tromsø", 69.6492, 18.9553}, "Europe/Oslo"};
const chart_site longyearbyen{{"Longyearbyen", 78.2232, 15.6267}, "Arctic/Longyearbyen"};
const chart_site mcmurdo{{"McMurdo", -77.85, 166.67}, "Antarctica/McMurdo"};

document year_of(const chart_site& s, int year) {
  return make_document(s.where, almanac::time_zone(s.zone), almanac::year_span(year), {},
                       language::ja, {.year_chart = true});
}

constexpr crossing_target level_targets[] = {crossing_target::astronomical,
                                             crossing_target::nautical, crossing_target::civil,
                                             crossing_target::horizon};

bool inside(const std::vector<hour_span>& spans, double h) {
  for (const hour_span& s : spans) {
    if (h >= s.from && h <= s.to) return true;
  }
  return false;
}

bool near_crossing(const level_day& l, double h) {
  constexpr double two_minutes = 2.0 / 60;
  return (l.rise && std::abs(*l.rise - h) < two_minutes) ||
         (l.set && std::abs(*l.set - h) < two_minutes);
}

// Samples every six minutes of every 24-hour day where the chart's spans
// and the sun's own altitude disagree on its side of a level, away from the
// crossings found. Only a crossing the day repeats (one of each kind is
// kept) may leave a few.
int disagreements(const chart_site& s, const document& doc, const year_chart& chart) {
  int count = 0;
  for (std::size_t i = 0; i < chart.days.size(); ++i) {
    const almanac::local_day& day = doc.days[i].day;
    if (day.length_ms != 86400000) continue;  // wall clock = start + hours only on these
    std::unique_ptr<astro> sun = make_body(body_kind::sun, day.start.clock);
    for (std::size_t l = 0; l < sun_level_count; ++l) {
      const level_day& level = chart.days[i].levels[l];
      for (double h = 0.05; h < 24; h += 0.1) {
        if (near_crossing(level, h)) continue;
        sun->set_datetime(day.start.clock + h / 24);
        const bool above =
            crossing_difference(level_targets[l], *sun, s.where.latitude, s.where.longitude) > 0;
        if (above != inside(level.above, h)) ++count;
      }
    }
  }
  return count;
}

TEST(YearChart, SpansAgreeWithTheSunsAltitudeAtEverySiteAndLevel) {
  for (const chart_site& s : {chart_tokyo, chart_tromso, longyearbyen, mcmurdo}) {
    const document doc = year_of(s, 2026);
    const year_chart chart = *doc.chart;
    ASSERT_EQ(chart.days.size(), 365u);
    // Of 350400 samples a year, a wrong side for one polar day costs 960
    // and a swapped span hundreds; the repeated crossings leave under ten.
    EXPECT_LE(disagreements(s, doc, chart), 40) << s.where.name;
  }
}

TEST(YearChart, PolarDaysAndNightsAtHighLatitudes) {
  const year_chart tromso_chart = *year_of(chart_tromso, 2026).chart;
  const chart_day& midsummer = tromso_chart.days[171];  // 2026-06-21
  ASSERT_EQ(midsummer.date, (civil_date{2026, 6, 21}));
  EXPECT_TRUE(midsummer.polar_day());
  for (const level_day& l : midsummer.levels) {
    ASSERT_EQ(l.above.size(), 1u);
    EXPECT_EQ(l.above[0].from, 0);
    EXPECT_EQ(l.above[0].to, 24);
  }
  const chart_day& midwinter = tromso_chart.days[354];  // 2026-12-21
  EXPECT_TRUE(midwinter.polar_night());
  // Civil twilight around noon, none of the day.
  ASSERT_EQ(midwinter[sun_level::civil].above.size(), 1u);
  EXPECT_LT(midwinter[sun_level::civil].above[0].from, 12);
  EXPECT_GT(midwinter[sun_level::civil].above[0].to, 12);
  EXPECT_TRUE(midwinter[sun_level::day].above.empty());

  // At 78.2 degrees north the midwinter sun culminates near -11.7 degrees:
  // above the nautical level, below the civil one.
  const year_chart longyearbyen_chart = *year_of(longyearbyen, 2026).chart;
  const chart_day& far_north = longyearbyen_chart.days[354];
  EXPECT_TRUE(far_north.polar_night());
  EXPECT_TRUE(far_north[sun_level::civil].above.empty());
  EXPECT_EQ(far_north[sun_level::nautical].above.size(), 1u);
  EXPECT_TRUE(far_north[sun_level::nautical].rise.has_value());

  // The southern summer: McMurdo's sun never sets in December.
  EXPECT_TRUE(year_of(mcmurdo, 2026).chart->days[354].polar_day());
}

double polygon_area(const std::vector<chart_point>& p) {
  double twice = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const chart_point& a = p[i];
    const chart_point& b = p[(i + 1) % p.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::abs(twice) / 2;
}

TEST(YearChart, RegionsCoverEachLevelsHoursDayByDay) {
  // Through the middle of each day and flat over the run's ends, a region's
  // area (days x hours) is the sum of its days' spans exactly.
  for (const chart_site& s : {chart_tokyo, chart_tromso, mcmurdo}) {
    const year_chart chart = *year_of(s, 2026).chart;
    std::array<double, sun_level_count> span_hours{}, region_area{};
    for (const chart_day& d : chart.days) {
      for (std::size_t l = 0; l < sun_level_count; ++l) {
        for (const hour_span& h : d.levels[l].above) span_hours[l] += h.to - h.from;
      }
    }
    for (const chart_region& r : chart_regions(chart)) {
      region_area[static_cast<std::size_t>(r.level)] += polygon_area(r.outline);
    }
    for (std::size_t l = 0; l < sun_level_count; ++l) {
      EXPECT_NEAR(region_area[l], span_hours[l], 1e-6 * span_hours[l] + 1e-9)
          << s.where.name << " level " << l;
    }
  }
}

TEST(YearChart, AxesAndPhasesFollowTheCalendar) {
  const document doc = year_of(chart_tokyo, 2024);  // a leap year
  const year_chart chart = *doc.chart;
  ASSERT_EQ(chart.months.size(), 12u);
  const double starts[] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335};
  for (std::size_t m = 0; m < 12; ++m) {
    EXPECT_EQ(chart.months[m].start, starts[m]);
    EXPECT_EQ(chart.months[m].label, std::to_string(m + 1) + "月");
  }
  EXPECT_EQ(chart.months.back().end, 366);
  ASSERT_EQ(chart.hour_ticks.size(), 25u);
  EXPECT_EQ(chart.hour_ticks[6].label, "6");
  EXPECT_EQ(chart.hour_ticks[7].label, "");
  // Every principal phase of the year, each within its own day.
  ASSERT_GE(chart.phases.size(), 48u);
  ASSERT_LE(chart.phases.size(), 51u);
  for (const chart_phase& p : chart.phases) {
    const almanac::day_record& r = doc.days[static_cast<std::size_t>(p.x)];
    ASSERT_TRUE(r.phase);
    EXPECT_EQ(r.phase->phase, p.phase);
  }
}

}  // namespace
}  // namespace tovalin::documents
