#include "documents/eclipse_document.h"

namespace tovalin::documents {

namespace {

// The TT Julian date of a local date's first instant.
double start_tt(const almanac::time_zone& zone, civil_date date) {
  return almanac::moment_of(zone.day(date).start).jd_tt();
}

}  // namespace

eclipse_document make_eclipse_document(const eclipse_request& r) {
  std::optional<eclipses::site> where;
  if (r.site) where = eclipses::site{r.site->latitude, r.site->longitude, r.site->elevation_m};
  return {r, almanac::eclipse_entries(start_tt(r.zone, r.from), start_tt(r.zone, r.to), r.solar,
                                      r.lunar, r.zone, where)};
}

std::string eclipse_title(const eclipse_entry& e, almanac::language lang) {
  static const struct {
    bool solar;
    const char* type;
    const char* ja;
    const char* en;
  } titles[] = {
      {true, "total", "皆既日食", "Total solar eclipse"},
      {true, "annular", "金環日食", "Annular solar eclipse"},
      {true, "hybrid", "金環皆既日食", "Hybrid solar eclipse"},
      {true, "partial", "部分日食", "Partial solar eclipse"},
      {false, "total", "皆既月食", "Total lunar eclipse"},
      {false, "partial", "部分月食", "Partial lunar eclipse"},
      {false, "penumbral", "半影月食", "Penumbral lunar eclipse"},
  };
  for (const auto& t : titles)
    if (t.solar == e.solar && e.type == t.type) return lang == almanac::language::ja ? t.ja : t.en;
  return e.type;
}

}  // namespace tovalin::documents
