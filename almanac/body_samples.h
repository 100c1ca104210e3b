#pragma once
// One body's evaluations over one local day's samples, each made at most
// once and shared by every search of the day for that body. The searches'
// results are the very doubles separate searches give (find_crossing over
// the same day): each difference is computed from the same evaluation, in
// the same order, as crossing_difference computes it.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "sky/coordinates.h"
#include "sky/day_events.h"
#include "sky/events.h"

namespace tovalin::almanac {

class body_samples {
 public:
  body_samples(body_kind body, double latitude, double longitude);

  // Starts a day: forgets every evaluation of the previous one.
  void start_day(const day_scan& day);
  const day_scan& day() const { return day_; }

  // The difference of a search for `target` at sample i, or at any instant.
  double at_sample(int i, crossing_target target);
  double at(TDateTime t, crossing_target target);

  // The first crossing of the target in the direction, by first_crossing's
  // rules; nullopt when the day holds none.
  std::optional<TDateTime> first_crossing(bool rising, crossing_target target);

  // Seconds of the day during which the difference for the target is above
  // zero: every change of sign between samples refined as a crossing, the day's
  // start and end closing the spans that run over them. 0 when it never is,
  // the day's whole length when it always is.
  double seconds_above(crossing_target target);

  // The body's position at an instant (the one a search returned comes from
  // the search's own evaluation).
  local_position position(TDateTime t);

  double latitude() const { return latitude_; }

  // Evaluations of the body's position since construction: for tests of
  // the sharing.
  std::int64_t evaluations() const { return evaluations_; }

 private:
  static constexpr std::size_t target_count = 6;  // crossing_target's values

  // The body at one instant: its position, and the difference for each
  // target once asked.
  struct evaluation {
    TDateTime t = 0;
    bool positioned = false;
    local_position position{};
    double altitude = 0;
    std::uint8_t have = 0;  // bit k: difference[k] holds target k
    std::array<double, target_count> difference{};
  };

  evaluation& evaluated(evaluation& e, TDateTime t);
  double difference(evaluation& e, crossing_target target);
  TDateTime refined(int index, bool rising, crossing_target target);

  std::unique_ptr<astro> body_;
  double latitude_;
  double longitude_;
  day_scan day_{0, 0};
  std::vector<evaluation> samples_;
  evaluation last_;  // the last instant evaluated off the samples
  // Crossings refined this day: between samples index - 1 and index.
  struct refinement {
    int index;
    crossing_target target;
    TDateTime t;
  };
  std::vector<refinement> refined_;
  std::int64_t evaluations_ = 0;
};

}  // namespace tovalin::almanac
