#include "cli/options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "ephemeris/time_argument.h"

namespace tovalin::cli {

const std::string usage_text = std::string(R"(Usage:
  tovalin-cli panel   [--at "YYYY-MM-DD hh:nn:ss"] [--tab sun|moon] [SITE] [--json]
  tovalin-cli raw     [--at "YYYY-MM-DD hh:nn:ss"] [SITE]
  tovalin-cli almanac [--from YYYY-MM-DD] [--days N] [SITE] [--format text|csv|json]
)") + sites_usage_text + R"(  tovalin-cli --help | --version

SITE is either --lat X --lon Y (degrees north and east, written with a full
stop whatever the locale) or [--ini FILE] [--site NAME]: a site of the sites
file, by default the one remembered in it. Without --ini the sites file is
./Tovalin.ini, else the one the desktop launcher keeps
($XDG_DATA_HOME/tovalin/Tovalin.ini), else the installed sample (read only;
a note on standard error says so). A site whose latitude or longitude is
missing, not a number or out of range gets a warning on standard error.

panel    starts the clock window without a screen, with the clock fixed at
         --at (Japan Standard Time; default now), then prints every text of
         the window, one "Name<TAB>text" line per control in refresh order,
         or one JSON object with --json.
raw      prints the unformatted numbers behind that first refresh, one
         "name<TAB>value" line each with 17 significant digits; date-times
         are days from 1899-12-30 00:00 Japan time.
almanac  prints dawn, sunrise, sunset, dusk, moonrise and moonset with their
         bearings, the moon's age at noon and the day's new moon, one row per
         Japan-time day from --from (default today) for --days days (default
         31, at most 36600). A missing event is written --:--:--.
sites    lists the sites of the sites file, checks it (one line per problem,
         status 1 when there is any), adds a site (before another, or at the
         end), removes one, or selects one for the window's next start. Every
         write keeps the rest of the file as it is.

Dates and instants must lie from 1900-03-01 to 2100-02-28, the dates the
model holds for. panel, raw and almanac neither load an icon nor write a
file. Bad arguments exit with 2; a failure to write the output, or a write of
the sites file that is refused, exits with 1.
)";

namespace {

std::string date_text(civil_date d) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
  return text;
}

const std::string model_last_text = date_text(model_last_date);
const std::string out_of_model_range = " is outside " + date_text(model_first_date) + " to " +
                                       model_last_text + ", the dates the model holds for";

bool parse_int(const std::string& s, std::size_t at, std::size_t len, int& out) {
  if (at + len > s.size()) return false;
  const char* first = s.data() + at;
  const char* last = first + len;
  if (first[0] == '-' || first[0] == '+') return false;
  const auto [end, ec] = std::from_chars(first, last, out);
  return ec == std::errc() && end == last;
}

int days_in_month(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

bool valid_date(int y, int m, int d) {
  return y >= 1900 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= days_in_month(y, m);
}

std::string value_of(const std::vector<std::string>& args, std::size_t& i) {
  if (i + 1 >= args.size()) throw usage_error(args[i] + ": a value is missing");
  return args[++i];
}

}  // namespace

std::optional<TDateTime> parse_date(const std::string& text) {
  int y = 0, m = 0, d = 0;
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  if (!parse_int(text, 0, 4, y) || !parse_int(text, 5, 2, m) || !parse_int(text, 8, 2, d)) {
    return std::nullopt;
  }
  if (!valid_date(y, m, d)) return std::nullopt;
  return encode_date_time(y, m, d);
}

std::optional<TDateTime> parse_date_time(const std::string& text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
      text[16] != ':') {
    return std::nullopt;
  }
  if (!parse_int(text, 0, 4, y) || !parse_int(text, 5, 2, mo) || !parse_int(text, 8, 2, d) ||
      !parse_int(text, 11, 2, h) || !parse_int(text, 14, 2, mi) || !parse_int(text, 17, 2, s)) {
    return std::nullopt;
  }
  if (!valid_date(y, mo, d) || h > 23 || mi > 59 || s > 59) return std::nullopt;
  return encode_date_time(y, mo, d, h, mi, s);
}

