#pragma once
// The sun and the moon on a summit (almanac/summit_alignments.h) as text,
// CSV, JSON, iCalendar and a printable page. The listings give the
// alignments and the near misses of the neighbouring days, marked; JSON and
// iCalendar the alignments alone.
//
// JSON: {"summit": {"name", "latitude", "longitude", "height", "azimuth",
// "distance_km", "apparent_elevation"}, "alignments": [{"body": "sun" |
// "moon", "time": ISO 8601 with the zone's offset, "event": "rise" | "set"
// | "pass", "altitude", "azimuth", "offset_arcmin", "offset_diameters", and
// for the moon "illuminated" (0 to 1) and "phase_name"}]}.

#include <ostream>
#include <string>
#include <vector>

#include "almanac/summit_alignments.h"
#include "documents/quantities.h"

namespace tovalin::documents {

using almanac::alignment_span;

// What the listing says besides its rows: the summit hidden by the Earth's
// curvature, a body that never comes onto it in the span (with its closest
// crossing). One line each, in the document's language.
std::vector<std::string> alignment_notices(const alignment_span& span, language lang);

// The summary line: the summit, its azimuth, distance and apparent elevation.
std::string summit_summary(const alignment_span& span, language lang);

// Machine names of the moon's phase octants (almanac::phase_octant):
// "new_moon", "waxing_crescent", ... "waning_crescent"; and their words.
const char* phase_key(double elongation);
const char* phase_words(double elongation, language lang);

void write_alignments_text(const alignment_span& span, language lang, std::ostream& out);
void write_alignments_csv(const alignment_span& span, std::ostream& out);
void write_alignments_json(const alignment_span& span, std::ostream& out);
void write_alignments_ics(const alignment_span& span, language lang, std::ostream& out);
void write_alignments_html(const alignment_span& span, language lang, const std::string& generator,
                           std::ostream& out);

}  // namespace tovalin::documents
