#pragma once
// The picture of the moon's phase as geometry: the outline of the lit part
// of a unit disk, as path commands that an SVG path and a QPainterPath both
// take directly. The disk is centred on (0, 0) with radius 1, x to the
// right and y DOWN, as on a page or a screen.

#include <vector>

namespace tovalin::documents {

enum class limb_side { right, left };

// The side of the disk on which the bright limb stands for an observer
// facing the moon upright: the waxing moon's right from the northern
// hemisphere (latitude >= 0, degrees), its left from the southern, the
// waning moon's the other side.
limb_side bright_limb_side(bool waxing, double latitude);

// One step of an outline.
struct path_command {
  enum class op { move_to, line_to, arc_to, close };
  op kind = op::move_to;
  // move_to, line_to, arc_to: the point reached.
  double x = 0;
  double y = 0;
  // arc_to: part of the ellipse centred on (0, 0) with semi-axes rx (along
  // x) and ry (along y), from the angle start_deg through sweep_deg, degrees
  // measured from +x and counter-clockwise as seen on the page (QPainter's
  // arcTo convention: its rectangle is (-rx, -ry, 2rx, 2ry)). rx and ry
  // are above 0: a straight terminator is a line_to.
  double rx = 0;
  double ry = 0;
  double start_deg = 0;
  double sweep_deg = 0;
};

// The outline of the lit part for an illuminated fraction k (taken in
// [0, 1]): the half of the limb on the bright side, from the top (0, -1) to
// the bottom (0, 1), then back to the top along the terminator, the half
// ellipse with semi-axes |1 - 2k| and 1, bulging toward the bright side for
// a crescent (k < 0.5) and away from it for a gibbous moon; a straight line
// at k = 0.5. The enclosed area is k times the disk's. Empty at k = 0 (new
// moon: nothing to fill); at k = 1 the two halves make the whole circle.
std::vector<path_command> lit_outline(double illuminated_fraction, limb_side bright_side);

}  // namespace tovalin::documents
