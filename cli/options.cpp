/*
 * Turns the words of the command line into one options value. The first word picks the command;
 * sites, koyomi, eclipses, calendar and align hand their words to parsers of their own, while
 * panel, raw and almanac share one rule list, and checks after the reading refuse what does not
 * belong to the command. Help is the default state of options, so a request for it returns a fresh
 * value. The parsers of dates and numbers return nullopt for malformed text and leave the message,
 * and the check against the model's dates, to their callers.
 */
#include "cli/options.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>

#include "almanac/calendar.h"
#include "cli/almanac_options.h"
#include "cli/grammar.h"
#include "cli/shared_options.h"
#include "ephemeris/time_argument.h"

namespace tovalin::cli {

// The first literal is made a std::string so that + can join the pieces; the sites command's own
// lines go between those of align and --help.
const std::string usage_text = std::string(R"(Usage:
  tovalin-cli panel   [--at "YYYY-MM-DD hh:nn:ss"] [--tab sun|moon] [SITE] [--json]
  tovalin-cli raw     [--at "YYYY-MM-DD hh:nn:ss"] [SITE]
  tovalin-cli almanac [--from YYYY-MM-DD] [--days N | --month YYYY-MM | --year YYYY]
                      [--tz ZONE] [--events LIST] [--lang ja|en]
                      [--format text|csv|json|ics|html] [--bom] [--alarm LEAD]
                      [-o FILE]
                      [--all-sites | SITE]
  tovalin-cli koyomi  --year YYYY [--format text|csv|json|ics|html] [--lang ja|en]
                      [-o FILE] [--lat X --lon Y]
  tovalin-cli eclipses [--from YYYY-MM-DD] [--years N | --year YYYY | --next [N]]
                      [--visible] [--no-penumbral]
                      [--kind solar|lunar] [--format text|csv|json|ics|html]
                      [--lang ja|en]
                      [--tz ZONE] [-o FILE] [--global | SITE [--elevation M]]
  tovalin-cli calendar --month YYYY-MM | --year YYYY [SITE] [--tz ZONE]
                      [--week-start sunday|monday] [--format pdf|html] [-o FILE]
  tovalin-cli align   --target NAME | --target-lat X --target-lon Y --target-height M
                      [--body sun|moon|both] [--from YYYY-MM-DD] [--days N | --year YYYY]
                      [--refraction K] [--format text|csv|json|ics|html] [--lang ja|en]
                      [--tz ZONE] [-o FILE] [SITE [--elevation M]]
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
almanac  prints the sun's and the moon's events and the moon's phases, one
         row per local day of the time zone ZONE (an IANA name such as
         Europe/London; default: the site's TZ= key in the sites file, else
         Asia/Tokyo, the window's clock) from --from (default today) for
         --days days (default 31, at most 36600), or for a --month or a
         --year. --events picks the columns, comma-separated, from:
           dawn sunrise sunrise_bearing sunset sunset_bearing dusk moonrise
           moonrise_bearing moonset moonset_bearing moon_age new_moon
           civil_dawn civil_dusk nautical_dawn nautical_dusk
           astronomical_dawn astronomical_dusk solar_transit
           solar_transit_altitude moon_transit day_length illumination phase
           holiday solar_term seasonal_day lunisolar rokuyo stem_branch
           moon_distance moon_diameter perigee apogee eclipse
         (or all). moon_distance (km) and moon_diameter (arcminutes) are at
         local noon; perigee and apogee give the time and the distance;
         eclipse the eclipse whose greatest eclipse falls on the day with its
         start, maximum, end and magnitude at the site, or "not visible".
         The header states the site, the zone, the conventions and the
         definitions; --lang en gives English headings. --format csv
         (with --bom for spreadsheets) and json give times with their UTC
         offset; -o FILE writes the output to FILE (replaced atomically).
         A missing event is written --:--:--. --format ics writes a
         calendar in UTC with one event per kind and day (default: the
         principal phases; --events picks times, phase, perigee, apogee and
         eclipse, an eclipse from its local start to its end; --alarm LEAD
         gives each timed event a reminder that long before it: minutes,
         or hours or days with h or d after the number, a week at most);
         --format html
         writes a page that prints on A4, one month to a page, and for a
         --year the chart of the sun and the moon's phases. --all-sites
         takes every site of the sites file, each in its own zone.

koyomi   prints the year's calendar summary in the order of the national
         almanac (暦要項): the holidays and days off by the law of each date,
         the 24 solar terms and the seasonal days with the sun's longitude
         and their times, the new moons, quarters and full moons, and
         Tokyo's sunrise and sunset on the 1st and 15th of each month (at
         the old Tokyo observatory), then the year's eclipses (lunar: the
         umbral contacts and greatest eclipse; solar: greatest eclipse, and
         at --lat/--lon the local contacts or "not visible") and the nearest
         and farthest full moon with their distances. Times are Japan
         Standard Time, to the minute in text and HTML, to the second in CSV
         and JSON; --format ics writes the holidays and solar terms as
         all-day events and each eclipse as a timed one. Years 1901 to
         2099.

eclipses lists the solar and lunar eclipses of --years years (default 10)
         from --from (default today), or of a --year: type, greatest eclipse
         with its magnitude and gamma, for a solar eclipse the place of
         greatest eclipse, for a lunar one the contacts P1, U1, U2, U3, U4
         and P4; then at the site (by default the one the sites file
         remembers, as for the almanac; none with --global) the contacts
         that occur with the body's altitude and azimuth, whether it is
         above the horizon, and for the sun the magnitude and obscuration.
         Times are read in ZONE (default: the site's TZ=, else Asia/Tokyo);
         --kind keeps one kind; --format csv and json give instants with
         their UTC offset; ics writes one calendar event per eclipse (from
         the local start to the end where the site sees it), html a page
         that prints on A4. --next N lists instead the next N eclipses
         (default 1) from --from or today that the site sees (with --global,
         anywhere), searched as far as 2100; --visible keeps only those the
         site sees; --no-penumbral leaves out penumbral lunar eclipses. See
         docs/eclipses.md for the conventions.

calendar prints a month (or the twelve of a --year) as a wall calendar,
         one A4 page a month: weeks as rows (Sunday first, or Monday with
         --week-start monday), each day with its holiday (red) or Saturday
         (blue), 六曜, 旧暦 (a lunar month's first day as its month), the
         principal phase with its time, the solar term or seasonal day, and
         中秋の名月 and 十三夜; the site's sunrise and sunset on the 1st and
         15th at the foot. Times are read in ZONE (default: the site's TZ=,
         else Asia/Tokyo). --format pdf (the default) or html; see
         docs/calendar.md.

align    lists when the sun's or the moon's centre stands on a summit seen
         from the site (ダイヤモンド富士, パール富士): --target names one of
         GSI's 1,059 main summits of Japan by name or reading (富士山,
         ふじさん; a prefecture after a comma picks one of several), or
         --target-lat/--target-lon/--target-height give any point. The
         site's height is its HYOUKOU= in the sites file, or --elevation
         (metres; a building's floor or deck included). For --days days
         (default 365) from --from (default today), or a --year: each
         crossing of the summit's apparent elevation within one
         semidiameter of its azimuth, to the second, with the altitude,
         azimuth, offset (arcminutes and diameters, + to the right) and the
         moon's phase; text, CSV and HTML add the near misses of the days
         around. --refraction sets the terrestrial refraction coefficient
         (default 0.13). See docs/diamond-fuji.md.

sites    lists the sites of the sites file, checks it (one line per problem,
         status 1 when there is any), adds a site (before another, or at the
         end), removes one, or selects one for the window's next start. Every
         write keeps the rest of the file as it is. find lists the places of
         the gazetteer (Japan's municipalities and GeoNames, offline) whose
         name begins with NAME, typed in kanji, kana or Latin letters: Japan
         first for kana, kanji or full width, whole names first, then larger
         places; text after a comma narrows it by prefecture, state or
         country ("府中, 広島", "Sendai, Miyagi"). add --find takes the
         coordinates and time zone of the one place QUERY (default NAME)
         names, and lists the candidates instead when it names several.
         --lang picks the language of the names of places abroad (default:
         the locale's); Japan's are in kanji. find --summits lists GSI's
         main summits of Japan instead, by name or reading (for align).

Dates and instants must lie from 1900-03-01 to 2100-02-28 (Japan time), the
dates the model holds for. Only almanac -o, koyomi -o, eclipses -o, calendar -o,
align -o and sites add, remove
and select write a file. Bad arguments exit with 2; a failure to write the
output, or a write of the sites file that is refused, exits with 1.

-o FILE replaces FILE whole once the output is complete (through its
symbolic links, keeping its owner, group and mode), or writes into a FIFO
or device (/dev/stdout, a terminal) as it is; -o - is standard output (a
file named - is ./-). It refuses, with status 2, any sites file: the one
the command reads, ./Tovalin.ini, the launcher's, or any file that reads as
one, under any spelling of its path; and a file without write permission,
one with other hard links, and another user's symbolic link in a shared
sticky folder such as /tmp. -- ends the options:
sites remove -- -old removes the site named -old. Each option is given at
most once; a repeated one is a bad argument.
)";

namespace {

// Follows the refused text in a message. A date can be well formed and still get it: 1900-01-15
// passes valid_date but lies before the model's first date, 1900-03-01.
const std::string out_of_model_range = " is outside " + model_dates_text();

// Reads exactly len characters as digits, and leaves no room for blanks or a shorter number: "1 "
// stops after the 1, so end differs from last. The sign test matters because from_chars accepts a
// minus: "-5" would otherwise fill a two-character hour and pass the h > 23 test, which has no
// lower bound. len must be at least 1, since first[0] is read.
bool parse_int(const std::string& s, std::size_t at, std::size_t len, int& out) {
  if (at + len > s.size()) return false;
  const char* first = s.data() + at;
  const char* last = first + len;
  if (first[0] == '-' || first[0] == '+') return false;
  const auto [end, ec] = std::from_chars(first, last, out);
  return ec == std::errc() && end == last;
}

// The plain bounds come first because chrono's month and day hold only small values. ok() then
// checks the day against the month's length, leap years included: 2000-02-29 passes, while
// 1900-02-29 and 2023-04-31 do not.
bool valid_date(int y, int m, int d) {
  return y >= 1900 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= 31 &&
         std::chrono::year_month_day{std::chrono::year{y} / m / d}.ok();
}

}  // namespace

std::string model_dates_text() {
  // Takes both ends from the model's constants, so the messages follow when these change.
  return almanac::iso_date(model_first_date) + " to " + almanac::iso_date(model_last_date) +
         ", the dates the model holds for";
}

std::optional<civil_date> parse_civil_date(const std::string& text) {
  int y = 0, m = 0, d = 0;
  // The length is tested first, which keeps the indexes 4 and 7 within the string. It also makes
  // zero padding compulsory: "2024-1-05" has nine characters and is refused. "2024-02-30" gets
  // through to valid_date, which refuses it.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  if (!parse_int(text, 0, 4, y) || !parse_int(text, 5, 2, m) || !parse_int(text, 8, 2, d)) {
    return std::nullopt;
  }
  if (!valid_date(y, m, d)) return std::nullopt;
  return civil_date{y, m, d};
}

std::optional<TDateTime> parse_date(const std::string& text) {
  const std::optional<civil_date> d = parse_civil_date(text);
  if (!d) return std::nullopt;
  // No time is passed, which gives the midnight that begins the day. The model's range is not
  // tested here, so 1900-01-01 is accepted.
  return encode_date_time(d->year, d->month, d->day);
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
  // The time needs only upper bounds because parse_int lets no sign through. 23:59:59 is the last
  // time of a day: 24:00:00 and a leap second's 23:59:60 are both refused.
  if (!valid_date(y, mo, d) || h > 23 || mi > 59 || s > 59) return std::nullopt;
  return encode_date_time(y, mo, d, h, mi, s);
}

std::optional<double> parse_number(const std::string& text) {
  double value = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  // from_chars takes a leading minus but no plus, so the plus is stepped over by hand to let
  // "+35.5" through.
  if (first != last && *first == '+') ++first;
  const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::fixed);
  // The whole text must be used up. The fixed format stops at the e of "1e3", and a decimal comma
  // stops "35,68" after 35, so both are refused, as is empty text. from_chars also reads "inf" and
  // "nan" as numbers, which is why isfinite is needed.
  if (ec != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

namespace {

// Help and version are not listed because parse_options answers them before it calls this. A
// command added here also needs its own branch there, or its words are read by the rules that
// panel, raw and almanac share.
command command_named(const std::string& verb) {
  if (verb == "panel") return command::panel;
  if (verb == "raw") return command::raw;
  if (verb == "almanac") return command::almanac;
  if (verb == "koyomi") return command::koyomi;
  if (verb == "eclipses") return command::eclipses;
  if (verb == "calendar") return command::calendar;
  if (verb == "align") return command::align;
  if (verb == "sites") return command::sites;
  throw usage_error(
      verb + ": unknown command (panel, raw, almanac, koyomi, eclipses, calendar, align or sites)");
}

// The options of panel and raw, and the site's.
std::vector<option_rule> window_rules(options& o, given_options& given) {
  // The rules write straight into o and given through references and pointers, so both must
  // outlive the returned list and must not be moved while it is in use. Besides the parsed
  // coordinates, given receives their text, which check_site needs.
  return {
      {"--at", true,
       [&o](const std::string& text) {
         o.at = parse_date_time(text);
         // Malformed text and a date beyond the model get different messages: "2024-13-01
         // 00:00:00" fails here, "1900-01-15 00:00:00" on the next line. The order also matters
         // because the range test reads *o.at.
         if (!o.at) throw usage_error("--at: expected \"YYYY-MM-DD hh:nn:ss\"");
         if (!in_model_range(*o.at)) throw usage_error("--at: " + text + out_of_model_range);
       }},
      {"--tab", true,
       [&o](const std::string& text) {
         if (text != "sun" && text != "moon") throw usage_error("--tab: expected sun or moon");
         o.tab = text == "moon" ? 1 : 0;
       }},
      latitude_option(o.latitude, &given.latitude_text),
      longitude_option(o.longitude, &given.longitude_text),
      ini_option(o.ini),
      site_option(o.site),
      {"--json", false, [&o](const std::string&) { o.json = true; }},
  };
}

// The arguments after the command up to "--", which ends the options as for
// other tools; these commands take no operand, so nothing may follow it.
std::vector<std::string> options_before_end(const std::vector<std::string>& args) {
  // Starts after the command, so args must not be empty. A closing "--" is dropped: raw --json --
  // leaves just --json. With raw -- x, the x is refused by name. Without a "--", end is args.end()
  // and every word after the command is kept.
  const auto end = std::find(args.begin() + 1, args.end(), "--");
  if (end != args.end() && end + 1 != args.end()) {
    throw usage_error(*(end + 1) + ": unexpected after --; " + args[0] + " takes no operand");
  }
  return std::vector<std::string>(args.begin() + 1, end);
}

// --help or -h among the options asks for the usage, whatever else they hold.
bool asks_for_help(const std::vector<std::string>& words) {
  // Looks at the bare words before a rule is applied, so a mistake among them does not hide the
  // help: raw --bogus -h shows the usage rather than an error about --bogus.
  return std::find(words.begin(), words.end(), "--help") != words.end() ||
         std::find(words.begin(), words.end(), "-h") != words.end();
}

void check_site(options& o, const given_options& given) {
  check_coordinates(o.latitude, o.longitude, given.names);
  // Joins the coordinates as typed, not as parsed, so 35.50 and 139.70 become "35.50, 139.70" with
  // their zeros kept. Without coordinates only the separator is left, so use it only when latitude
  // and longitude are set.
  o.coordinates_text = given.latitude_text + ", " + given.longitude_text;
}

}  // namespace

options parse_options(const std::vector<std::string>& args) {
  options o;
  if (args.empty())
    throw usage_error(
        "a command is missing (panel, raw, almanac, koyomi, eclipses, calendar, align or sites)");
  const std::string& verb = args[0];
  // o is still untouched here, and its default command is help.
  if (verb == "--help" || verb == "-h" || verb == "help") return o;
  if (verb == "--version") {
    o.what = command::version;
    return o;
  }
  o.what = command_named(verb);
  // Must come before options_before_end, which refuses any word after "--".
  if (o.what == command::sites) {
    // Its NAME may follow "--" (a name that starts with "-").
    const std::vector<std::string> words(args.begin() + 1, args.end());
    const auto end = std::find(words.begin(), words.end(), "--");
    // Only the words before "--" can ask for help, so sites remove -- -h still passes -h on as a
    // name. A fresh options is returned because o.what already says sites, and only the default
    // says help.
    if (asks_for_help({words.begin(), end})) return options{};
    o.sites = parse_sites_options(words);
    return o;
  }
  // Stray operands are refused before help is looked for, so raw -h -- x is an error and not a
  // request for the usage.
  const std::vector<std::string> words = options_before_end(args);
  if (asks_for_help(words)) return options{};
  if (o.what == command::koyomi) {
    o.koyomi = parse_koyomi_options(words);
    return o;
  }
  if (o.what == command::eclipses) {
    o.eclipses = parse_eclipses_options(words);
    return o;
  }
  if (o.what == command::calendar) {
    o.calendar = parse_calendar_options(words);
    return o;
  }
  if (o.what == command::align) {
    o.align = parse_align_options(words);
    return o;
  }
  given_options given;
  // Panel, raw and almanac read with one joint list, so an option meant for another of the three
  // is recognised first and then refused below with a message that says where it belongs, instead
  // of as unknown. The rules point into o and given, which therefore stay in place until
  // read_options returns.
  std::vector<option_rule> rules = window_rules(o, given);
  for (option_rule& rule : almanac_rules(o)) rules.push_back(std::move(rule));
  // The names are stored only once all words are read, so a rule cannot consult given.names while
  // it is applied; checks that depend on several options have to follow this call.
  given.names =
      read_options(words, rules, [](const std::string& word) { return word + ": unknown option"; });

  check_site(o, given);
  if (o.what == command::almanac) {
    // Refuses what the joint list let through for the window commands: almanac --json ends here,
    // with the hint to use --format.
    for (const char* panel_only : {"--at", "--tab", "--json"}) {
      if (given.has(panel_only)) {
        throw usage_error(std::string(panel_only) +
                          ": not an almanac option (use --from and --format)");
      }
    }
    check_almanac_options(o, given);
    return o;
  }
  // Only panel and raw get this far, so here the almanac's options are the ones out of place.
  if (const std::optional<std::string> a = given.first_almanac_option()) {
    throw usage_error(*a + ": only for the almanac");
  }
  if (o.what == command::raw && given.has("--tab")) throw usage_error("--tab: not a raw option");
  return o;
}

}  // namespace tovalin::cli
