#pragma once
// The reminders of the sun and the moon on a summit (ダイヤモンド, パール):
// which summit and which bodies, as the settings keep them, and the
// alignments ahead at a site, found by almanac::alignments_in.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/reminders.h"
#include "places/summits.h"

namespace tovalin {

// The bodies' keys as the settings store them: "sun", "moon", "both"; and
// back, anything else (a later version's, a hand edit) both.
const char* bodies_key(summit_bodies bodies);
summit_bodies bodies_from_key(std::string_view key);

// The text the settings keep for a summit, naming it among those of the same
// name by its prefectures and height: "富士山<剣ヶ峯>, 山梨県, 静岡県; 3776",
// "大山, 鳥取県; 1729" (what precedes "; " finds it).
std::string summit_query(const places::summit& summit);

// The summit a stored text names: the one it was made from (summit_query),
// else its best match (places::find_summits), or 富士山 when the text is
// empty, too long, or names none.
places::summit reminder_summit(std::string_view query);

// A summit choice from the settings' texts, each unusable one at its
// default: the query kept only when it names a summit.
summit_reminder summit_reminder_of(std::string_view query, std::string_view bodies);

// An alignment ahead, as a reminder says it.
struct summit_event {
  TDateTime time = 0;  // Japan time, to the second
  std::string name;    // "ダイヤモンド（富士山<剣ヶ峯>・太陽が沈む）"
  std::string detail;  // "ずれ 0.4′ 右（0.02 径）"
};

// The body's centre on the summit (within one semidiameter; near misses are
// not reminders) strictly after `now` and at or before `until`, at a site
// (degrees north and east, the eye's height in metres), in time order.
std::vector<summit_event> summit_events(const summit_reminder& choice, TDateTime now,
                                        TDateTime until, double latitude, double longitude,
                                        double elevation_m);

}  // namespace tovalin
