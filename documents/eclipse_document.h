#pragma once
// What the eclipse writers (eclipse_writers.h) share: the computed list they
// render and the names of the eclipse types.

#include <optional>
#include <string>
#include <vector>

#include "almanac/eclipse_entry.h"
#include "almanac/eclipse_span.h"
#include "documents/quantities.h"
#include "ephemeris/datetime.h"

namespace tovalin::documents {

// The entries are the almanac's (almanac/eclipse_entry.h).
using almanac::eclipse_entry;
using almanac::eclipse_moment;
using almanac::local_eclipse;

// The computed list the eclipse writers render (almanac/eclipse_span.h).
using almanac::eclipse_request;
using almanac::eclipse_site;
using eclipse_document = almanac::eclipse_span;

// The name of an eclipse type: "皆既日食" / "Total solar eclipse"...
std::string eclipse_title(const eclipse_entry& e, language lang);

// A moment's name: in English the astronomers' "C1", "max", "U2"...; in
// Japanese 食の始め, 皆既食の始め or 金環食の始め, 食の最大... (a lunar
// eclipse's P1 半影食の始め, U1 部分食の始め, U2 皆既食の始め...).
std::string moment_name(const eclipse_entry& e, const eclipse_moment& m, language lang);

// An eclipse's instant as the language writes it: English ISO 8601 with
// the zone's offset; Japanese on the zone's clock without it,
// "2012年5月21日 08:52:46" (eclipse_when), and a moment "06:19:02", with
// "1月1日 " before it when it falls on another date than `greatest`
// (moment_time).
std::string eclipse_when(const almanac::zoned_instant& at, language lang);
std::string moment_time(const almanac::zoned_instant& at, const almanac::zoned_instant& greatest,
                        language lang);

// The text in the document's language: `ja` for Japanese, else `en`.
inline const char* pick(language lang, const char* ja, const char* en) {
  return lang == language::ja ? ja : en;
}

}  // namespace tovalin::documents
