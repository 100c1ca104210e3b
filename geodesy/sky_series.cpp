/*
 * Answers a TT Julian date from two cached blocks, one for the sun and one for the moon. A block
 * that does not hold the date is rebuilt from the precise ephemeris; the positions are then
 * interpolated and the sidereal time advanced from the moon block's centre. Only one block per
 * body is kept, so dates asked for in order are cheap, while jumping to and fro rebuilds blocks
 * each time.
 */
#include "geodesy/sky_series.h"

#include <cmath>

#include "precise/positions.h"
#include "time/instant.h"

namespace tovalin::geodesy {

namespace {

constexpr double pi = 3.14159265358979323846;
// Sidereal degrees per day of UT; TT days are the same length to 1e-10.
constexpr double sidereal_degrees_per_day = 360.98564736629;
constexpr double sun_block_days = 16;
constexpr double moon_block_days = 2;

// The Chebyshev nodes of the first kind on [-1, 1] and their barycentric
// weights, computed once per size.
template <int n>
struct chebyshev {
  std::array<double, n> node{};
  std::array<double, n> weight{};
  chebyshev() {
    for (int j = 0; j < n; ++j) {
      node[j] = std::cos((2 * j + 1) * pi / (2 * n));
      weight[j] = ((j % 2) ? -1.0 : 1.0) * std::sin((2 * j + 1) * pi / (2 * n));
    }
  }
};

template <int n>
const chebyshev<n>& nodes_of() {
  static const chebyshev<n> c;
  return c;
}

template <int n>
eclipses::vec3 interpolate(const std::array<eclipses::vec3, n>& values, double x) {
  const chebyshev<n>& c = nodes_of<n>();
  eclipses::vec3 sum{0, 0, 0};
  double weights = 0;
  for (int j = 0; j < n; ++j) {
    // At a node the weight below would divide by zero, so the stored value is returned as it is.
    if (x == c.node[j]) return values[j];
    const double w = c.weight[j] / (x - c.node[j]);
    for (int k = 0; k < 3; ++k) sum[k] += w * values[j][k];
    weights += w;
  }
  return {sum[0] / weights, sum[1] / weights, sum[2] / weights};
}

// The block of `days` that holds jd, on a grid from a fixed epoch, so that
// every search of a date builds the same blocks.
double block_centre(double jd, double days) {
  // With 2-day blocks, 2460000.3 falls in the block from 2460000 to 2460002, whose centre is
  // 2460001.
  return (std::floor(jd / days) + 0.5) * days;
}

}  // namespace

const series_block<sky_series::sun_nodes>& sky_series::sun_block(double jd) {
  if (!sun_ || !sun_->holds(jd)) {
    series_block<sun_nodes> b;
    b.centre = block_centre(jd, sun_block_days);
    b.half_width = sun_block_days / 2;
    for (int j = 0; j < sun_nodes; ++j) {
      const precise::frame_of_date frame(b.centre + b.half_width * nodes_of<sun_nodes>().node[j],
                                         precise::nutation_model::iau2000b);
      b.nodes[j] = precise::sun_apparent(frame).equatorial_km;
    }
    sun_ = b;
  }
  return *sun_;
}

const series_block<sky_series::moon_nodes>& sky_series::moon_block(double jd) {
  if (!moon_ || !moon_->holds(jd)) {
    series_block<moon_nodes> b;
    b.centre = block_centre(jd, moon_block_days);
    b.half_width = moon_block_days / 2;
    for (int j = 0; j < moon_nodes; ++j) {
      const precise::frame_of_date frame(b.centre + b.half_width * nodes_of<moon_nodes>().node[j],
                                         precise::nutation_model::iau2000b);
      b.nodes[j] = precise::moon_apparent(frame).equatorial_km;
    }
    const precise::frame_of_date frame(b.centre, precise::nutation_model::iau2000b);
    // Belongs to the moon block and changes only with it, since at measures the elapsed time from
    // that block's centre.
    gast_centre_ = precise::greenwich_apparent_sidereal_time(
        time::moment::from_jd_tt(b.centre).jd_ut(), frame);
    moon_ = b;
  }
  return *moon_;
}

eclipses::sun_and_moon sky_series::at(double jd_tt) {
  const series_block<sun_nodes>& sun = sun_block(jd_tt);
  const series_block<moon_nodes>& moon = moon_block(jd_tt);
  // Must follow the call to moon_block, which may replace gast_centre_. fmod keeps the sign of its
  // argument, so a date before the centre can give a negative angle, which the next line lifts
  // into [0, 360).
  double gast = std::fmod(gast_centre_ + sidereal_degrees_per_day * (jd_tt - moon.centre), 360.0);
  if (gast < 0) gast += 360;
  return {jd_tt, interpolate<sun_nodes>(sun.nodes, (jd_tt - sun.centre) / sun.half_width),
          interpolate<moon_nodes>(moon.nodes, (jd_tt - moon.centre) / moon.half_width), gast};
}

}  // namespace tovalin::geodesy
