#pragma once
// Eclipses as events of an iCalendar file (RFC 5545): one VEVENT each,
// written the same way by the almanac's calendar (--events eclipse) and by
// `tovalin-cli eclipses --format ics`.
//
// DTSTART and DTEND are the local start and end (eclipse_outline: C1 and
// C4, U1 and U4, or P1 and P4) where the site sees the eclipse; otherwise
// the geocentric ones of a lunar eclipse, or the instant of greatest
// eclipse alone for a solar one. The description gives every moment at the
// site with the body's altitude, the magnitude and whether it is visible.

#include <ostream>
#include <string>

#include "documents/eclipse_document.h"

namespace tovalin::documents {

// Where the event is: the site's title and coordinates; empty for none.
struct eclipse_place {
  std::string title;  // LOCATION and the description's site line
  double latitude = 0;
  double longitude = 0;
};

// "eclipse-<solar|lunar>-<UTC date of greatest eclipse>-<site key>": the
// same in the almanac's calendar and the eclipses command's for one site.
std::string eclipse_uid(const eclipse_entry& e, const std::string& site_key);

// The whole VEVENT, CRLF-terminated lines; uid without "@tovalin".
std::string eclipse_event(const eclipse_entry& e, const std::string& uid,
                          const std::optional<eclipse_place>& place, const std::string& zone_name,
                          language lang);

// A VCALENDAR of the document's eclipses; UIDs "eclipse-<kind>-<UTC date
// of greatest eclipse>-<16 hex digits of the site>@tovalin" (or
// "...-global@tovalin" without a site), stable from one run to the next.
void write_eclipses_ics(const eclipse_document& doc, language lang, std::ostream& out);

}  // namespace tovalin::documents
