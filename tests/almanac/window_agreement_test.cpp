// For Asia/Tokyo the almanac's six events and bearings are the window's
// texts, day after day, whatever the clock reads when the window computes them.

#include <gtest/gtest.h>

#include "almanac/almanac.h"
#include "cli/session.h"
#include "text/bearing.h"
#include "text/label_format.h"

namespace tovalin::almanac {
namespace {

struct place {
  const char* name;
  double latitude;
  double longitude;
};

// Japan from south to north, two Arctic sites where the sun and the moon
// stay up or down for days, and two southern ones.
constexpr place places[] = {
    {"Naha", 26.2124, 127.6809},        {"Tokyo", 35.6895, 139.6917},
    {"Sapporo", 43.0621, 141.3544},     {"Tromso", 69.6492, 18.9553},
    {"Longyearbyen", 78.2232, 15.6267}, {"Sydney", -33.8688, 151.2093},
    {"McMurdo", -77.85, 166.67},
};

// The window's labels of the daily panel, for the site, with its clock at t.
struct window_panel {
  std::string time[window_event_count];
  std::string bearing[window_event_count];
};

window_panel window_at(const place& p, TDateTime t) {
  cli::options o;
  o.latitude = p.latitude;
  o.longitude = p.longitude;
  o.coordinates_text = p.name;
  const cli::headless_window w = cli::start_window(o, t, {});
  const TForm1& f = *w.form;
  return {{f.JIKOKU_AKE.caption(), f.JIKOKU_DE.caption(), f.JIKOKU_IRI.caption(),
           f.JIKOKU_KURE.caption(), f.JIKOKU_DE_MOON.caption(), f.JIKOKU_IRI_MOON.caption()},
          {"", f.HOUI_STR_DE.caption(), f.HOUI_STR_IRI.caption(), "", f.HOUI_STR_DE_MOON.caption(),
           f.HOUI_STR_IRI_MOON.caption()}};
}

TEST(WindowAgreement, TokyoTimesAndBearingsAreTheWindowsTextsForAWholeYear) {
  const time_zone tokyo("Asia/Tokyo");
  for (const place& p : places) {
    calculator calc({p.name, p.latitude, p.longitude}, tokyo, day_request::window_panel());
    int missing = 0;
    for (const civil_date date : dates_of(year_span(2026))) {
      const day_record r = calc.day(date);
      // A different clock time every day: 00:00:00.000 to 23:59:59.999.
      const int ms_of_day = (date.month * 7919 + date.day * 104729) % 86400000;
      const TDateTime now = encode_date_time(date.year, date.month, date.day) +
                            static_cast<double>(ms_of_day) / ms_per_day;
      const window_panel w = window_at(p, now);
      for (const day_event_row& row : window_events()) {
        const auto i = static_cast<std::size_t>(row.event);
        SCOPED_TRACE(std::string(p.name) + " " + iso_date(date) + " " + row.name);
        if (!r.events[i]) {
          // The window shows a missing event as 00:00:00.
          EXPECT_EQ(w.time[i], "00:00:00");
          ++missing;
          continue;
        }
        EXPECT_EQ(r.events[i]->at.local, r.events[i]->at.clock);
        EXPECT_EQ(format_clock_time(r.events[i]->at.local), w.time[i]);
        if (row.has_bearing) {
          EXPECT_EQ(bearing_text(r.events[i]->azimuth), w.bearing[i]);
        }
      }
    }
    // The polar sites' days without sunrise, sunset or twilight are checked too.
    if (std::abs(p.latitude) > 69) {
      EXPECT_GT(missing, 60) << p.name;
    }
  }
}

}  // namespace
}  // namespace tovalin::almanac
