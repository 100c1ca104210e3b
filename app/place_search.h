#pragma once
// The sites editor's search for a place by name, toolkit-free: the places
// matching what is typed, each as one line to show, and the chosen place
// added as a new site the person can still edit before saving.

#include <string>
#include <string_view>
#include <vector>

#include "app/sites_editor.h"
#include "places/gazetteer.h"

namespace tovalin {

class place_search {
 public:
  // Places shown for one text: a screenful.
  static constexpr std::size_t shown = 12;

  explicit place_search(places::gazetteer& gazetteer) : gazetteer_(gazetteer) {}

  // Starts reading the gazetteer in the background, so that the first
  // letters typed need not wait for it.
  void prepare() { gazetteer_.start_loading(); }

  // The places matching text, best first (places::gazetteer::search, which
  // may throw std::runtime_error when the data cannot be read; the matches
  // are then none).
  const std::vector<places::place>& find(std::string_view text);
  const std::vector<places::place>& matches() const { return matches_; }

  // One place as a line of the list: "府中市（東京都）　35.66888889, 139.4777778　Asia/Tokyo",
  // "London　England, United Kingdom　51.50853, -0.12574　Europe/London".
  static std::string line(const places::place& place);

 private:
  places::gazetteer& gazetteer_;
  std::vector<places::place> matches_;
};

// Adds place to editor as a new site at row `at` (the end for -1): its name,
// latitude, longitude and time zone typed in as a person would type them.
// Returns the site's row.
int add_place(sites_editor& editor, const places::place& place, int at = -1);

}  // namespace tovalin
