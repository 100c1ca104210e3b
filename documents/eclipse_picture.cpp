#include "documents/eclipse_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "documents/figure_text.h"
#include "documents/html_parts.h"
#include "eclipses/lunar.h"
#include "text/date_text.h"
#include "text/number_text.h"

namespace tovalin::documents {

namespace {

using eclipses::vec3;

double tt_of(const almanac::zoned_instant& at) {
  return almanac::moment_of(at).jd_tt();
}

vec3 unit(const vec3& v) {
  const double n = eclipses::norm(v);
  return {v[0] / n, v[1] / n, v[2] / n};
}

vec3 cross(const vec3& a, const vec3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// The part of `up` across the line of sight `toward` (both unit vectors),
// made a unit vector; the celestial pole when `up` lies along the sight.
vec3 across(const vec3& up, const vec3& toward) {
  const double along = eclipses::dot(up, toward);
  const vec3 v{up[0] - along * toward[0], up[1] - along * toward[1], up[2] - along * toward[2]};
  if (eclipses::norm(v) < 1e-9) return across({0, 0, 1}, toward);
  return unit(v);
}

// A direction's place on the plane tangent to the sky at `centre`
// (gnomonic: tangents of the angles), x along `right` and y along `up`.
struct tangent_point {
  double x;
  double y;
};

tangent_point on_tangent(const vec3& direction, const vec3& centre, const vec3& up) {
  const vec3 d = unit(direction);
  const double depth = eclipses::dot(d, centre);
  return {eclipses::dot(d, cross(centre, up)) / depth, eclipses::dot(d, up) / depth};
}

std::string minutes_text(const almanac::zoned_instant& at) {
  return clock_text(at).substr(0, 5);
}

std::string date_text(const almanac::zoned_instant& at) {
  const civil_date d = almanac::local_date(at);
  return year_month_day_ja(d.year, d.month, d.day);
}

const eclipse_moment* find_moment(const std::vector<eclipse_moment>& moments, const char* name) {
  for (const eclipse_moment& m : moments)
    if (m.name == name) return &m;
  return nullptr;
}

// What each contact is called on the page.
const char* moment_title(const std::string& name, bool total) {
  static const struct {
    const char* name;
    const char* title;
  } titles[] = {{"C1", "食の始め"},       {"max", "食の最大"},      {"C4", "食の終わり"},
                {"P1", "半影食の始め"},   {"U1", "部分食の始め"},   {"U2", "皆既食の始め"},
                {"greatest", "食の最大"}, {"U3", "皆既食の終わり"}, {"U4", "部分食の終わり"},
                {"P4", "半影食の終わり"}};
  if (name == "C2") return total ? "皆既食の始め" : "金環食の始め";
  if (name == "C3") return total ? "皆既食の終わり" : "金環食の終わり";
  for (const auto& t : titles)
    if (name == t.name) return t.title;
  return "";
}

// The site's zenith (the ellipsoid's normal) in the frame of date.
vec3 zenith_of(const eclipse_site& where, double gast_deg) {
  const double theta = (gast_deg + where.longitude) * eclipses::deg;
  const double phi = where.latitude * eclipses::deg;
  return {std::cos(phi) * std::cos(theta), std::cos(phi) * std::sin(theta), std::sin(phi)};
}

double sun_altitude_at(double jd_tt, const eclipse_site& where) {
  const eclipses::sun_and_moon b = eclipses::bodies_at(jd_tt);
  const eclipses::site s{where.latitude, where.longitude, where.elevation_m};
  const vec3 sun = eclipses::minus(b.sun_km, eclipses::site_vector(s, b.gast_deg));
  return eclipses::horizontal_of(sun, s, b.gast_deg).altitude;
}

// The drawing's plane: tangent to the sky at `centre`, `up` on it, and
// picture units per tangent unit.
struct drawing_plane {
  vec3 centre;
  vec3 up;
  double per_tangent;
};

// The part of the frame [-extent, extent]^2 under the horizon of `zenith`,
// and the horizon's ends on the frame: a point (x, y down) of the picture
// looks along centre + x/k right - y/k up, below the horizon where that
// has a negative height.
// `dip` is the sine of the horizon's altitude on the drawing's sky: 0 for a
// topocentric drawing, the moon's horizontal parallax for the geocentric
// one of a lunar eclipse (the moon sets when its geocentric altitude falls
// to its parallax).
void add_ground(eclipse_picture& p, const drawing_plane& plane, const vec3& zenith,
                double dip = 0) {
  const vec3 right = cross(plane.centre, plane.up);
  const double k = plane.per_tangent;
  // Along the unnormalised direction centre + x/k right - y/k up: the
  // height over the horizon, scaled by the direction's length.
  const auto height = [&](const std::array<double, 2>& q) {
    const double length = std::sqrt(1 + (q[0] * q[0] + q[1] * q[1]) / (k * k));
    return eclipses::dot(plane.centre, zenith) - dip * length +
           q[0] / k * eclipses::dot(right, zenith) - q[1] / k * eclipses::dot(plane.up, zenith);
  };
  const double e = p.extent;
  const std::array<double, 2> corners[] = {{-e, -e}, {e, -e}, {e, e}, {-e, e}};
  for (int i = 0; i < 4; ++i) {
    const std::array<double, 2>& a = corners[i];
    const std::array<double, 2>& b = corners[(i + 1) % 4];
    const double ha = height(a);
    const double hb = height(b);
    if (ha < 0) p.ground.push_back(a);
    if ((ha < 0) != (hb < 0)) {
      const double t = ha / (ha - hb);
      const std::array<double, 2> cut{a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])};
      p.ground.push_back(cut);
      p.horizon.push_back(cut);
    }
  }
  p.below_horizon = p.ground.size() == 4 && p.horizon.empty();
}

// The moon against the sun seen from the site at one instant, in units of
// the sun's apparent radius, the zenith up; and the plane it is drawn on.
picture_circle moon_against_sun(double jd_tt, const eclipse_site& where,
                                drawing_plane* plane = nullptr, vec3* zenith = nullptr) {
  const eclipses::sun_and_moon b = eclipses::bodies_at(jd_tt);
  const eclipses::site s{where.latitude, where.longitude, where.elevation_m};
  const vec3 site_km = eclipses::site_vector(s, b.gast_deg);
  const vec3 sun = eclipses::minus(b.sun_km, site_km);
  const vec3 moon = eclipses::minus(b.moon_km, site_km);
  const vec3 up_here = zenith_of(where, b.gast_deg);
  const vec3 toward = unit(sun);
  const vec3 up = across(up_here, toward);
  const tangent_point m = on_tangent(moon, toward, up);
  // Tangent of the sun's apparent radius: the picture's unit.
  const double sun_r = std::tan(std::asin(eclipses::sun_radius_km / eclipses::norm(sun)));
  const double moon_r = std::tan(std::asin(eclipses::moon_radius_km / eclipses::norm(moon)));
  if (plane != nullptr) *plane = {toward, up, 1 / sun_r};
  if (zenith != nullptr) *zenith = up_here;
  return {m.x / sun_r, -m.y / sun_r, moon_r / sun_r, "", true};
}

// Labels a sixteenth of the frame tall.
void add_labels(eclipse_picture& p) {
  std::vector<label_anchor> anchors;
  for (const picture_circle& c : p.path) anchors.push_back({c.x, c.y, c.radius, c.label});
  p.labels = place_labels(anchors, p.extent, p.extent / 8);
}

double extent_of(const eclipse_picture& p) {
  double extent = 0;
  for (const auto* circles : {&p.discs, &p.path})
    for (const picture_circle& c : *circles)
      extent = std::max({extent, std::abs(c.x) + c.radius, std::abs(c.y) + c.radius});
  return extent;
}

eclipse_picture solar_picture(const eclipse_entry& e, const eclipse_site& where) {
  eclipse_picture p;
  p.orientation = "上が天頂";
  p.discs.push_back({0, 0, 1, "", true});
  const eclipse_moment* max = e.local ? find_moment(e.local->moments, "max") : nullptr;
  const double drawn_tt = tt_of(max != nullptr ? max->at : e.greatest);
  drawing_plane plane{};
  vec3 zenith{};
  const picture_circle moon = moon_against_sun(drawn_tt, where, &plane, &zenith);
  p.sun_altitude = max != nullptr ? max->altitude : sun_altitude_at(drawn_tt, where);
  p.sky = sky_of(p.sun_altitude);
  if (!e.local) {
    p.title = date_text(e.greatest) + " " + eclipse_title(e, language::ja);
    p.lines.push_back("この地点では食は起こりません");
    p.extent = 1.1;
    add_ground(p, plane, zenith);
    return p;
  }
  const local_eclipse& local = *e.local;
  p.title = date_text(max != nullptr ? max->at : e.greatest) + " " + eclipse_title(e, language::ja);
  if (max != nullptr) p.discs.push_back(moon);
  const bool total = local.magnitude >= 1;
  if (total && local.duration_s) {
    p.corona = true;
    p.sky = sky_kind::night;  // the sky darkens in totality
  }
  for (const eclipse_moment& m : local.moments) {
    p.lines.push_back(std::string(moment_title(m.name, total)) + " " + minutes_text(m.at) +
                      "（高度 " + dot_decimals_signed(m.altitude, 1) + "°）");
    if (m.name == "max") continue;
    picture_circle c = moon_against_sun(tt_of(m.at), where);
    c.label = minutes_text(m.at);
    c.visible = m.altitude > 0;
    p.path.push_back(c);
  }
  p.lines.push_back(
      "食分 " + dot_decimals_signed(local.diameter_fraction.value_or(local.magnitude), 3) +
      (local.duration_s ? "（直径比 " + dot_decimals_signed(local.magnitude, 3) + "）" : ""));
  if (local.obscuration) p.lines.push_back("面積比 " + dot_decimals_signed(*local.obscuration, 3));
  if (local.duration_s)
    p.lines.push_back(std::string(total ? "皆既食の継続時間 " : "金環食の継続時間 ") +
                      duration_ja(*local.duration_s));
  if (max != nullptr && max->altitude < 0) p.lines.push_back("食の最大には太陽が地平線の下");
  if (!local.visible) p.lines.push_back("この地点では見られません");
  p.extent = std::max(1.0, extent_of(p)) * 1.25;
  add_ground(p, plane, zenith);
  add_labels(p);
  return p;
}

// The moon's place against the shadow at an instant, in Earth radii at the
// moon's distance: x west (right), y south (down).
picture_circle moon_against_shadow(double jd_tt) {
  const eclipses::sun_and_moon b = eclipses::bodies_at(jd_tt);
  const vec3 anti_sun = unit({-b.sun_km[0], -b.sun_km[1], -b.sun_km[2]});
  const tangent_point m = on_tangent(b.moon_km, anti_sun, across({0, 0, 1}, anti_sun));
  const double scale = eclipses::norm(b.moon_km) / eclipses::earth_radius_km;
  return {m.x * scale, -m.y * scale, eclipses::moon_radius_km / eclipses::earth_radius_km, "",
          true};
}

const char* path_label(const std::string& name) {
  return name == "greatest" ? "最大" : name.c_str();
}

// The parts of the moon's diameter inside a shadow of radius `shadow`.
double immersion(const picture_circle& c, double shadow) {
  return std::clamp((shadow + c.radius - std::hypot(c.x, c.y)) / (2 * c.radius), 0.0, 1.0);
}

eclipse_picture lunar_picture(const eclipse_entry& e, const eclipse_site& where) {
  eclipse_picture p;
  p.solar = false;
  p.orientation = "上が北・左が東";
  p.title = date_text(e.greatest) + " " + eclipse_title(e, language::ja);
  const double greatest_tt = tt_of(e.greatest);
  const eclipses::sun_and_moon b = eclipses::bodies_at(greatest_tt);
  const eclipses::shadow_view v = eclipses::shadow_at(b);
  const double scale = eclipses::norm(b.moon_km) / eclipses::earth_radius_km;
  p.discs.push_back({0, 0, std::tan(v.penumbra) * scale, "半影", true});
  p.discs.push_back({0, 0, std::tan(v.umbra) * scale, "本影", true});
  p.sun_altitude = sun_altitude_at(greatest_tt, where);
  p.sky = sky_of(p.sun_altitude);
  for (std::size_t i = 0; i < e.contacts.size(); ++i) {
    const eclipse_moment& contact = e.contacts[i];
    picture_circle c = moon_against_shadow(tt_of(contact.at));
    c.label = path_label(contact.name);
    c.visible = e.local && i < e.local->moments.size() && e.local->moments[i].altitude > 0;
    c.darkness = 0.3 * immersion(c, p.discs[0].radius) + 0.7 * immersion(c, p.discs[1].radius);
    p.path.push_back(c);
    p.lines.push_back(std::string(moment_title(contact.name, true)) + " " +
                      minutes_text(contact.at) + (c.visible ? "" : "（月は地平線の下）"));
  }
  p.lines.push_back("本影食分 " + dot_decimals_signed(e.magnitude, 3));
  if (e.penumbral_magnitude)
    p.lines.push_back("半影食分 " + dot_decimals_signed(*e.penumbral_magnitude, 3));
  if (e.local && !e.local->visible) p.lines.push_back("この地点では見られません");
  p.extent = extent_of(p) * 1.3;
  const vec3 anti_sun = unit({-b.sun_km[0], -b.sun_km[1], -b.sun_km[2]});
  add_ground(p, {anti_sun, across({0, 0, 1}, anti_sun), scale}, zenith_of(where, b.gast_deg),
             eclipses::earth_radius_km / eclipses::norm(b.moon_km));
  add_labels(p);
  return p;
}

struct svg_style {
  std::string fill;
  std::string stroke;
};

std::string svg_circle(const picture_circle& c, const svg_style& style) {
  return "<circle cx=\"" + dot_decimals_signed(c.x, 4) + "\" cy=\"" + dot_decimals_signed(c.y, 4) +
         "\" r=\"" + dot_decimals_signed(c.radius, 4) + "\" fill=\"" + style.fill + "\" stroke=\"" +
         style.stroke + "\" stroke-width=\"0.01\"" +
         (c.visible ? "" : " stroke-dasharray=\"0.04 0.03\"") + "/>";
}

std::string svg_points(const std::vector<std::array<double, 2>>& points) {
  std::string out;
  for (const auto& q : points)
    out += (out.empty() ? "" : " ") + dot_decimals_signed(q[0], 4) + "," +
           dot_decimals_signed(q[1], 4);
  return out;
}

}  // namespace

