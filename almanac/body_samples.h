#pragma once
// One body's evaluations over one local day's samples, each made at most
// once and shared by every search of the day for that body. The searches'
// results are the very doubles separate searches give (find_crossing over
// the same day): each difference is computed from the same evaluation, in
// the same order, as crossing_difference computes it. A sample or a
// midpoint whose sign bounds on the difference's rate and curvature already
// give is not computed at all: the halving takes the same steps.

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

  // A difference computed near a crossing being refined.
  struct node {
    TDateTime t = 0;
    double d = 0;
    double altitude = 0;  // the body's, degrees
    bool known = false;
  };

  evaluation& evaluated(evaluation& e, TDateTime t);
  double difference(evaluation& e, crossing_target target);
  TDateTime refined(int index, bool rising, crossing_target target);
  // Whether the difference at sample i has the sign of d_known, the
  // difference at sample `known` (before i), and is not 0: so when it cannot
  // change that much in the time between them.
  bool keeps_sign(int known, double d_known, int i, crossing_target target) const;
  // The sample's difference as a node, unknown when the sample was skipped.
  node node_at_sample(int i, crossing_target target);
  // The sign of the difference at t, between the nodes, when the bounds on
  // its rate and curvature give it: -1 or 1 (never 0 there), else 0.
  int known_sign(const node& before, const node& after, TDateTime t, crossing_target target) const;

  std::unique_ptr<astro> body_;
  double latitude_;
  double longitude_;
  double altitude_rate_;       // degrees per day: a bound on an altitude's rate here
  double altitude_curvature_;  // degrees per day squared: on its second derivative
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
