#pragma once
// The sites editor's search for a place by name, toolkit-free: the places
// and the summits matching what is typed, each as one line to show, and the
// chosen one added as a new site the person can still edit before saving.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/sites_editor.h"
#include "places/gazetteer.h"
#include "places/summits.h"

namespace tovalin {

// A match: a town of the gazetteer, or one of the main summits (its name,
// coordinates and the zone Asia/Tokyo in place, with its height).
struct place_match {
  places::place place;
  std::optional<double> height_m;  // a summit's, metres; nullopt for a town
  std::string prefectures;         // a summit's: 山梨県・静岡県
};

class place_search {
 public:
  // Places shown for one text: a screenful.
  static constexpr std::size_t shown = 12;

  explicit place_search(places::gazetteer& gazetteer) : gazetteer_(gazetteer) {}

  // Starts reading the gazetteer in the background, so that the first
  // letters typed need not wait for it.
  void prepare() { gazetteer_.start_loading(); }

  // The towns and summits matching text, best first: whole names, then
  // beginnings, then near spellings only when nothing else matched; towns
  // before summits among equals (places::gazetteer::search, which may
  // throw std::runtime_error when the data cannot be read; the matches are
  // then none).
  const std::vector<place_match>& find(std::string_view text);
  const std::vector<place_match>& matches() const { return matches_; }

  // One match as a line of the list: "府中市（東京都）　35.66888889, 139.4777778　Asia/Tokyo",
  // "London　England, United Kingdom　51.50853, -0.12574　Europe/London",
  // "富士山<剣ヶ峯>（山 3776 m・山梨県・静岡県）　35.36083333, 138.7275　Asia/Tokyo".
  static std::string line(const place_match& match);

 private:
  places::gazetteer& gazetteer_;
  std::vector<place_match> matches_;
};

// Adds a match to editor as a new site at row `at` (the end for -1): its
// name, latitude, longitude, time zone and a summit's height typed in as a
// person would type them. Returns the site's row.
int add_place(sites_editor& editor, const place_match& match, int at = -1);

}  // namespace tovalin