sky_kind sky_of(double sun_altitude) {
  return sun_altitude > 0     ? sky_kind::day
         : sun_altitude > -12 ? sky_kind::twilight
                              : sky_kind::night;
}

const char* sky_colour(sky_kind k) {
  switch (k) {
    case sky_kind::day:
      return "#cfe3f7";
    case sky_kind::twilight:
      return "#3c4f86";
    case sky_kind::night:
      return "#0e1430";
  }
  return "#cfe3f7";
}

const char* label_colour(sky_kind k) {
  return k == sky_kind::day ? "#5a3408" : "#f4e6c0";
}

std::string shadowed_moon_colour(double darkness) {
  // From the full moon's pale yellow to the umbra's dark copper.
  const double t = std::clamp(darkness, 0.0, 1.0);
  const int bright[] = {0xf3, 0xe7, 0xc4};
  const int dark[] = {0x6e, 0x2a, 0x1c};
  char text[8];
  int c[3];
  for (int i = 0; i < 3; ++i) c[i] = int(std::lround(bright[i] + t * (dark[i] - bright[i])));
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c[0], c[1], c[2]);
  return text;
}

std::string eclipse_svg(const eclipse_picture& p, int size) {
  const std::string e = dot_decimals_signed(p.extent, 4);
  const std::string side = dot_decimals_signed(2 * p.extent, 4);
  std::string out = "<svg viewBox=\"-" + e + " -" + e + " " + side + " " + side + "\" width=\"" +
                    std::to_string(size) + "\" height=\"" + std::to_string(size) +
                    "\" role=\"img\"><title>" + html_escape(p.title) + "</title>";
  out += "<rect x=\"-" + e + "\" y=\"-" + e + "\" width=\"" + side + "\" height=\"" + side +
         "\" fill=\"" + sky_colour(p.sky) + "\"/>";
  // The ground under the horizon, before the bodies that stand on it.
  if (!p.ground.empty())
    out += "<polygon points=\"" + svg_points(p.ground) + "\" fill=\"" + ground_colour + "\"/>";
  if (p.solar) {
    if (p.corona)
      out +=
          "<defs><radialGradient id=\"corona\"><stop offset=\"0.4\" stop-color=\"#fffbe8\" "
          "stop-opacity=\"0.95\"/><stop offset=\"1\" stop-color=\"#fffbe8\" "
          "stop-opacity=\"0\"/></radialGradient></defs><circle cx=\"0\" cy=\"0\" r=\"2.5\" "
          "fill=\"url(#corona)\"/>";
    out += svg_circle(p.discs.front(), {"#f6c445", "#b07d12"});
    for (std::size_t i = 1; i < p.discs.size(); ++i)
      out += svg_circle(p.discs[i], {p.corona ? "#05060a" : "#2b3040", "#2b3040"});
    for (const picture_circle& c : p.path) out += svg_circle(c, {"none", label_colour(p.sky)});
  } else {
    out += svg_circle(p.discs[0], {"#d8dbe2", "#8a8f9c"});
    out += svg_circle(p.discs[1], {"#6b6f80", "#44485a"});
    for (const picture_circle& c : p.path)
      out += svg_circle(c, {shadowed_moon_colour(c.darkness), "#b07d12"});
  }
  if (p.horizon.size() == 2)
    out += "<polyline points=\"" + svg_points(p.horizon) +
           "\" fill=\"none\" stroke=\"#c9b27a\" stroke-width=\"0.02\"/>";
  for (const picture_label& l : p.labels)
    out += "<text x=\"" + dot_decimals_signed(l.x + 0.2 * l.height, 4) + "\" y=\"" +
           dot_decimals_signed(l.y + 0.8 * l.height, 4) + "\" font-size=\"" +
           dot_decimals_signed(0.8 * l.height, 4) + "\" fill=\"" + label_colour(p.sky) + "\">" +
           html_escape(l.text) + "</text>";
  return out + "</svg>";
}

eclipse_picture make_eclipse_picture(const eclipse_entry& e, const eclipse_site& site) {
  return e.solar ? solar_picture(e, site) : lunar_picture(e, site);
}

}  // namespace tovalin::documents
