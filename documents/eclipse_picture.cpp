#include "documents/eclipse_picture.h"

#include <algorithm>
#include <cmath>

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

void add_solar_discs(eclipse_picture& p, const local_eclipse& local, const eclipse_site& where) {
  const eclipse_moment* max = find_moment(local.moments, "max");
  if (max == nullptr) return;
  const eclipses::sun_and_moon b = eclipses::bodies_at(tt_of(max->at));
  const eclipses::site s{where.latitude, where.longitude, where.elevation_m};
  const vec3 site_km = eclipses::site_vector(s, b.gast_deg);
  const vec3 sun = eclipses::minus(b.sun_km, site_km);
  const vec3 moon = eclipses::minus(b.moon_km, site_km);
  // The site's zenith (the ellipsoid's normal) in the frame of date.
  const double theta = (b.gast_deg + where.longitude) * eclipses::deg;
  const double phi = where.latitude * eclipses::deg;
  const vec3 zenith{std::cos(phi) * std::cos(theta), std::cos(phi) * std::sin(theta),
                    std::sin(phi)};
  const vec3 toward = unit(sun);
  const tangent_point m = on_tangent(moon, toward, across(zenith, toward));
  // Tangent of the sun's apparent radius: the picture's unit.
  const double sun_r = std::tan(std::asin(eclipses::sun_radius_km / eclipses::norm(sun)));
  const double moon_r = std::tan(std::asin(eclipses::moon_radius_km / eclipses::norm(moon)));
  p.discs.push_back({m.x / sun_r, -m.y / sun_r, moon_r / sun_r, "", true});
}

eclipse_picture solar_picture(const eclipse_entry& e, const eclipse_site& where) {
  eclipse_picture p;
  p.orientation = "上が天頂";
  p.discs.push_back({0, 0, 1, "", true});
  if (!e.local) {
    p.title = date_text(e.greatest) + " " + eclipse_title(e, language::ja);
    p.lines.push_back("この地点では食は起こりません");
    p.extent = 1.1;
    return p;
  }
  const local_eclipse& local = *e.local;
  const eclipse_moment* max = find_moment(local.moments, "max");
  p.title = date_text(max != nullptr ? max->at : e.greatest) + " " + eclipse_title(e, language::ja);
  add_solar_discs(p, local, where);
  const bool total = local.magnitude >= 1;
  for (const eclipse_moment& m : local.moments)
    p.lines.push_back(std::string(moment_title(m.name, total)) + " " + minutes_text(m.at) +
                      "（高度 " + dot_decimals_signed(m.altitude, 1) + "°）");
  p.lines.push_back("食分 " + dot_decimals_signed(local.magnitude, 3));
  if (local.obscuration) p.lines.push_back("面積比 " + dot_decimals_signed(*local.obscuration, 3));
  if (max != nullptr && max->altitude < 0) p.lines.push_back("食の最大には太陽が地平線の下");
  if (!local.visible) p.lines.push_back("この地点では見られません");
  double extent = 1;
  for (const picture_circle& c : p.discs)
    extent = std::max({extent, std::abs(c.x) + c.radius, std::abs(c.y) + c.radius});
  p.extent = extent * 1.05;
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

eclipse_picture lunar_picture(const eclipse_entry& e) {
  eclipse_picture p;
  p.solar = false;
  p.orientation = "上が北・左が東";
  p.title = date_text(e.greatest) + " " + eclipse_title(e, language::ja);
  const eclipses::sun_and_moon b = eclipses::bodies_at(tt_of(e.greatest));
  const eclipses::shadow_view v = eclipses::shadow_at(b);
  const double scale = eclipses::norm(b.moon_km) / eclipses::earth_radius_km;
  p.discs.push_back({0, 0, std::tan(v.penumbra) * scale, "半影", true});
  p.discs.push_back({0, 0, std::tan(v.umbra) * scale, "本影", true});
  double extent = p.discs.front().radius;
  for (std::size_t i = 0; i < e.contacts.size(); ++i) {
    const eclipse_moment& contact = e.contacts[i];
    picture_circle c = moon_against_shadow(tt_of(contact.at));
    c.label = path_label(contact.name);
    c.visible = e.local && i < e.local->moments.size() && e.local->moments[i].altitude > 0;
    extent = std::max({extent, std::abs(c.x) + c.radius, std::abs(c.y) + c.radius});
    p.path.push_back(c);
    p.lines.push_back(std::string(moment_title(contact.name, true)) + " " +
                      minutes_text(contact.at) + (c.visible ? "" : "（月は地平線の下）"));
  }
  p.lines.push_back("本影食分 " + dot_decimals_signed(e.magnitude, 3));
  if (e.penumbral_magnitude)
    p.lines.push_back("半影食分 " + dot_decimals_signed(*e.penumbral_magnitude, 3));
  if (e.local && !e.local->visible) p.lines.push_back("この地点では見られません");
  p.extent = extent * 1.05;
  return p;
}

// The window's shades (gui/eclipse_view.cpp) for the same parts.
struct svg_style {
  const char* fill;
  const char* stroke;
};

std::string svg_circle(const picture_circle& c, svg_style style) {
  return "<circle cx=\"" + dot_decimals_signed(c.x, 4) + "\" cy=\"" + dot_decimals_signed(c.y, 4) +
         "\" r=\"" + dot_decimals_signed(c.radius, 4) + "\" fill=\"" + style.fill + "\" stroke=\"" +
         style.stroke + "\" stroke-width=\"0.01\"" +
         (c.visible ? "" : " stroke-dasharray=\"0.04 0.03\"") + "/>";
}

}  // namespace

std::string eclipse_svg(const eclipse_picture& p, int size) {
  const std::string e = dot_decimals_signed(p.extent, 4);
  const std::string side = dot_decimals_signed(2 * p.extent, 4);
  std::string out = "<svg viewBox=\"-" + e + " -" + e + " " + side + " " + side + "\" width=\"" +
                    std::to_string(size) + "\" height=\"" + std::to_string(size) +
                    "\" role=\"img\"><title>" + html_escape(p.title) + "</title>";
  if (p.solar) {
    out += svg_circle(p.discs.front(), {"#f6c445", "#b07d12"});
    for (std::size_t i = 1; i < p.discs.size(); ++i)
      out += svg_circle(p.discs[i], {"#2b3040", "#2b3040"});
  } else {
    out += svg_circle(p.discs[0], {"#d8dbe2", "#8a8f9c"});
    out += svg_circle(p.discs[1], {"#6b6f80", "#44485a"});
    for (const picture_circle& c : p.path) out += svg_circle(c, {"none", "#b07d12"});
  }
  return out + "</svg>";
}

eclipse_picture make_eclipse_picture(const eclipse_entry& e, const eclipse_site& site) {
  return e.solar ? solar_picture(e, site) : lunar_picture(e);
}

}  // namespace tovalin::documents
