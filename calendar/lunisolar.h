#pragma once
// The lunisolar date (旧暦) and rokuyo (六曜).
//
// A month begins on the JST date of its new moon (朔) and ends the day
// before the next. The month holding the JST date of the winter solstice
// (冬至) is the 11th. When thirteen months lie from one 11th month to the
// next, the first of them whose dates hold no principal term (中気, the sun's
// longitude a multiple of 30 degrees) is a leap month, numbered as the month
// before it. The other months follow in order. This is the rule that
// resolves the "2033 problem" as widely recommended: a leap 11th month
// from 2033-12-22. Months 11 and 12 before the 1st belong to the
// lunisolar year before.

#include <map>
#include <optional>
#include <vector>

#include "calendar/instants.h"
#include "calendar/names.h"

namespace tovalin::calendar {

struct lunisolar_date {
  int year;   // the lunisolar year: the Gregorian year in which its 1st month begins
  int month;  // 1..12
  bool leap;  // 閏月
  int day;    // 1..30
  friend bool operator==(const lunisolar_date&, const lunisolar_date&) = default;
};

struct lunisolar_month {
  sys_days first_day;  // the JST date of its 朔
  int year;
  int month;  // 1..12
  bool leap;
  int length;  // 29 or 30 days
};

// The lunisolar calendar with the months it has computed so far: one
// solstice-to-solstice span (13 or 14 new moons, 13 terms; about 10 ms)
// is computed on first use and kept, so that later dates of the span cost
// a lookup.
class lunisolar_calendar {
 public:
  // The lunisolar date of a JST date from 1900-03-01 to 2100-02-28.
  lunisolar_date date_of(sys_days date);

  // The months from the one holding 冬至 of `solstice_year` to the month
  // before the one holding the next 冬至: 12 or 13, in order.
  const std::vector<lunisolar_month>& months_from_solstice(int solstice_year);

 private:
  std::map<int, std::vector<lunisolar_month>> spans_;
};

// 六曜 in their cycle: (month + day) mod 6 gives 0 大安, 1 赤口, 2 先勝,
// 3 友引, 4 先負, 5 仏滅, so that the first day of the 1st month is 先勝.
enum class rokuyo { taian, shakku, sensho, tomobiki, senbu, butsumetsu };

rokuyo rokuyo_of(const lunisolar_date& date);
const name_pair& rokuyo_name(rokuyo r);

// The two moon-viewing nights every Japanese calendar marks: 中秋の名月 the
// 15th of the 8th month, 十三夜 the 13th of the 9th (not of a leap month).
enum class moon_viewing { chushu, jusanya };

std::optional<moon_viewing> moon_viewing_of(const lunisolar_date& date);
const name_pair& moon_viewing_name(moon_viewing m);

struct moon_viewing_day {
  moon_viewing kind;
  sys_days date;
  lunisolar_date lunisolar;
};

// The moon-viewing days of the lunisolar year `year` (both fall in that
// Gregorian year's September to November), 中秋の名月 first.
std::vector<moon_viewing_day> moon_viewing_days(lunisolar_calendar& calendar, int year);

}  // namespace tovalin::calendar
