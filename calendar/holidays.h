#pragma once
// 国民の祝日・休日: the days off of the Act on National Holidays (祝日法,
// 1948-07-20) as it stood on each date, with the special acts of single
// days. The rules are data (holiday_rules.cpp): each row holds while the
// law held it.

#include <optional>
#include <span>
#include <vector>

#include "calendar/instants.h"
#include "calendar/names.h"

namespace tovalin::calendar {

enum class holiday_kind {
  national,    // 国民の祝日, a holiday by name
  special,     // a single day made a holiday by its own act (1959-04-10 ...)
  substitute,  // 振替休日: for a holiday that fell on a Sunday (from 1973-04-12)
  citizens,    // 国民の休日: a day between two holidays (from 1985-12-27)
};

// "national", "special", "substitute", "citizens".
const char* holiday_kind_key(holiday_kind kind);

struct holiday {
  sys_days date;
  name_pair name;  // 振替休日 and 国民の休日 carry those names
  holiday_kind kind;
};

// How a rule finds its day in a year.
enum class holiday_rule_kind {
  fixed_date,        // month/day
  nth_monday,        // the day-th Monday of the month (the Monday rules of 2000, 2003)
  vernal_equinox,    // the JST date of 春分 (the sun's longitude 0)
  autumnal_equinox,  // the JST date of 秋分 (180)
};

// One holiday as the law gave it between two dates.
struct holiday_rule {
  name_pair name;
  holiday_rule_kind kind;
  unsigned month;        // 1..12 (unused for the equinoxes)
  unsigned day;          // the day of the month, or n of the n-th Monday
  year_month_day from;   // the first date the rule may give
  year_month_day until;  // the last
};

// A single day of a special act, or a holiday the law moved for one year
// (the Olympic years 2020 and 2021).
struct holiday_exception {
  year_month_day date;
  name_pair name;
  holiday_kind kind;  // national or special
};

std::span<const holiday_rule> holiday_rules();
std::span<const holiday_exception> holiday_exceptions();

// Every holiday and day off of a Gregorian year (1948 to 2100), in date
// order. The equinox days are those of the computed 春分 and 秋分: the
// Cabinet announces them each February for the next year, and for later
// years this is the prediction.
std::vector<holiday> holidays_of_year(int year);

// The holiday on a date, if any.
std::optional<holiday> holiday_on(sys_days date);

}  // namespace tovalin::calendar
