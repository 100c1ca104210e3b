#pragma once
// The almanac as an iCalendar file (RFC 5545): one event per chosen kind of
// event and day, in UTC, for calendar programs.
//
// Stable identities: the same almanac gives the same bytes. UID is
// "<kind>-<local date YYYYMMDD>-<16 hex digits>@tovalin", the digits a
// 64-bit FNV-1a hash of the site's name, latitude, longitude and zone, so
// that a calendar recomputed for the same site updates its events instead
// of adding copies. DTSTAMP, which RFC 5545 requires, is the event's own
// DTSTART: the figures are a function of the model, the site and the date,
// not of the moment they were written. Japan's holidays and solar terms are
// all-day events of their JST dates, written once for every site, with the
// year summary's UIDs (documents/calendar_events.h).

#include <optional>
#include <span>
#include <string>

#include "documents/almanac_parts.h"

namespace tovalin::documents {

// Whether a column can be an event of a calendar: an event's time
// (quantity_kind::event_time), the principal phases (phase), the new moon
// (new_moon), the holiday or the solar term, the perigee and the apogee
// (apsis), the eclipse (documents/eclipse_ics.h). Bearings, altitudes, the
// day's figures and the other calendar columns cannot.
bool is_calendar_event(quantity q);

// The default events: the four principal phases.
std::span<const quantity> default_calendar_events();

// One VCALENDAR with the events of every document (several sites in one
// calendar), each document's texts in its language. Each chosen kind gives
// at most one event a day; kinds that are not calendar events are skipped.
// The documents' days must hold the chosen events: compute them with at
// least request_for(events).
// alarm_minutes: each timed event (not the all-day holidays and terms) gets
// a VALARM that displays its summary that many minutes before it; without
// it the bytes are those of a calendar without alarms.
std::string render_ics(std::span<const document> docs, std::span<const quantity> events,
                       std::optional<int> alarm_minutes = std::nullopt);

// An iCalendar file of every site's events: the first head's columns are
// the kinds of event. No document, no calendar.
std::unique_ptr<almanac_parts> ics_parts(const render_context& context);

}  // namespace tovalin::documents
