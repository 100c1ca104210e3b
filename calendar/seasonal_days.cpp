/*
 * Works out a year's seasonal days from its 24 solar terms in three ways: counting days from the
 * JST date of 立春 or an equinox, searching for the instant the sun reaches a longitude, and picking
 * days by their stem or branch near a term. The add_ helpers append to one shared vector, which
 * stays grouped by rule until the final sort puts it in date order. Names and keys come from a
 * table indexed by the enum's value.
 */
#include "calendar/seasonal_days.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <stdexcept>

#include "calendar/stem_branch.h"

namespace tovalin::calendar {

namespace {

using std::chrono::days;

struct seasonal_row {
  seasonal_kind kind;
  const char* key;
  name_pair name;
};

// Row order must match the enumerators of seasonal_kind, because row_of uses the enum value as the
// index. A row left out would still compile and leave null pointers in the last entry.
constexpr std::array<seasonal_row, 12> rows = {{
    {seasonal_kind::setsubun, "setsubun", {"節分", "Setsubun"}},
    {seasonal_kind::higan_start, "higan_start", {"彼岸入り", "Higan begins"}},
    {seasonal_kind::higan_middle, "higan_middle", {"彼岸の中日", "Middle day of Higan"}},
    {seasonal_kind::higan_end, "higan_end", {"彼岸明け", "Higan ends"}},
    {seasonal_kind::shanichi, "shanichi", {"社日", "Shanichi"}},
    {seasonal_kind::hachijuhachiya, "hachijuhachiya", {"八十八夜", "Hachijū-hachiya (88th night)"}},
    {seasonal_kind::nyubai, "nyubai", {"入梅", "Nyūbai (rainy season)"}},
    {seasonal_kind::hangesho, "hangesho", {"半夏生", "Hangeshō"}},
    {seasonal_kind::doyo_start, "doyo_start", {"土用入り", "Doyō begins"}},
    {seasonal_kind::doyo_ox_day, "doyo_ox_day", {"土用の丑の日", "Day of the Ox in Doyō"}},
    {seasonal_kind::nihyakutoka, "nihyakutoka", {"二百十日", "Nihyaku-tōka (210th day)"}},
    {seasonal_kind::nihyakuhatsuka,
     "nihyakuhatsuka",
     {"二百二十日", "Nihyaku-hatsuka (220th day)"}},
}};

const seasonal_row& row_of(seasonal_kind kind) {
  return rows[static_cast<std::size_t>(kind)];
}

// The match is exact, so longitude must be one of the multiples of 15 in the span; an incomplete
// span ends in the exception, not in a wrong term.
const solar_term& term_at(std::span<const solar_term> terms, int longitude) {
  for (const solar_term& t : terms) {
    if (t.longitude == longitude) return t;
  }
  throw std::invalid_argument("the year's solar terms lack a longitude");
}

constexpr int stem_tsuchinoe = 4;  // 戊
constexpr int branch_ushi = 1;     // 丑

// The 戊 day nearest the equinox day; the national almanac's tie rule.
sys_days shanichi(const solar_term& equinox) {
  const sys_days day = jst_date(equinox.at);
  const int stem = stem_of(day_stem_branch(day));
  // In C++ % keeps the sign, hence the added 10: a 癸 day (stem 9) gives -5, then 5; a 庚 day (6)
  // gives -2, then 8, so the 戊 day 2 days back is nearer.
  const int after = ((stem_tsuchinoe - stem) % 10 + 10) % 10;  // days to the next 戊, [0, 9]
  if (after < 5) return day + days{after};
  if (after > 5) return day - days{10 - after};
  // Reached only when after is 5, with a 戊 day equally far on both sides. An equinox at 11:59 JST
  // takes the earlier day, one at exactly 12:00 the later.
  const auto since_midnight = equinox.at - jst_midnight(day);
  return since_midnight < std::chrono::hours{12} ? day - days{5} : day + days{5};
}

void add_doyo(std::vector<seasonal_day>& out, std::span<const solar_term> terms,
              int start_longitude, int end_longitude) {
  // 土用入り lies 18 days or so before the next 立 term.
  const instant next = term_at(terms, end_longitude).at;
  // The sun moves about one degree a day and the two longitudes lie 18 degrees apart, so this
  // guess falls well inside the 10 days that sun_reaches searches.
  const instant at = sun_reaches(start_longitude, next - days{18});
  const sys_days first = jst_date(at);
  out.push_back({seasonal_kind::doyo_start, first, at, start_longitude});
  // The day of the 立 term itself is excluded. Branches repeat every 12 days, so a span of about 18
  // days holds one or two 丑 days.
  for (sys_days d = first; d < jst_date(next); d += days{1}) {
    if (branch_of(day_stem_branch(d)) == branch_ushi) {
      out.push_back({seasonal_kind::doyo_ox_day, d, std::nullopt, std::nullopt});
    }
  }
}

// The term passed as near must lie within 10 days of the wanted instant; the callers use one 5
// degrees away, about 5 days.
void add_by_longitude(std::vector<seasonal_day>& out, seasonal_kind kind, int longitude,
                      const solar_term& near) {
  const instant at = sun_reaches(longitude, near.at);
  out.push_back({kind, jst_date(at), at, longitude});
}

void add_higan(std::vector<seasonal_day>& out, const solar_term& equinox) {
  const sys_days day = jst_date(equinox.at);
  out.push_back({seasonal_kind::higan_start, day - days{3}, std::nullopt, std::nullopt});
  out.push_back({seasonal_kind::higan_middle, day, std::nullopt, std::nullopt});
  out.push_back({seasonal_kind::higan_end, day + days{3}, std::nullopt, std::nullopt});
  out.push_back({seasonal_kind::shanichi, shanichi(equinox), std::nullopt, std::nullopt});
}

}  // namespace

const name_pair& seasonal_name(seasonal_kind kind) {
  return row_of(kind).name;
}

const char* seasonal_key(seasonal_kind kind) {
  return row_of(kind).key;
}

std::vector<seasonal_day> seasonal_days_of_year(std::span<const solar_term> terms) {
  std::vector<seasonal_day> out;
  const sys_days spring = jst_date(term_at(terms, 315).at);  // 立春
  out.push_back({seasonal_kind::setsubun, spring - days{1}, std::nullopt, std::nullopt});
  add_higan(out, term_at(terms, 0));
  // 立春 counts as day 1, hence 87 and not 88: from 4 February this gives 2 May, or 1 May in a leap
  // year.
  out.push_back({seasonal_kind::hachijuhachiya, spring + days{87}, std::nullopt, std::nullopt});
  add_by_longitude(out, seasonal_kind::nyubai, 80, term_at(terms, 75));
  add_by_longitude(out, seasonal_kind::hangesho, 100, term_at(terms, 105));
  out.push_back({seasonal_kind::nihyakutoka, spring + days{209}, std::nullopt, std::nullopt});
  out.push_back({seasonal_kind::nihyakuhatsuka, spring + days{219}, std::nullopt, std::nullopt});
  add_higan(out, term_at(terms, 180));
  // The second longitude is the 立 term that ends the period. Starting with 297, which the sun
  // reaches in January, keeps all four periods within the year's own terms.
  add_doyo(out, terms, 297, 315);
  add_doyo(out, terms, 27, 45);
  add_doyo(out, terms, 117, 135);
  add_doyo(out, terms, 207, 225);
  // Stability matters for equal dates: when a 土用 period opens on a 丑 day, doyo_start stays ahead
  // of doyo_ox_day, as they were added.
  std::stable_sort(out.begin(), out.end(),
                   [](const seasonal_day& a, const seasonal_day& b) { return a.date < b.date; });
  return out;
}

}  // namespace tovalin::calendar
