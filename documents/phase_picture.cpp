#include "documents/phase_picture.h"

#include <algorithm>
#include <cmath>

namespace tovalin::documents {

limb_side bright_limb_side(bool waxing, double latitude) {
  const bool north = !(latitude < 0);
  return waxing == north ? limb_side::right : limb_side::left;
}

namespace {

using op = path_command::op;

// Angles on the page, counter-clockwise from +x: the top and the bottom of
// the disk.
constexpr double top_deg = 90;
constexpr double bottom_deg = 270;

path_command arc(double rx, double start_deg, double sweep_deg, double end_y) {
  path_command c;
  c.kind = op::arc_to;
  c.x = 0;
  c.y = end_y;
  c.rx = rx;
  c.ry = 1;
  c.start_deg = start_deg;
  c.sweep_deg = sweep_deg;
  return c;
}

}  // namespace

std::vector<path_command> lit_outline(double illuminated_fraction, limb_side bright_side) {
  const double k =
      std::clamp(std::isnan(illuminated_fraction) ? 0.0 : illuminated_fraction, 0.0, 1.0);
  if (k == 0) return {};
  // Counter-clockwise on the page from the top through the left limb.
  const double toward_left = bright_side == limb_side::left ? 180 : -180;
  std::vector<path_command> path;
  path.push_back({op::move_to, 0, -1});
  path.push_back(arc(1, top_deg, toward_left, 1));
  // The terminator's half-width on the x axis.
  const double a = std::abs(1 - 2 * k);
  if (a == 0) {
    path.push_back({op::line_to, 0, -1});
  } else {
    // From the bottom back to the top: through the bright side for a
    // crescent, through the dark side for a gibbous moon.
    const bool through_bright = k < 0.5;
    const double sweep = through_bright ? -toward_left : toward_left;
    path.push_back(arc(a, bottom_deg, sweep, -1));
  }
  path.push_back({op::close});
  return path;
}

}  // namespace tovalin::documents
