#include "documents/align_picture.h"

#include <algorithm>
#include <cmath>

#include "almanac/calendar.h"
#include "documents/align_parts.h"
#include "documents/align_writers.h"
#include "documents/figure_text.h"
#include "text/date_text.h"
#include "text/number_text.h"

namespace tovalin::documents {

namespace {

constexpr double degree = 3.14159265358979323846 / 180;
// The path drawn beyond the disc: this many seconds either side of the
// crossing set the frame (the track may hold more, cut at the frame).
constexpr double framed_seconds = 240;
// The horizon is brought into the frame when it lies within this many
// degrees of the summit: beyond, the disc would be too small to read.
constexpr double horizon_reach = 2.5;

double signed_angle(double degrees) {
  double a = std::fmod(degrees, 360.0);
  if (a > 180) a -= 360;
  if (a <= -180) a += 360;
  return a;
}

picture_circle circle_at(const geodesy::body_place& p, const geodesy::summit_view& view) {
  picture_circle c;
  c.x = signed_angle(p.azimuth - view.azimuth) * std::cos(p.altitude * degree);
  c.y = view.apparent_elevation - p.altitude;
  c.radius = p.semidiameter;
  return c;
}

std::string local_time(const almanac::zoned_instant& at) {
  return clock_text(at) + pass_mark(at.pass);
}

void add_ground(align_picture& p) {
  const double e = p.extent;
  const double y = p.horizon_y;
  if (y >= e) return;
  p.below_horizon = y <= -e;
  const double top = std::max(y, -e);
  p.ground = {{-e, top}, {e, top}, {e, e}, {-e, e}};
  if (!p.below_horizon) p.horizon = {{{-e, y}}, {{e, y}}};
}

std::vector<std::string> lines_of(const almanac::alignment_span& span,
                                  const geodesy::alignment& a) {
  const geodesy::summit_view& v = span.search.view;
  const language ja = language::ja;
  std::vector<std::string> lines;
  lines.push_back(std::string(body_words(a.which, ja)) + "が" + event_words(a.kind, ja) + " " +
                  local_time(a.at) + "（" + span.request.zone.name() + "）");
  lines.push_back("高度 " + dot_decimals_signed(a.place.altitude, 3) + "°　方位 " +
                  dot_decimals(a.place.azimuth, 3) + "°");
  lines.push_back("ずれ " + offset_words(a, ja) + "（直径の " +
                  dot_decimals(std::abs(a.offset_diameters), 2) + "）");
  lines.push_back("視直径 " + dot_decimals(a.place.semidiameter * 120, 1) + "′");
  if (a.which == geodesy::body::moon) {
    lines.push_back("輝面比 " + dot_decimals(a.place.illuminated, 3) + "　" +
                    phase_words(a.elongation, ja));
  }
  lines.push_back("山頂 " + target_title(span));
  lines.push_back("山頂の方位 " + dot_decimals(v.azimuth, 2) + "°　距離 " +
                  dot_decimals(v.distance_km, 2) + " km");
  lines.push_back("山頂の見かけの高度 " + dot_decimals_signed(v.apparent_elevation, 3) + "°");
  return lines;
}

}  // namespace

std::string summit_short_name(const std::string& name) {
  const std::size_t bracket = name.find('<');
  return bracket == std::string::npos ? name : name.substr(0, bracket);
}

align_picture make_align_picture(const almanac::alignment_span& span, const geodesy::alignment& a,
                                 const almanac::alignment_track& track) {
  const geodesy::summit_view& v = span.search.view;
  align_picture p;
  p.sun = a.which == geodesy::body::sun;
  p.illuminated = a.place.illuminated;
  const civil_date date = almanac::local_date(a.at);
  p.title = year_month_day_ja(date.year, date.month, date.day) + " " + local_time(a.at) + " " +
            mark_words(a, language::ja);
  p.orientation = "上が天頂・方位 " + dot_decimals(v.azimuth, 1) + "°（" +
                  compass_point(v.azimuth, language::ja) + "）を向いて";
  p.disc = circle_at(a.place, v);
  // The great circle's direction at the moon toward the sun, from the
  // zenith's direction (up) toward increasing azimuth (right).
  const double h1 = a.place.altitude * degree;
  const double h2 = track.sun.altitude * degree;
  const double dA = (track.sun.azimuth - a.place.azimuth) * degree;
  const double right = std::sin(dA) * std::cos(h2);
  const double up = std::cos(h1) * std::sin(h2) - std::sin(h1) * std::cos(h2) * std::cos(dA);
  const double norm = std::hypot(right, up);
  if (norm > 0) p.toward_sun = {right / norm, -up / norm};
  p.summit_name = summit_short_name(span.request.target.name);
  if (p.summit_name.empty()) p.summit_name = "山頂";
  p.horizon_y = v.apparent_elevation;
  p.sun_altitude = track.sun_altitude;
  p.sky = sky_of(track.sun_altitude);

  // The frame: the disc, its path a few minutes either side, the summit
  // and, when near, the horizon.
  double extent = std::max(std::abs(p.disc.x), std::abs(p.disc.y)) + p.disc.radius;
  for (const almanac::track_point& t : track.points) {
    if (std::abs(t.seconds) > framed_seconds) continue;
    const picture_circle c = circle_at(t.place, v);
    extent = std::max({extent, std::abs(c.x), std::abs(c.y)});
  }
  if (std::abs(v.apparent_elevation) <= horizon_reach)
    extent = std::max(extent, std::abs(v.apparent_elevation) + 0.1);
  p.extent = extent * 1.15;

  // The path's labels on the sky's side of it, the crossing's on the other.
  double along_x = 0;
  double along_y = -1;
  if (track.points.size() >= 2) {
    const picture_circle first = circle_at(track.points.front().place, v);
    const picture_circle last = circle_at(track.points.back().place, v);
    along_x = last.x - first.x;
    along_y = last.y - first.y;
  }
  double side_x = along_y;
  double side_y = -along_x;
  if (side_y > 0 || (side_y == 0 && side_x < 0)) {
    side_x = -side_x;
    side_y = -side_y;
  }
  std::vector<label_anchor> anchors;
  anchors.push_back({p.disc.x, p.disc.y, p.disc.radius, local_time(a.at), -side_x, -side_y});
  anchors.push_back({0, 0, p.extent / 40, p.summit_name, 0, 1});
  for (const almanac::track_point& t : track.points) {
    picture_circle c = circle_at(t.place, v);
    if (std::abs(c.x) > p.extent || std::abs(c.y) > p.extent) continue;
    const std::string hhmmss = local_time(t.at);
    c.label = t.seconds == 0 ? hhmmss : hhmmss.substr(0, 5) + hhmmss.substr(8);
    p.path.push_back(c);
    // Every other minute named: a minute's way is about a third of the
    // sun's diameter, too close for a label each.
    const bool even = hhmmss.size() >= 5 && (hhmmss[4] - '0') % 2 == 0;
    if (t.seconds != 0 && even)
      anchors.push_back({c.x, c.y, p.disc.radius * 0.3, c.label, side_x, side_y});
  }
  p.labels = place_labels(anchors, p.extent, p.extent / 9);
  // No minute's label over the disc or the summit's mark: the first two
  // (the crossing's and the summit's) are placed clear of them.
  const double r = p.disc.radius;
  const picture_label disc_box{p.disc.x - r, p.disc.y - r, 2 * r, 2 * r, ""};
  const picture_label summit_box{-p.extent / 10, -p.extent / 40, p.extent / 5, p.extent / 10, ""};
  std::vector<picture_label> kept;
  for (std::size_t i = 0; i < p.labels.size(); ++i) {
    const picture_label& l = p.labels[i];
    if (i < 2 || !(overlap(l, disc_box) || overlap(l, summit_box))) kept.push_back(l);
  }
  p.labels = std::move(kept);
  add_ground(p);
  p.lines = lines_of(span, a);
  return p;
}

}  // namespace tovalin::documents
