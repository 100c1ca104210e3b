#pragma once
// The picture of one eclipse from one site, as geometry: circles on a page
// (x to the right, y DOWN, as phase_picture.h) and the lines of text that
// go beside them. Toolkit-free: the window paints it with QPainter and
// eclipse_svg writes it as SVG.
//
// Solar: the sun's and the moon's discs at the local maximum, as seen from
// the site (topocentric), in units of the sun's apparent radius, the sun
// centred on (0, 0); the zenith is up, so the picture is the sky as the
// observer sees it facing the sun.
//
// Lunar: the Earth's penumbra and umbra at greatest eclipse centred on
// (0, 0) and the moon's disc at each geocentric contact, all in equatorial
// Earth radii at the moon's distance (the unit of the eclipse's gamma);
// north is up and east to the left, the sky as seen from the northern
// hemisphere facing south, so the moon moves right to left through the
// shadow.

#include <array>
#include <string>
#include <vector>

#include "documents/eclipse_document.h"
#include "documents/picture_labels.h"

namespace tovalin::documents {

struct picture_circle {
  double x = 0;
  double y = 0;  // down
  double radius = 0;
  std::string label;    // lunar contacts: "P1", "U1", "最大"...; else empty
  bool visible = true;  // lunar contacts: the moon above the site's horizon
  // Lunar contacts: how dark the moon is there, 0 (outside the shadow) to 1
  // (wholly in the umbra): the parts of its diameter in the penumbra and
  // in the umbra, weighted 0.3 and 0.7.
  double darkness = 0;
};

// The sky behind the drawing, by the sun's geometric altitude at the site
// at the instant drawn: day above the horizon, twilight down to -12
// degrees, night below; and night in totality.
enum class sky_kind { day, twilight, night };
sky_kind sky_of(double sun_altitude);

struct eclipse_picture {
  bool solar = true;
  std::string title;        // "2026年3月3日 皆既月食"
  std::string orientation;  // "上が天頂" / "上が北・左が東"
  // Solar: the sun (radius 1 at the origin) and, when the site sees the
  // eclipse, the moon at maximum. Lunar: the penumbra then the umbra.
  std::vector<picture_circle> discs;
  // Lunar: the moon at P1, U1, U2, greatest, U3, U4, P4 as they occur.
  // Solar: the moon's outline at C1, C2, C3, C4 as they occur at the site.
  std::vector<picture_circle> path;
  sky_kind sky = sky_kind::day;
  double sun_altitude = 0;  // degrees, at the instant drawn
  // The part of the frame below the site's horizon at the instant drawn
  // (maximum, or greatest lunar eclipse), as a polygon (picture units, y
  // down); empty when the horizon is out of the frame below. The
  // horizon is a straight line on the picture's plane (gnomonic), its two
  // ends on the frame in `horizon` when it crosses the frame.
  std::vector<std::array<double, 2>> ground;
  std::vector<std::array<double, 2>> horizon;
  bool below_horizon = false;  // the frame wholly under the horizon
  bool corona = false;         // total at the site: the sun's corona
  // The path's labels (the contacts' names, or the solar contacts' local
  // times), placed inside the frame and clear of each other.
  std::vector<picture_label> labels;
  // What a reader needs beside the drawing: the local times of the
  // contacts, the magnitude, the obscuration and the sun's altitude, or
  // each lunar contact with whether the moon is up.
  std::vector<std::string> lines;
  // Every circle lies within [-extent, extent] in x and y.
  double extent = 1;
};

// The picture of an eclipse of a document made with a site (its times on
// the document's zone clock). A solar eclipse the site does not see gets
// the sun alone and a line saying so; a lunar one gets the path with every
// contact marked not visible.
eclipse_picture make_eclipse_picture(const eclipse_entry& e, const eclipse_site& site);

// The shades the SVG and the window share, "#rrggbb": the sky, the labels
// on it, the ground under the horizon, and the moon darkened by the
// shadow (darkness 0 to 1).
const char* sky_colour(sky_kind k);
const char* label_colour(sky_kind k);
inline constexpr const char* ground_colour = "#3d3a30";
std::string shadowed_moon_colour(double darkness);

// The picture as a standalone SVG image `size` pixels square, for HTML
// pages: the same circles and the title, without the text lines.
std::string eclipse_svg(const eclipse_picture& picture, int size);

}  // namespace tovalin::documents
