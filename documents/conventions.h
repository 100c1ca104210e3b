#pragma once
// The texts every output shares: its conventions, the date heading and the
// names of the principal phases.

#include "documents/quantities.h"

namespace tovalin::documents {

// The conventions every output states: local times and the search; one
// event of a kind per day and how a missing one is written; geocentric
// positions and azimuths; the marks of a repeated hour (for zones whose
// clocks go back); the window's figures for Asia/Tokyo.
extern const bilingual times_convention;
extern const bilingual missing_convention;
extern const bilingual positions_convention;
extern const bilingual repeated_hour_convention;
extern const bilingual window_convention;

// The heading of the date column: "日付" / "Date".
extern const bilingual date_heading;

// Names of the principal phases: full ("朔" / "new moon", "上弦" / "first
// quarter", "望" / "full moon", "下弦" / "last quarter"), short for table
// cells ("朔", "上弦", "望", "下弦" / "New", "1st Q", "Full", "Last Q"),
// and the machine name ("new_moon", "first_quarter", "full_moon",
// "last_quarter").
const char* phase_name(almanac::principal_phase phase, language lang);
const char* phase_short_name(almanac::principal_phase phase, language lang);
const char* phase_key(almanac::principal_phase phase);

}  // namespace tovalin::documents
