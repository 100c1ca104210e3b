#pragma once
// The moon's part of the year's summary: the year's eclipses as the
// national almanac's 暦要項 lists them (JST, the lunar eclipses' umbral or
// penumbral contacts, the solar eclipses' greatest eclipse, and at a site
// the local circumstances) and the year's nearest and farthest full moon.
// Computed once (almanac/koyomi_moon.h); these sections render it.

#include <optional>
#include <vector>

#include "almanac/koyomi_moon.h"
#include "documents/eclipse_document.h"
#include "documents/koyomi_sections.h"

namespace tovalin::documents {

// The year's eclipses and full moons, computed (almanac/koyomi_moon.h).
using almanac::koyomi_moon;

// The sections "eclipses" (日食・月食) and "full_moons" (最も近い満月・最も
// 遠い満月), times hh:mm JST rounded to the minute as the other sections.
std::vector<koyomi_section> koyomi_moon_sections(const koyomi_moon& moon, language lang);

// The notes on the moon's sections, for the text and the page.
std::vector<std::string> koyomi_moon_notes(language lang);

}  // namespace tovalin::documents
