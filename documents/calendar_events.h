#pragma once
// The holidays and the solar terms as all-day events of an iCalendar file,
// the same bytes in the year's summary (koyomi) and in the almanac: UID
// "holiday-YYYYMMDD@tovalin-koyomi" or "term-LONGITUDE-YYYYMMDD@tovalin-koyomi"
// (the JST date), DTSTAMP the day itself, so that a calendar subscribed to
// either updates its events instead of doubling them.

#include <string>

#include "calendar/holidays.h"
#include "calendar/solar_terms.h"
#include "documents/quantities.h"

namespace tovalin::documents {

// The event's UID, without "@tovalin-koyomi": for writing each event once.
std::string holiday_uid(const calendar::holiday& h);
std::string term_uid(const calendar::solar_term& t);

// The whole VEVENT, CRLF-terminated lines; the term's description gives
// its longitude and its instant in JST.
std::string holiday_event(const calendar::holiday& h, language lang);
std::string term_event(const calendar::solar_term& t, language lang);

}  // namespace tovalin::documents
