/*
 * Writes an eclipse document as terminal text, CSV or JSON, in one pass over doc.eclipses in
 * stored order. The three public writers produce the heading, header row or metadata, then hand
 * each entry to write_entry_text, csv_row or eclipse_json, which branch on e.solar and on e.local.
 * Whether the request had a site is passed down beside the entry, so that an entry without local
 * data can mean either that no site was asked for or that the site sees nothing. An absent
 * optional figure is dropped, left empty or written as 0, depending on the format and the figure.
 */
#include "documents/eclipse_writers.h"

#include <cmath>
#include <vector>

#include "almanac/calendar.h"
#include "text/date_text.h"
#include "text/number_text.h"
#include "text/quoting.h"
#include "text/terminal_text.h"

namespace tovalin::documents {

namespace {

// The sign goes into the letter and the number is of the absolute value: -33.5 is written with S,
// and 0 counts as N.
std::string degrees_ns(double lat) {
  return dot_decimals_signed(std::abs(lat), 2) + (lat < 0 ? "S" : "N");
}
std::string degrees_ew(double lon) {
  return dot_decimals_signed(std::abs(lon), 2) + (lon < 0 ? "W" : "E");
}

std::string site_text(const eclipse_document& doc, language lang) {
  // This return also guards the dereference below. An unnamed site shows its coordinates alone,
  // with no leading space.
  if (!doc.request.site)
    return pick(lang, "地点なし（全地球の経過のみ）", "no site (global circumstances only)");
  const eclipse_site& s = *doc.request.site;
  // For terminals: a name's control characters shown escaped.
  return (s.name.empty() ? "" : terminal_safe(s.name) + " ") + degrees_ns(s.latitude) + " " +
         degrees_ew(s.longitude);
}

// "07:34:31" on the zone's clock, with the date ("1月1日 00:07:35") when it
// is not the date of greatest eclipse; English keeps ISO 8601.
std::vector<std::string> time_cells(const almanac::zoned_instant& at,
                                    const almanac::zoned_instant& greatest, language lang) {
  // English gives one cell and Japanese two, date and time. The alignment lists passed to
  // aligned_columns depend on this count, so change them together.
  if (lang != language::ja) return {almanac::iso_8601(at)};
  const civil_date_time t = decode_date_time(at.local);
  const civil_date_time g = decode_date_time(greatest.local);
  // Both dates are read on the local clock: with greatest eclipse at 23:50, a contact at 00:07
  // shows its date. On the same day the date cell is empty but still present, which keeps the time
  // in its column.
  const bool same_day = t.year == g.year && t.month == g.month && t.day == g.day;
  return {same_day ? "" : month_day_ja(t.month, t.day), hh_mm_ss(t.hour, t.minute, t.second)};
}

std::string when_text(const almanac::zoned_instant& at, language lang) {
  if (lang != language::ja) return almanac::iso_8601(at);
  const civil_date_time t = decode_date_time(at.local);
  return year_month_day_ja(t.year, t.month, t.day) + " " + hh_mm_ss(t.hour, t.minute, t.second);
}

// Needs e.local to be set, since it is dereferenced unchecked; write_entry_text tests it first. A
// lunar eclipse gets its moments and the visibility, without the figures that follow for the sun.
void write_local_text(const eclipse_entry& e, language lang, std::ostream& out) {
  const local_eclipse& l = *e.local;
  const bool ja = lang == language::ja;
  std::vector<std::vector<std::string>> rows;
  for (const eclipse_moment& m : l.moments) {
    std::vector<std::string> row{"    " + moment_name(e, m, lang)};
    for (const std::string& cell : time_cells(m.at, e.greatest, lang)) row.push_back(cell);
    if (ja) {
      // Label and figure in columns of their own, so each stays in line.
      row.insert(row.end(), {"高度", dot_decimals_signed(m.altitude, 1), "方位",
                             dot_decimals_signed(m.azimuth, 1)});
    } else {
      row.insert(row.end(), {"alt " + dot_decimals_signed(m.altitude, 1),
                             "az " + dot_decimals_signed(m.azimuth, 1)});
    }
    rows.push_back(row);
  }
  // One flag for each cell of a row, in order: seven in Japanese (name, date, time, then label and
  // figure twice), four in English. The true flags fall on the date and the two angles.
  out << aligned_columns(rows, ja ? std::vector<bool>{false, true, false, false, true, false, true}
                                  : std::vector<bool>{false, false, true, true});
  out << "    "
      << (l.visible ? pick(lang, "見える", "visible")
                    : pick(lang, "見えない（地平線下）", "not visible (below the horizon)"));
  if (e.solar && ja) {
    // The figure under 食分 is the diameter fraction when there is one, else the magnitude. With a
    // local duration the magnitude follows as 直径比, so a fraction of 1.012 and a magnitude of 1.035
    // are both shown.
    out << "  食分 " << dot_decimals_signed(l.diameter_fraction.value_or(l.magnitude), 3);
    if (l.duration_s) out << "  直径比 " << dot_decimals_signed(l.magnitude, 3);
    out << "  面積比 " << dot_decimals_signed(l.obscuration.value_or(0), 3);
    if (l.duration_s)
      out << (l.magnitude >= 1 ? "  皆既食の継続時間 " : "  金環食の継続時間 ")
          << duration_ja(*l.duration_s);
  } else if (e.solar) {
    out << "  magnitude " << dot_decimals_signed(l.magnitude, 3) << "  obscuration "
        << dot_decimals_signed(l.obscuration.value_or(0), 3);
    // The magnitude names the central phase: 1.000 or more is totality, 0.950 is annularity.
    // Without a duration neither word is written.
    if (l.duration_s)
      out << (l.magnitude >= 1 ? "  totality " : "  annularity ") << duration_en(*l.duration_s);
  }
  out << '\n';
}

void write_entry_text(const eclipse_entry& e, bool has_site, language lang, std::ostream& out) {
  const bool ja = lang == language::ja;
  out << when_text(e.greatest, lang) << "  " << eclipse_title(e, lang);
  if (e.solar && ja) {
    out << "  食分 " << dot_decimals_signed(e.diameter_fraction.value_or(e.magnitude), 4);
    // Here the type decides whether the diameter ratio is added, while the local line goes by the
    // presence of a duration.
    if (e.type != "partial") out << "  直径比 " << dot_decimals_signed(e.magnitude, 4);
    out << "  ガンマ " << dot_decimals_signed(e.gamma, 4) << "  最大食の地点 "
        << degrees_ns(e.latitude) << " " << degrees_ew(e.longitude);
    if (e.central_duration_s) out << "  中心線の継続時間 " << duration_ja(*e.central_duration_s);
    out << '\n';
  } else if (e.solar) {
    out << "  magnitude " << dot_decimals_signed(e.magnitude, 4) << "  gamma "
        << dot_decimals_signed(e.gamma, 4) << "  greatest at " << degrees_ns(e.latitude) << " "
        << degrees_ew(e.longitude);
    if (e.central_duration_s) out << "  central duration " << duration_en(*e.central_duration_s);
    out << '\n';
  } else {
    // For the moon e.magnitude is the umbral figure and the penumbral one is a separate optional,
    // written as 0 when absent.
    out << pick(lang, "  本影食分 ", "  umbral ") << dot_decimals_signed(e.magnitude, 4)
        << pick(lang, "  半影食分 ", "  penumbral ")
        << dot_decimals_signed(e.penumbral_magnitude.value_or(0), 4);
    // Few people notice a penumbral eclipse: the moon only dims a little.
    if (ja && e.type == "penumbral") out << "  （半影食：目ではほとんど分からない）";
    out << '\n';
    // The geocentric contacts are listed just when there is no local part; otherwise
    // write_local_text prints its own table of moments below.
    if (!e.local) {
      std::vector<std::vector<std::string>> rows;
      for (const eclipse_moment& m : e.contacts) {
        std::vector<std::string> row{"    " + moment_name(e, m, lang)};
        for (const std::string& cell : time_cells(m.at, e.greatest, lang)) row.push_back(cell);
        rows.push_back(row);
      }
      out << aligned_columns(rows, {false, ja, false});
    }
  }
  // Local data wins over has_site. With neither, nothing is added, so a document without a site
  // does not claim that the eclipse is unseen.
  if (e.local) {
    write_local_text(e, lang, out);
  } else if (has_site) {
    out << pick(lang, "    この地点では起こらない\n", "    none at the site\n");
  }
}

// The keys are the raw moment names, not the translated moment_name, so they do not vary with
// language. An empty list gives {}.
std::string json_moments(const std::vector<eclipse_moment>& moments) {
  std::string s = "{";
  for (std::size_t i = 0; i < moments.size(); ++i)
    s += (i ? ", " : "") + json_string(moments[i].name) + ": " +
         json_string(almanac::iso_8601(moments[i].at));
  return s + "}";
}

std::string json_angles(const std::vector<eclipse_moment>& moments, bool altitude) {
  std::string s = "{";
  for (std::size_t i = 0; i < moments.size(); ++i)
    s += (i ? ", " : "") + json_string(moments[i].name) + ": " +
         dot_decimals_signed(altitude ? moments[i].altitude : moments[i].azimuth, 2);
  return s + "}";
}

// The contacts, altitudes and azimuths are three objects built from the same moments, so a reader
// can join them by key. A missing obscuration is written as 0, whereas a missing diameter fraction
// or duration leaves its key out.
std::string json_local(const local_eclipse& l, bool solar) {
  std::string s = "{\"visible\": " + std::string(l.visible ? "true" : "false") +
                  ", \"contacts\": " + json_moments(l.moments) +
                  ", \"magnitude\": " + dot_decimals_signed(l.magnitude, 4);
  if (solar) s += ", \"obscuration\": " + dot_decimals_signed(l.obscuration.value_or(0), 4);
  if (l.diameter_fraction)
    s += ", \"diameter_fraction\": " + dot_decimals_signed(*l.diameter_fraction, 4);
  if (l.duration_s) s += ", \"duration_s\": " + dot_decimals(*l.duration_s, 0);
  return s + ", \"altitudes\": " + json_angles(l.moments, true) +
         ", \"azimuths\": " + json_angles(l.moments, false) + "}";
}

}  // namespace

// The object stays open until the last return, and each later piece starts with its own comma, so
// optional pieces can be added or skipped without leaving a stray separator.
std::string eclipse_json(const eclipse_entry& e, bool has_site) {
  std::string s = "{\"kind\": " + json_string(e.solar ? "solar" : "lunar") +
                  ", \"type\": " + json_string(e.type) +
                  ", \"greatest\": " + json_string(almanac::iso_8601(e.greatest)) +
                  ", \"magnitude\": " + dot_decimals_signed(e.magnitude, 4);
  if (e.solar) {
    s += ", \"gamma\": " + dot_decimals_signed(e.gamma, 4) +
         ", \"latitude\": " + dot_decimals_signed(e.latitude, 3) +
         ", \"longitude\": " + dot_decimals_signed(e.longitude, 3);
    if (e.diameter_fraction)
      s += ", \"diameter_fraction\": " + dot_decimals_signed(*e.diameter_fraction, 4);
    if (e.central_duration_s)
      s += ", \"central_duration_s\": " + dot_decimals(*e.central_duration_s, 0);
  } else {
    s += ", \"penumbral_magnitude\": " + dot_decimals_signed(e.penumbral_magnitude.value_or(0), 4) +
         ", \"gamma\": " + dot_decimals_signed(e.gamma, 4) +
         ", \"contacts\": " + json_moments(e.contacts);
  }
  if (e.local) {
    s += ", \"local\": " + json_local(*e.local, e.solar);
  } else if (has_site) {
    s += ", \"local\": {\"visible\": false}";
  }
  // Three cases: unset writes no "japan" key, an empty list writes visible false with no regions,
  // and a filled list writes true with its regions in stored order.
  if (e.seen_in_japan) {
    s += ", \"japan\": {\"visible\": " + std::string(e.seen_in_japan->empty() ? "false" : "true") +
         ", \"regions\": [";
    for (std::size_t i = 0; i < e.seen_in_japan->size(); ++i)
      s += (i ? ", " : "") + json_string((*e.seen_in_japan)[i]);
    s += "]}";
  }
  return s + "}";
}

namespace {

// The instant of the named moment, or an empty field.
std::string moment_field(const std::vector<eclipse_moment>& moments, const char* name) {
  for (const eclipse_moment& m : moments)
    if (m.name == name) return almanac::iso_8601(m.at);
  return "";
}

// Builds 26 fields whose order must match the header in write_eclipses_csv. What does not apply is
// pushed as an empty string, since skipping it would shift every later column.
std::vector<std::string> csv_row(const eclipse_entry& e, bool has_site) {
  std::vector<std::string> row{
      e.solar ? "solar" : "lunar",
      e.type,
      almanac::iso_8601(e.greatest),
      dot_decimals_signed(e.magnitude, 4),
      e.penumbral_magnitude ? dot_decimals_signed(*e.penumbral_magnitude, 4) : "",
      dot_decimals_signed(e.gamma, 4),
      e.solar ? dot_decimals_signed(e.latitude, 3) : "",
      e.solar ? dot_decimals_signed(e.longitude, 3) : ""};
  for (const char* name : {"P1", "U1", "U2", "U3", "U4", "P4"})
    row.push_back(moment_field(e.contacts, name));
  // Empty means no site was asked for; a site without local data gives "false", the same as one
  // where the eclipse is below the horizon.
  row.push_back(!has_site ? "" : e.local && e.local->visible ? "true" : "false");
  // A named empty vector lets the reference below bind to either list without a copy. A lunar
  // entry takes it even with local data, so its C1 to C4 fields stay empty.
  const std::vector<eclipse_moment> none;
  const std::vector<eclipse_moment>& local = e.solar && e.local ? e.local->moments : none;
  for (const char* name : {"C1", "C2", "max", "C3", "C4"}) row.push_back(moment_field(local, name));
  const bool solar_local = e.solar && e.local;
  row.push_back(solar_local ? dot_decimals_signed(e.local->magnitude, 4) : "");
  row.push_back(solar_local ? dot_decimals_signed(e.local->obscuration.value_or(0), 4) : "");
  const auto field = [&row](const std::optional<double>& v, int decimals) {
    row.push_back(v ? dot_decimals_signed(*v, decimals) : "");
  };
  field(e.diameter_fraction, 4);
  field(e.central_duration_s, 0);
  // The solar test comes before the dereference of e.local, and it keeps these two fields empty
  // for lunar entries.
  field(solar_local ? e.local->diameter_fraction : std::nullopt, 4);
  field(solar_local ? e.local->duration_s : std::nullopt, 0);
  return row;
}

}  // namespace

void write_eclipses_csv(const eclipse_document& doc, std::ostream& out) {
  // The column names are fixed here and the values come from csv_row; a column added to one must
  // be added at the same place in the other.
  out << "kind,type,greatest,magnitude,penumbral_magnitude,gamma,latitude,longitude,P1,U1,U2,U3,"
         "U4,P4,local_visible,local_C1,local_C2,local_max,local_C3,local_C4,local_magnitude,"
         "local_obscuration,diameter_fraction,central_duration_s,local_diameter_fraction,"
         "local_duration_s\r\n";
  for (const eclipse_entry& e : doc.eclipses) {
    const std::vector<std::string> row = csv_row(e, doc.request.site.has_value());
    for (std::size_t i = 0; i < row.size(); ++i) out << (i ? "," : "") << csv_field(row[i]);
    out << "\r\n";
  }
}

void write_eclipses_text(const eclipse_document& doc, language lang, std::ostream& out) {
  const eclipse_request& r = doc.request;
  const auto date = [lang](civil_date d) {
    return lang == language::ja ? year_month_day_ja(d.year, d.month, d.day) : almanac::iso_date(d);
  };
  out << pick(lang, "# 日食・月食 ", "# Eclipses ") << date(r.from) << " – " << date(r.to) << " ("
      << r.zone.name() << pick(lang, "、", ", ") << site_text(doc, lang) << ")\n";
  for (const eclipse_entry& e : doc.eclipses) {
    out << '\n';
    write_entry_text(e, r.site.has_value(), lang, out);
  }
}

void write_eclipses_json(const eclipse_document& doc, const std::string& generator,
                         std::ostream& out) {
  const eclipse_request& r = doc.request;
  out << "{\"metadata\": {\"generator\": " << json_string(generator)
      << ", \"time_zone\": " << json_string(r.zone.name())
      << ", \"from\": " << json_string(almanac::iso_date(r.from))
      << ", \"to\": " << json_string(almanac::iso_date(r.to));
  if (r.site) {
    out << ", \"site\": {\"name\": " << json_string_or_null(r.site->name)
        << ", \"latitude\": " << dot_decimals_signed(r.site->latitude, 6)
        << ", \"longitude\": " << dot_decimals_signed(r.site->longitude, 6) << "}";
  }
  // These are literals, not values read from the calculation, so a change of constants there must
  // be repeated here. The two closing braces end "conventions" and "metadata".
  out << ", \"conventions\": {\"time\": \"UT1 taken as UTC; Delta T of precise/delta_t.h\""
         ", \"lunar_shadow\": \"Danjon: umbra 1.01 pi - s + p, penumbra 1.01 pi + s + p\""
         ", \"radii\": \"Earth 6378.137 km f 1/298.257223563, moon k 0.2725076 (umbral "
         "0.272281), sun 696000 km\", \"altitudes\": \"geometric, no refraction\"}},\n"
         " \"eclipses\": [";
  // The separator goes before each entry but the first, so no comma trails, and an empty document
  // still gives a valid empty list.
  for (std::size_t i = 0; i < doc.eclipses.size(); ++i)
    out << (i ? ",\n  " : "\n  ") << eclipse_json(doc.eclipses[i], r.site.has_value());
  out << "\n ]}\n";
}

}  // namespace tovalin::documents
