#include "calendar/holidays.h"

#include <algorithm>
#include <set>

#include "calendar/solar_terms.h"

namespace tovalin::calendar {

namespace {

using std::chrono::days;
using std::chrono::Sunday;
using std::chrono::weekday;

constexpr name_pair substitute_name = {"振替休日", "Substitute holiday"};
constexpr name_pair citizens_name = {"国民の休日", "Citizens' holiday"};

// 昭和48年法律第10号 (振替休日), 昭和60年法律第103号 (国民の休日), and
// 平成17年法律第43号, which from 2007 carries a 振替休日 past following
// holidays and lets a Sunday be a 国民の休日.
constexpr sys_days substitutes_from{
    year_month_day{std::chrono::year{1973}, std::chrono::April, std::chrono::day{12}}};
constexpr sys_days citizens_from{
    year_month_day{std::chrono::year{1985}, std::chrono::December, std::chrono::day{27}}};
constexpr sys_days revised_2007{
    year_month_day{std::chrono::year{2007}, std::chrono::January, std::chrono::day{1}}};

std::optional<sys_days> rule_date(const holiday_rule& r, int y) {
  const std::chrono::year yy{y};
  const std::chrono::month m{r.month};
  sys_days date;
  switch (r.kind) {
    case holiday_rule_kind::fixed_date:
      date = sys_days{yy / m / std::chrono::day{r.day}};
      break;
    case holiday_rule_kind::nth_monday:
      date = sys_days{yy / m / std::chrono::Monday[r.day]};
      break;
    case holiday_rule_kind::vernal_equinox:
    case holiday_rule_kind::autumnal_equinox:
      // Outside the rule's years the costly search is skipped.
      if (y < static_cast<int>(r.from.year()) || y > static_cast<int>(r.until.year())) return {};
      date = jst_date(solar_term_in_year(y, r.kind == holiday_rule_kind::vernal_equinox ? 0 : 180));
      break;
  }
  if (date < sys_days{r.from} || date > sys_days{r.until}) return {};
  return date;
}

// The holidays by name of the year: the rules' and the exceptions'.
std::vector<holiday> named_days(int y) {
  std::vector<holiday> out;
  for (const holiday_rule& r : holiday_rules()) {
    if (const std::optional<sys_days> d = rule_date(r, y)) {
      out.push_back({*d, r.name, holiday_kind::national});
    }
  }
  for (const holiday_exception& e : holiday_exceptions()) {
    if (static_cast<int>(e.date.year()) == y) out.push_back({sys_days{e.date}, e.name, e.kind});
  }
  return out;
}

// 振替休日: the day after a holiday on a Sunday; from 2007 the first day
// after it that is no holiday.
std::set<sys_days> substitutes(const std::set<sys_days>& named) {
  std::set<sys_days> out;
  for (const sys_days d : named) {
    if (d < substitutes_from || weekday{d} != Sunday) continue;
    sys_days next = d + days{1};
    if (d >= revised_2007) {
      while (named.count(next) != 0) next += days{1};
    }
    if (named.count(next) == 0) out.insert(next);
  }
  return out;
}

// 国民の休日: a day between two holidays by name that is none itself (nor a
// 振替休日), before 2007 never a Sunday.
std::set<sys_days> citizens_days(const std::set<sys_days>& named,
                                 const std::set<sys_days>& substitute) {
  std::set<sys_days> out;
  for (const sys_days d : named) {
    const sys_days between = d + days{1};
    if (between < citizens_from || named.count(between) != 0 || substitute.count(between) != 0 ||
        named.count(between + days{1}) == 0) {
      continue;
    }
    if (between < revised_2007 && weekday{between} == Sunday) continue;
    out.insert(between);
  }
  return out;
}

}  // namespace

const char* holiday_kind_key(holiday_kind kind) {
  switch (kind) {
    case holiday_kind::national:
      return "national";
    case holiday_kind::special:
      return "special";
    case holiday_kind::substitute:
      return "substitute";
    case holiday_kind::citizens:
      return "citizens";
  }
  return "";
}

std::vector<holiday> holidays_of_year(int year) {
  std::vector<holiday> out = named_days(year);
  std::set<sys_days> named;
  for (const holiday& h : out) named.insert(h.date);
  const std::set<sys_days> substitute = substitutes(named);
  for (const sys_days d : substitute) out.push_back({d, substitute_name, holiday_kind::substitute});
  for (const sys_days d : citizens_days(named, substitute)) {
    out.push_back({d, citizens_name, holiday_kind::citizens});
  }
  // A 振替休日 of 31 December would fall in the next year: none does, as
  // 31 December is never a holiday; likewise every day off lies in `year`.
  std::sort(out.begin(), out.end(),
            [](const holiday& a, const holiday& b) { return a.date < b.date; });
  return out;
}

std::optional<holiday> holiday_on(sys_days date) {
  const int y = static_cast<int>(year_month_day{date}.year());
  for (const holiday& h : holidays_of_year(y)) {
    if (h.date == date) return h;
  }
  return std::nullopt;
}

}  // namespace tovalin::calendar
