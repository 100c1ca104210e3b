#pragma once
// Runs of local dates for the faces: a month, a year, N days from a date.

#include <string>
#include <vector>

#include "ephemeris/datetime.h"
#include "text/date_text.h"

namespace tovalin::almanac {

// Consecutive dates: `days` of them from `first`.
struct date_span {
  civil_date first{};
  int days = 0;  // >= 0
};

// The date `days` after (before, when negative) a date.
civil_date add_days(civil_date date, int days);

// Every day of a month (month 1 to 12), of a year.
date_span month_span(int year, int month);
date_span year_span(int year);

// The span's last date; the day before `first` for an empty span.
civil_date last_date(const date_span& span);

// The dates of a span in order.
std::vector<civil_date> dates_of(const date_span& span);

// Day of the week: 0 Sunday, 1 Monday, ... 6 Saturday.
int weekday(civil_date date);

// "YYYY-MM-DD" (text/date_text.h).
using tovalin::iso_date;

}  // namespace tovalin::almanac
