/*
 * Turns civil dates into lunisolar ones by working in spans that run from one winter solstice
 * month to the next. span_of puts new moons and principal terms on JST dates, then numbers the
 * months and picks the leap month; the calendar object keeps each span under its solstice year.
 * date_of chooses a span and counts days from the start of the month, and the rokuyo and
 * moon-viewing functions work on the numbers that result.
 */
#include "calendar/lunisolar.h"

#include <array>
#include <stdexcept>

#include "calendar/lunar_phases.h"
#include "calendar/solar_terms.h"

namespace tovalin::calendar {

namespace {

using std::chrono::days;

// Indexed by the value of the rokuyo enum, so both must keep the same order.
constexpr std::array<name_pair, 6> rokuyo_names = {{
    {"大安", "Taian"},
    {"赤口", "Shakkō"},
    {"先勝", "Senshō"},
    {"友引", "Tomobiki"},
    {"先負", "Senbu"},
    {"仏滅", "Butsumetsu"},
}};

// The JST dates of the new moons from a month before `first` to `last`.
std::vector<sys_days> new_moon_dates(sys_days first, sys_days last) {
  std::vector<sys_days> out;
  // 31 days is longer than any lunation, so the list includes a new moon on or before `first`. The
  // extra day at the end takes in the whole of `last`, as the upper bound is exclusive.
  for (const instant t : new_moons(jst_midnight(first - days{31}), jst_midnight(last + days{1}))) {
    out.push_back(jst_date(t));
  }
  return out;
}

// The JST dates of the principal terms after 冬至 of solstice_year, up to
// and with the next 冬至.
std::vector<sys_days> principal_term_dates(int solstice_year) {
  std::vector<sys_days> out;
  for (const solar_term_info& t : solar_term_table()) {
    // span_of reads the last element as the next 冬至, so the table has to end with that term.
    if (t.principal) out.push_back(jst_date(solar_term_in_year(solstice_year + 1, t.longitude)));
  }
  return out;
}

// Index of the last date in `dates` (ascending) on or before d.
std::size_t last_on_or_before(const std::vector<sys_days>& dates, sys_days d) {
  // Gives 0 even when the first date is later than d, so the caller must pass a list that begins
  // on or before d.
  std::size_t i = 0;
  while (i + 1 < dates.size() && dates[i + 1] <= d) ++i;
  return i;
}

std::vector<lunisolar_month> span_of(int solstice_year) {
  const sys_days solstice = jst_date(solar_term_in_year(solstice_year, 270));
  const std::vector<sys_days> principal = principal_term_dates(solstice_year);
  const sys_days next_solstice = principal.back();
  const std::vector<sys_days> starts = new_moon_dates(solstice, next_solstice + days{31});
  const std::size_t first = last_on_or_before(starts, solstice);
  const std::size_t end = last_on_or_before(starts, next_solstice);  // the next 11th month
  const std::size_t count = end - first;                             // 12 or 13
  auto holds_principal = [&](std::size_t i) {
    for (const sys_days p : principal) {
      // Whole dates are compared, not instants: a term on the same JST day as a new moon belongs
      // to the month beginning that day, even if it comes hours before the new moon.
      if (p >= starts[i] && p < starts[i + 1]) return true;
    }
    return false;
  };
  constexpr std::size_t none = static_cast<std::size_t>(-1);
  std::size_t leap = none;  // the 11th month itself always holds 冬至
  if (count == 13) {
    // Stops at the first month without a principal term; a later one in the same span keeps an
    // ordinary number.
    for (std::size_t i = first + 1; i < end && leap == none; ++i) {
      if (!holds_principal(i)) leap = i;
    }
  }
  std::vector<lunisolar_month> out;
  int number = 10;  // the month before the 11th
  int year = solstice_year;
  for (std::size_t i = first; i < end; ++i) {
    const bool is_leap = i == leap;
    // From 10 the steps give 11, 12, then 12 % 12 + 1 = 1, where the year changes. A leap month
    // skips both steps and so repeats the number and year before it.
    if (!is_leap) number = number % 12 + 1;
    if (!is_leap && number == 1) year = solstice_year + 1;
    out.push_back(
        {starts[i], year, number, is_leap, static_cast<int>((starts[i + 1] - starts[i]).count())});
  }
  return out;
}

}  // namespace

const std::vector<lunisolar_month>& lunisolar_calendar::months_from_solstice(int solstice_year) {
  auto found = spans_.find(solstice_year);
  // Inserting into a std::map leaves its other elements in place, so references returned earlier
  // stay valid while the calendar lives.
  if (found == spans_.end()) found = spans_.emplace(solstice_year, span_of(solstice_year)).first;
  return found->second;
}

lunisolar_date lunisolar_calendar::date_of(sys_days date) {
  int y = static_cast<int>(year_month_day{date}.year());
  const std::vector<lunisolar_month>* months = &months_from_solstice(y);
  // Most dates take this step: 1 February 2020 lies before the 11th month that begins late in
  // 2020, so it is looked up in the span of 2019.
  if (date < months->front().first_day) months = &months_from_solstice(--y);
  // Searching from the end makes the first month that starts on or before the date the one that
  // holds it.
  for (auto m = months->rbegin(); m != months->rend(); ++m) {
    if (m->first_day <= date) {
      return {m->year, m->month, m->leap, static_cast<int>((date - m->first_day).count()) + 1};
    }
  }
  throw std::logic_error("a date before its solstice span");
}

rokuyo rokuyo_of(const lunisolar_date& date) {
  // The 15th of the 8th month gives 23 % 6 = 5, 仏滅. A leap month counts with the number it
  // repeats.
  return static_cast<rokuyo>((date.month + date.day) % 6);
}

const name_pair& rokuyo_name(rokuyo r) {
  return rokuyo_names[static_cast<std::size_t>(r)];
}

std::optional<moon_viewing> moon_viewing_of(const lunisolar_date& date) {
  if (date.leap) return std::nullopt;
  if (date.month == 8 && date.day == 15) return moon_viewing::chushu;
  if (date.month == 9 && date.day == 13) return moon_viewing::jusanya;
  return std::nullopt;
}

const name_pair& moon_viewing_name(moon_viewing m) {
  static constexpr std::array<name_pair, 2> names = {{
      {"中秋の名月", "Harvest moon (Chūshū)"},
      {"十三夜", "Jūsan'ya"},
  }};
  return names[static_cast<std::size_t>(m)];
}

std::vector<moon_viewing_day> moon_viewing_days(lunisolar_calendar& calendar, int year) {
  // The months from the 11th of the year before hold the year's 8th and 9th.
  std::vector<moon_viewing_day> out;
  for (const lunisolar_month& m : calendar.months_from_solstice(year - 1)) {
    // Drops months 11 and 12 of the lunisolar year before, and a leap 8th or 9th month that would
    // add a second entry.
    if (m.leap || m.year != year) continue;
    if (m.month == 8)
      out.push_back({moon_viewing::chushu, m.first_day + days{14}, {year, 8, false, 15}});
    if (m.month == 9)
      out.push_back({moon_viewing::jusanya, m.first_day + days{12}, {year, 9, false, 13}});
  }
  return out;
}

}  // namespace tovalin::calendar
