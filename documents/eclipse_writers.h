#pragma once
// The eclipse document (eclipse_document.h) as text for a terminal or as
// JSON: the same eclipses, instants and figures in both.

#include <ostream>
#include <string>

#include "documents/eclipse_document.h"

namespace tovalin::documents {

// One block per eclipse: its title, greatest eclipse on the zone's clock,
// magnitude and gamma, the place of greatest eclipse or the geocentric
// contacts, then at the site each moment with the body's altitude and
// azimuth. Headings and names in the language given.
void write_eclipses_text(const eclipse_document& doc, language lang, std::ostream& out);

// One row per eclipse under a header row (RFC 4180, UTF-8): kind, type,
// greatest, magnitudes, gamma, the place of greatest eclipse (solar), the
// geocentric contacts P1 to P4 (lunar), then at the site whether it is seen
// and, for the sun, C1, C2, max, C3, C4, magnitude and obscuration. Empty
// fields for what does not apply.
void write_eclipses_csv(const eclipse_document& doc, std::ostream& out);

// {"metadata": {...}, "eclipses": [...]} as docs/eclipses.md lays it out:
// instants ISO 8601 with the zone's offset, angles in degrees.
void write_eclipses_json(const eclipse_document& doc, const std::string& generator,
                         std::ostream& out);

// One eclipse as the JSON object of write_eclipses_json's list; with
// has_site, "local" is {"visible": false} where the site sees none of it.
std::string eclipse_json(const eclipse_entry& e, bool has_site);

}  // namespace tovalin::documents
