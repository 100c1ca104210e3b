// What the almanac window remembers: a round trip through the stored texts,
// and stored texts that name nothing known.

#include "app/almanac_settings.h"

#include <gtest/gtest.h>

namespace tovalin {
namespace {

// Each call builds a new view with one site, an empty zone text and a fixed clock, so two views
// differ only in what a test sets on them.
almanac_browser osaka_view() {
  return almanac_browser({{{"大阪", 34.6937, 135.5023}, ""}}, 0, {},
                         [] { return encode_date_time(2026, 3, 10, 21, 0, 5); });
}

TEST(AlmanacSettings, ChoicesComeBackInAFreshView) {
  almanac_browser before = osaka_view();
  ASSERT_FALSE(before.set_zone("Europe/London").has_value());
  before.set_shown(day_event::civil_dawn, true);
  before.set_shown(day_event::moonrise, false);
  before.set_bearing(bearing_form::window);
  before.set_shown(calendar_column::rokuyo, false);
  // The night flag is not read from the view: the caller passes it beside the view, and it comes
  // back as stored.night.
  const almanac_settings stored = settings_of(before, true);
  EXPECT_EQ(stored.zone, "Europe/London");
  EXPECT_EQ(stored.bearing, "window");
  EXPECT_TRUE(stored.night);

  almanac_browser after = osaka_view();
  apply_settings(after, stored);
  EXPECT_EQ(after.zone().name(), "Europe/London");
  EXPECT_EQ(after.events(), before.events());
  EXPECT_EQ(after.bearing(), bearing_form::window);
  // Rokuyo alone is missing from the columns a fresh view shows, so hiding it in the first view
  // has reached the second.
  EXPECT_EQ(after.calendar_columns(),
            (std::vector<calendar_column>{calendar_column::lunisolar, calendar_column::holiday,
                                          calendar_column::day_note}));
  // None shown is a choice too.
  for (const calendar_column_choice& c : calendar_column_choices()) {
    after.set_shown(c.column, false);
  }
  // The roles swap here: the first view still shows three columns, so an empty list afterwards can
  // only come from the stored settings.
  apply_settings(before, settings_of(after, false));
  EXPECT_TRUE(before.calendar_columns().empty());
  // Hiding calendar columns and passing another night flag leave the events text as it was first
  // stored.
  EXPECT_EQ(settings_of(after, true).events, stored.events);
}

TEST(AlmanacSettings, UnknownStoredTextsKeepTheViewsOwnChoices) {
  const struct {
    const char* why;
    almanac_settings stored;
    std::vector<day_event> events;
  } cases[] = {
      {"nothing stored", {}, default_almanac_events()},
      {"unknown names only",
       {"Asia/Tokio", "sunrize,,", "wide", false, "lunar"},
       default_almanac_events()},
      // Known names among unknown ones are shown, in the window's order.
      {"some known",
       {"", "moonset,nope,dawn", "", false, {}},
       {day_event::dawn, day_event::moonset}},
  };
  for (const auto& c : cases) {
    // A new view for each case keeps one case's events from passing for the next one's defaults.
    almanac_browser view = osaka_view();
    apply_settings(view, c.stored);
    EXPECT_EQ(view.zone().name(), "Asia/Tokyo") << c.why;
    EXPECT_EQ(view.events(), c.events) << c.why;
    EXPECT_EQ(view.bearing(), bearing_form::compact) << c.why;
  }
}

}  // namespace
}  // namespace tovalin
