#pragma once
// The eclipses of the almanac window's year for its site and zone: the
// list its eclipse tab shows, each eclipse's picture, and the days of the
// month table that hold one.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/almanac_rows.h"
#include "documents/eclipse_picture.h"

namespace tovalin {

// One eclipse as the tab lists it, with its picture for the site.
struct almanac_eclipse {
  // The local date of the maximum the site sees, or of greatest eclipse
  // when the site sees none of it (a solar eclipse elsewhere on Earth).
  civil_date date{};
  std::string date_text;  // "3月3日（火）"
  std::string kind;       // "皆既月食", "金環日食", ... (documents::eclipse_title)
  // Local "hh:mm" of the beginning, the maximum and the end at the site:
  // C1, max, C4 of a solar eclipse; of a lunar one the umbra's contacts U1,
  // greatest, U4 (the penumbra's P1, P4 for a penumbral eclipse). "--:--"
  // where the site sees no solar eclipse.
  std::string begins;
  std::string maximum;
  std::string ends;
  bool visible = false;      // some of it with the body above the horizon
  std::string visible_text;  // "見える" / "見えない" / "起こらない"
  documents::eclipse_entry entry;
  documents::eclipse_picture picture;
};

struct almanac_eclipses {
  int year = 0;
  std::string title;                      // "東京 — 2026年の日食・月食"
  std::vector<almanac_eclipse> eclipses;  // in time order
};

// The eclipses whose greatest eclipse falls in the year's local days that
// the model holds (1900-03-01 to 2100-02-28), with their local
// circumstances at the site read on the zone's clock.
almanac_eclipses year_eclipses(const almanac::site& where, const almanac::time_zone& zone,
                               int year);

// year_eclipses kept for the last site, zone and year asked for: the
// window asks for it on every month of a year.
class eclipse_year_cache {
 public:
  const almanac_eclipses& get(const almanac::site& where, const almanac::time_zone& zone, int year);

 private:
  almanac::site where_{};
  std::string zone_;
  almanac_eclipses eclipses_;
  bool filled_ = false;
};

// The next eclipse the site sees (some of it above the horizon) that is
// not penumbral, its greatest eclipse on or after the local date `from`,
// searched as far as the model's last date; and the last one whose
// greatest eclipse falls before `before`. nullopt when there is none.
std::optional<documents::eclipse_entry> next_seen_eclipse(const almanac::site& where,
                                                          const almanac::time_zone& zone,
                                                          civil_date from);
std::optional<documents::eclipse_entry> previous_seen_eclipse(const almanac::site& where,
                                                              const almanac::time_zone& zone,
                                                              civil_date before);

// The next eclipse the site sees (not penumbral) when its greatest eclipse
// falls within 31 days of `today` (the zone's date): its local date and
// "日食・月食 3月3日（火）皆既月食"; an empty text (and no date) when there is
// none so soon, or when today lies outside the model's dates.
struct eclipse_soon {
  civil_date date{};
  std::string text;
};
eclipse_soon next_eclipse_soon(const almanac::site& where, const almanac::time_zone& zone,
                               civil_date today);
// Its text alone: the tray's tooltip line and the month table's.
std::string eclipse_soon_text(const almanac::site& where, const almanac::time_zone& zone,
                              civil_date today);

// next_eclipse_soon kept for the last site, zone and date asked for: the
// search runs once a day, not on every tooltip or refresh.
class eclipse_soon_cache {
 public:
  const eclipse_soon& get(const almanac::site& where, const almanac::time_zone& zone,
                          civil_date today);

 private:
  almanac::site where_{};
  std::string zone_;
  civil_date today_{};
  eclipse_soon soon_;
  bool filled_ = false;
};

// Marks the rows whose date holds an eclipse of `year`: row.eclipse takes
// its kind ("皆既月食"), and the phase's text is followed by "食" (or is the
// kind, on a day without a principal phase) so that the table and the
// printed page show it.
void mark_eclipse_days(std::span<almanac_row> rows, const almanac_eclipses& year);

}  // namespace tovalin
