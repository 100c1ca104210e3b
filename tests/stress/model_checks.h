#pragma once
// Checks shared by the long runs of the window model: what a label may look
// like, the daily panel the core gives for a day and site, and the new moons
// around the clock reading. Each check returns an empty string when it holds,
// otherwise what was wrong, so that a run can stop after a few failures
// instead of printing one per tick.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/TovalinUnit1.h"
#include "ephemeris/datetime.h"
#include "stress/label_texts.h"

namespace tovalin::stress {

// Sanitized builds run a thinner sweep: AddressSanitizer at -O0 is several
// times slower, and the point there is memory safety, not coverage of time.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized_build = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool sanitized_build = true;
#else
constexpr bool sanitized_build = false;
#endif
#else
constexpr bool sanitized_build = false;
#endif

// ---------------------------------------------------------------------------
// The window

// The ten labels of the daily panel, in the window's order.
struct daily_panel {
  std::vector<std::string> texts;
  bool operator==(const daily_panel&) const = default;
};
daily_panel shown_panel(const TForm1& form);
// What the core gives for the local day of now at a site.
daily_panel expected_panel(TDateTime now, double latitude, double longitude);
std::string describe(const daily_panel& panel);

// Every label holds a finite number, a clock time or a bearing text, within
// the range of its quantity, and the caption shows the clock as expected.
std::string check_label_texts(const TForm1& form, const std::string& expected_caption);

// Last new moon <= now < next new moon, as searched and as shown, except in
// the last second before a new moon (the search stops up to a second short
// of it, and a reading in between is left after the "next" one;
// *in_last_second tells when that was so); both are new moons (the phase
// within a few minutes of the moon's motion of 0) a lunation apart.
// checked_pair caches the last pair found good, so that unchanged labels are
// not checked again.
std::string check_new_moons(const TForm1& form, TDateTime now, std::string& checked_pair,
                            bool* in_last_second = nullptr);

// Each shown rise, set, dawn and dusk of the daily panel checked without the
// search: a shown time lies within a second or two of the body crossing its
// target altitude in the right direction, and its bearing is the body's
// azimuth then; "00:00:00" is either such a crossing or, when a plain scan
// of the day's altitudes (not the search) finds no crossing the search must
// see, shown with the bearing of the body at date-time 0.
struct event_tally {
  long crossings = 0;  // shown times checked as crossings
  long missing = 0;    // days without the event, shown as 00:00:00
};
std::string check_daily_events(const TForm1& form, TDateTime now, double latitude, double longitude,
                               event_tally* tally = nullptr);

// ---------------------------------------------------------------------------
// Running the window

// The main window over a sites file in a temporary folder, started at start,
// with a settable clock and icons whose bytes are their own file names.
// Process-wide state is reset before and after.
class model_run {
 public:
  model_run(const std::string& sites_file, TDateTime start);
  ~model_run();
  model_run(const model_run&) = delete;
  model_run& operator=(const model_run&) = delete;

  TForm1& form() { return *form_; }
  const std::vector<std::string>& errors() const { return errors_; }

  // Sets the clock, then runs a handler as the platform does.
  void at(TDateTime now, const std::function<void(TForm1&)>& handler);
  void tick(TDateTime now) {
    at(now, [](TForm1& f) { f.Timer1.tick(); });
  }
  void select_site(TDateTime now, int index) {
    at(now, [index](TForm1& f) { f.BashoSelect.user_select(index); });
  }

 private:
  std::string dir_;
  TDateTime now_ = 0;
  std::vector<std::string> errors_;
  std::unique_ptr<TForm1> form_;
};

}  // namespace tovalin::stress
