#include "sky/events.h"

#include <array>

#include "ephemeris/time_argument.h"
#include "sky/coordinates.h"

namespace tovalin {

namespace {

constexpr int scan_count = 48;

// Sample offsets after midnight as fractions of a day: every half hour from
// 00:30:00 to 23:30:00, then 23:59:59 instead of 24:00:00.
constexpr std::array<double, scan_count> make_scan_offsets() {
  std::array<double, scan_count> offsets{};
  for (int i = 1; i < scan_count; ++i) {
    const long long ms = (i / 2) * 3600000LL + (i % 2) * 1800000LL;
    offsets[i - 1] = static_cast<double>(ms) / ms_per_day;
  }
  offsets[scan_count - 1] = (23 * 3600000.0 + 59 * 60000.0 + 59 * 1000.0) / ms_per_day;
  return offsets;
}

constexpr std::array<double, scan_count> scan_offsets = make_scan_offsets();
constexpr double stop_width = 1000.0 / ms_per_day;  // one second

// Puts the body back at its entry date-time on every return path.
class restore_on_exit {
 public:
  explicit restore_on_exit(astro& body) : body_(body), saved_(body.get_datetime()) {}
  ~restore_on_exit() { body_.set_datetime(saved_); }
  restore_on_exit(const restore_on_exit&) = delete;
  restore_on_exit& operator=(const restore_on_exit&) = delete;
  TDateTime saved() const { return saved_; }

 private:
  astro& body_;
  TDateTime saved_;
};

// Altitude above the target at t, degrees; the altitude is taken first.
double difference_at(astro& body, TDateTime t, double latitude, double longitude,
                     target_altitude target) {
  body.set_datetime(t);
  const double alt = altitude(body, latitude, longitude);
  return alt - (body.*target)();
}

bool brackets(bool rising, double before, double after) {
  return rising ? (before < 0 && after > 0) : (before > 0 && after < 0);
}

}  // namespace

TDateTime find_crossing(astro& body, double latitude, double longitude, bool rising,
                        target_altitude target) {
  const restore_on_exit guard(body);
  const TDateTime midnight = day_number(guard.saved());

  TDateTime prev = midnight;
  double d_prev = difference_at(body, prev, latitude, longitude, target);
  if (d_prev == 0) return midnight;

  TDateTime cur = 0;
  bool found = false;
  for (const double offset : scan_offsets) {
    cur = midnight + offset;
    const double d_cur = difference_at(body, cur, latitude, longitude, target);
    if (d_cur == 0) return cur;
    if (brackets(rising, d_prev, d_cur)) {
      found = true;
      break;
    }
    prev = cur;
    d_prev = d_cur;
  }
  if (!found) return 0;

  // prev: below the target when rising (above when falling); cur: the other side.
  TDateTime mid;
  for (;;) {
    mid = (prev + cur) * 0.5;
    const double d = difference_at(body, mid, latitude, longitude, target);
    if (d == 0) break;
    if ((d < 0) == rising) {
      prev = mid;
    } else {
      cur = mid;
    }
    if (cur - prev <= stop_width) break;
  }
  return mid;
}

TDateTime dawn_time(astro& body, double latitude, double longitude) {
  return find_crossing(body, latitude, longitude, true, &astro::twilight_altitude);
}

TDateTime rise_time(astro& body, double latitude, double longitude) {
  return find_crossing(body, latitude, longitude, true, &astro::horizon_altitude);
}

TDateTime set_time(astro& body, double latitude, double longitude) {
  return find_crossing(body, latitude, longitude, false, &astro::horizon_altitude);
}

TDateTime dusk_time(astro& body, double latitude, double longitude) {
  return find_crossing(body, latitude, longitude, false, &astro::twilight_altitude);
}

}  // namespace tovalin
