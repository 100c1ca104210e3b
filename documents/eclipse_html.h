#pragma once
// The eclipse document (eclipse_document.h) as a page that prints on A4:
// one section per eclipse with its global figures and, at the site, every
// contact with the body's altitude and azimuth (rows below the horizon in
// grey), the magnitude and whether it is seen. Every text escaped.

#include <ostream>
#include <string>

#include "documents/eclipse_document.h"

namespace tovalin::documents {

void write_eclipses_html(const eclipse_document& doc, language lang, const std::string& generator,
                         std::ostream& out);

}  // namespace tovalin::documents