std::optional<double> parse_number(const std::string& text) {
  double value = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') ++first;
  const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::fixed);
  if (ec != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

options parse_options(const std::vector<std::string>& args) {
  options o;
  if (args.empty()) throw usage_error("a command is missing (panel, raw, almanac or sites)");
  const std::string& verb = args[0];
  if (verb == "--help" || verb == "-h" || verb == "help") return o;
  if (verb == "--version") {
    o.what = command::version;
    return o;
  }
  if (verb == "panel") {
    o.what = command::panel;
  } else if (verb == "raw") {
    o.what = command::raw;
  } else if (verb == "almanac") {
    o.what = command::almanac;
  } else if (verb == "sites") {
    o.what = command::sites;
    const std::vector<std::string> words(args.begin() + 1, args.end());
    if (std::find(words.begin(), words.end(), "--help") != words.end()) return options{};
    o.sites = parse_sites_options(words);
    return o;
  } else {
    throw usage_error(verb + ": unknown command (panel, raw, almanac or sites)");
  }

  std::string latitude_text, longitude_text;
  bool ini_given = false;
  bool tab_given = false;
  bool json_given = false;
  bool days_given = false;
  bool format_given = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      o.what = command::help;
      return o;
    }
    if (a == "--at") {
      const std::string v = value_of(args, i);
      o.at = parse_date_time(v);
      if (!o.at) throw usage_error("--at: expected \"YYYY-MM-DD hh:nn:ss\"");
      if (!in_model_range(*o.at)) throw usage_error("--at: " + v + out_of_model_range);
    } else if (a == "--tab") {
      const std::string v = value_of(args, i);
      if (v != "sun" && v != "moon") throw usage_error("--tab: expected sun or moon");
      o.tab = v == "moon" ? 1 : 0;
      tab_given = true;
    } else if (a == "--lat") {
      const std::string v = value_of(args, i);
      o.latitude = parse_number(v);
      latitude_text = v;
      if (!o.latitude || *o.latitude < -90 || *o.latitude > 90) {
        throw usage_error("--lat: expected a decimal number from -90 to 90");
      }
    } else if (a == "--lon") {
      const std::string v = value_of(args, i);
      o.longitude = parse_number(v);
      longitude_text = v;
      if (!o.longitude || *o.longitude < -180 || *o.longitude > 180) {
        throw usage_error("--lon: expected a decimal number from -180 to 180");
      }
    } else if (a == "--ini") {
      o.ini = value_of(args, i);
      ini_given = true;
    } else if (a == "--site") {
      o.site = value_of(args, i);
    } else if (a == "--json") {
      json_given = true;
      o.json = true;
    } else if (a == "--from") {
      const std::string v = value_of(args, i);
      o.from = parse_date(v);
      if (!o.from) throw usage_error("--from: expected YYYY-MM-DD");
      if (!in_model_range(*o.from)) throw usage_error("--from: " + v + out_of_model_range);
    } else if (a == "--days") {
      const std::string v = value_of(args, i);
      if (!parse_int(v, 0, v.size(), o.days) || o.days < 1 || o.days > 36600) {
        throw usage_error("--days: expected a whole number from 1 to 36600");
      }
      days_given = true;
    } else if (a == "--format") {
      const std::string v = value_of(args, i);
      if (v == "text") {
        o.format = output_format::text;
      } else if (v == "csv") {
        o.format = output_format::csv;
      } else if (v == "json") {
        o.format = output_format::json;
      } else {
        throw usage_error("--format: expected text, csv or json");
      }
      format_given = true;
    } else {
      throw usage_error(a + ": unknown option");
    }
  }

  if (o.latitude.has_value() != o.longitude.has_value()) {
    throw usage_error(o.latitude ? "--lon: missing (--lat needs it)"
                                 : "--lat: missing (--lon needs it)");
  }
  o.coordinates_text = latitude_text + ", " + longitude_text;
  if (o.latitude && (ini_given || o.site)) {
    throw usage_error(std::string(ini_given ? "--ini" : "--site") +
                      ": cannot be combined with --lat/--lon");
  }
  const bool almanac = o.what == command::almanac;
  if (almanac && (o.at || tab_given || json_given)) {
    throw usage_error(std::string(o.at        ? "--at"
                                  : tab_given ? "--tab"
                                              : "--json") +
                      ": not an almanac option (use --from and --format)");
  }
  if (!almanac && (o.from || days_given || format_given)) {
    throw usage_error(std::string(o.from       ? "--from"
                                  : days_given ? "--days"
                                               : "--format") +
                      ": only for the almanac");
  }
  if (o.what == command::raw && tab_given) throw usage_error("--tab: not a raw option");
  if (o.from && !in_model_range(*o.from + (o.days - 1))) {
    throw usage_error("--days: the almanac would end after " + model_last_text +
                      ", the last date the model holds for");
  }
  return o;
}

}  // namespace tovalin::cli
