/*
 * Finds crossings by moving the caller's body through a day and watching the sign of a difference,
 * either an altitude less its target or the hour angle. Both find_crossing overloads go through
 * search_day, which hands first_crossing the difference and puts the body back afterwards. The
 * body is the state they share, so two searches must not use the same one at once.
 */
#include "sky/events.h"

#include "sky/coordinates.h"

namespace tovalin {

namespace {

// Puts the body back at its entry date-time on every return path.
class restore_on_exit {
 public:
  explicit restore_on_exit(astro& body) : body_(body), saved_(body.get_datetime()) {}
  ~restore_on_exit() { body_.set_datetime(saved_); }
  // A copy would put the body back a second time, when the copy is destroyed.
  restore_on_exit(const restore_on_exit&) = delete;
  restore_on_exit& operator=(const restore_on_exit&) = delete;
  TDateTime saved() const { return saved_; }

 private:
  astro& body_;
  TDateTime saved_;
};

// Searches the day for the difference that at_time gives of the body moved
// to each instant.
template <class Difference>
std::optional<TDateTime> search_day(astro& body, const day_scan& day, bool rising,
                                    Difference&& at_time) {
  const restore_on_exit guard(body);
  auto difference = [&](TDateTime t) {
    // The body must be moved first, because at_time takes no instant and reads whatever the body
    // holds.
    body.set_datetime(t);
    return at_time();
  };
  return first_crossing(
      day, rising, [&](int i) { return difference(day[i]); }, difference);
}

}  // namespace

// The day is taken from the body's own date-time, before search_day starts to move it.
TDateTime find_crossing(astro& body, double latitude, double longitude, bool rising,
                        target_altitude target) {
  // The altitude is taken first, then the target.
  const std::optional<TDateTime> found =
      search_day(body, day_scan::japan_day_of(body.get_datetime()), rising, [&] {
        const double alt = altitude(body, latitude, longitude);
        return alt - (body.*target)();
      });
  return found.value_or(0);
}

double target_altitude_of(crossing_target target, const astro& body) {
  switch (target) {
    case crossing_target::horizon:
      return body.horizon_altitude();
    case crossing_target::twilight:
      return body.twilight_altitude();
    case crossing_target::civil:
      // Adding the parallax to the target gives the same difference as subtracting it from the
      // altitude.
      return civil_depression + body.parallax();
    case crossing_target::nautical:
      return nautical_depression + body.parallax();
    case crossing_target::astronomical:
      return astronomical_depression + body.parallax();
    case crossing_target::meridian:
      // The meridian has no target altitude and falls through to 0; crossing_difference returns
      // the hour angle before it would ask for one.
      break;
  }
  return 0;
}

double crossing_difference(crossing_target target, const astro& body, double latitude,
                           double longitude) {
  // Half a turn from the transit the hour angle jumps from 180 to -180. That is a fall, so a
  // rising search passes over it, while a falling search would close in on the jump.
  if (target == crossing_target::meridian) return hour_angle(body, latitude, longitude);
  const double alt = altitude(body, latitude, longitude);
  return alt - target_altitude_of(target, body);
}

std::optional<TDateTime> find_crossing(astro& body, double latitude, double longitude, bool rising,
                                       crossing_target target, const day_scan& day) {
  return search_day(body, day, rising,
                    [&] { return crossing_difference(target, body, latitude, longitude); });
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
