#pragma once
// The picture of one crossing of a summit by the sun or the moon
// (almanac/summit_alignments.h), as geometry: the sky facing the summit,
// the zenith up, in degrees on the sky (x to the right along the horizon
// times the cosine of the altitude, as the offsets are measured; y DOWN),
// the summit's apparent place at (0, 0). Toolkit-free: the window and its
// printout paint it (gui/alignment_view.h).

#include <array>
#include <string>
#include <vector>

#include "almanac/summit_alignments.h"
#include "documents/eclipse_picture.h"
#include "documents/picture_labels.h"

namespace tovalin::documents {

struct align_picture {
  std::string title;        // "2027年11月15日 16:22:53 ダイヤモンド"
  std::string orientation;  // "上が天頂・方位 245.9°（西南西）を向いて"
  bool sun = true;
  double illuminated = 1;  // the moon's lit fraction; 1 for the sun
  // The moon's bright limb: the direction on the picture from its centre
  // toward the sun (x right, y down, unit length), along the great circle.
  std::array<double, 2> toward_sun{1, 0};
  // The body at the crossing, its radius the apparent semidiameter.
  picture_circle disc;
  // The body's centre at each whole minute around the crossing that lies in
  // the frame, and at the crossing; label: the local "hh:mm", the
  // crossing's "hh:mm:ss".
  std::vector<picture_circle> path;
  std::string summit_name;  // "富士山", drawn at (0, 0)
  // Where the horizon (apparent altitude 0) lies: y = the summit's apparent
  // elevation. ground: the frame's part below it, as a polygon; horizon its
  // two ends on the frame when it crosses it. below_horizon: the frame is
  // wholly under it (a summit far below the site's horizontal).
  double horizon_y = 0;
  std::vector<std::array<double, 2>> ground;
  std::vector<std::array<double, 2>> horizon;
  bool below_horizon = false;
  sky_kind sky = sky_kind::day;
  double sun_altitude = 0;  // degrees, geometric, at the crossing
  // The times on the path, the crossing's and the summit's name, inside the
  // frame and clear of each other.
  std::vector<picture_label> labels;
  // What a reader needs beside the drawing.
  std::vector<std::string> lines;
  // The frame: [-extent, extent] in x and y, degrees.
  double extent = 1;
};

// The picture of crossing a of span, its path from track_of(span, a).
align_picture make_align_picture(const almanac::alignment_span& span, const geodesy::alignment& a,
                                 const almanac::alignment_track& track);

// "富士山" of "富士山<剣ヶ峯>": the name before its part in angle brackets.
std::string summit_short_name(const std::string& name);

}  // namespace tovalin::documents
