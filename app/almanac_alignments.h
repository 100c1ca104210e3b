#pragma once
// The almanac window's 山にかかる日・月 tab, toolkit-free: the year's crossings
// of a summit by the sun and the moon at the window's site (its HYOUKOU
// height) on the window's zone clock, computed by almanac::alignments_in as
// `tovalin-cli align --year` computes them, each as the list shows it; the
// chosen one's picture; and the summits a name finds (places/summits.h).
// The browser (almanac_browser.h) keeps the summit chosen and writes the
// files, byte for byte the command's.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/summit_alignments.h"
#include "app/almanac_site.h"
#include "documents/align_picture.h"
#include "places/summits.h"

namespace tovalin {

// One crossing as the tab lists it.
struct almanac_alignment {
  std::string date_text;    // "11月15日（月）"
  std::string time;         // "16:22:53", the zone's clock ("a"/"b" in a repeated hour)
  std::string body;         // "太陽" / "月"
  std::string event;        // "昇る" / "沈む" / "かすめる"
  std::string altitude;     // "1.659°", apparent
  std::string azimuth;      // "246.004°"
  std::string offset;       // "8.7′ 右"
  std::string diameters;    // "0.27": the offset in the body's diameters, signed
  std::string diameter;     // "32.4′": the body's apparent diameter
  std::string illuminated;  // "0.989" for the moon, else empty
  std::string mark;  // "ダイヤモンド", "パール", "月がかかる" or "（かからない）"
  bool aligned = false;  // within one semidiameter
  bool pearl = false;    // aligned, and a moon at least 95% lit
  geodesy::alignment crossing;
};

struct almanac_alignments {
  int year = 0;
  std::string title;    // "池袋 — 2027年 山にかかる日・月"
  std::string summary;  // the summit, its azimuth, distance and apparent elevation
  std::string credit;  // "山頂の位置と標高 出典：国土地理院" for a summit of the list
  // The summit hidden by the Earth's curvature; a body that never comes
  // onto it in the year (with its closest crossing).
  std::vector<std::string> notices;
  std::vector<almanac_alignment> rows;  // alignments and near misses, in time order
  almanac::alignment_span span;
};

// The summit the tab shows first: 富士山<剣ヶ峯>.
places::summit default_summit();

// The year's crossings of `summit` seen from `site` on the zone's clock,
// over the year's local dates the model holds (1900-03-01 to 2100-02-28).
almanac_alignments year_alignments(const almanac_site& site, const almanac::time_zone& zone,
                                   int year, const places::summit& summit);

// year_alignments kept for the last site, zone, year and summit asked for.
class alignment_year_cache {
 public:
  const almanac_alignments& get(const almanac_site& site, const almanac::time_zone& zone, int year,
                                const places::summit& summit);

 private:
  std::optional<almanac_alignments> alignments_;
  std::string key_;
};

// The row the tab chooses first: the first alignment on or after `today`
// (the zone's date), else the year's first alignment, else the first row.
std::size_t first_shown_row(const almanac_alignments& year, civil_date today);

// The picture of the row'th crossing (its path ten minutes either side).
documents::align_picture alignment_picture(const almanac_alignments& year, std::size_t row);

// The summits a name finds, best first (places::find_summits): a screenful.
std::vector<places::summit> summits_named(std::string_view query);

}  // namespace tovalin
