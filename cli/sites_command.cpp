/*
 * Parses and runs the sites commands, which list, check, edit and search for observing sites.
 * parse_sites_options turns the words into a sites_options and refuses bad combinations before a
 * file is opened; run_sites then sends the action to its function. Reading actions build an
 * ini_file from the path the lookup finds, while add, remove and select go through edit, which
 * hands an ini_editor to the one that applies. add_found first resolves a place name to
 * coordinates and a zone, then takes the same path through edit.
 */
#include "cli/sites_command.h"

#include <set>

#include "almanac/zone.h"
#include "cli/options.h"
#include "cli/shared_options.h"
#include "cli/sites_find.h"
#include "cli/summits_find.h"
#include "cli/tool.h"
#include "sites/ini_file.h"
#include "sites/site_check.h"
#include "sites/site_list.h"
#include "sites/site_name.h"
#include "sites/site_schema.h"
#include "text/decimal.h"
#include "text/number_text.h"
#include "text/quoting.h"
#include "text/terminal_text.h"

namespace tovalin::cli {

const char* const sites_usage_text =
    R"(  tovalin-cli sites list   [--ini FILE] [--json]
  tovalin-cli sites check  [--ini FILE]
  tovalin-cli sites add    NAME --lat X --lon Y [--elevation M] [--before NAME] [--ini FILE]
  tovalin-cli sites add    NAME --find [QUERY] [--lang L] [--elevation M] [--before NAME] [--ini FILE]
  tovalin-cli sites remove NAME [--ini FILE]
  tovalin-cli sites select NAME [--ini FILE]
  tovalin-cli sites find   NAME [--json] [--limit N] [--lang L]
  tovalin-cli sites find   NAME --summits [--json] [--limit N]
)";

namespace {

struct action_name {
  const char* word;
  sites_action action;
  // Whether a word without a dash is accepted as the NAME; where it is true, a missing name is an
  // error.
  bool takes_name;
};

constexpr action_name actions[] = {
    {"list", sites_action::list, false},    {"check", sites_action::check, false},
    {"add", sites_action::add, true},       {"remove", sites_action::remove, true},
    {"select", sites_action::select, true}, {"find", sites_action::find, true},
};

// The reference points into the static table, so callers may keep it.
const action_name& action_of(const std::string& word) {
  for (const action_name& a : actions) {
    if (word == a.word) return a;
  }
  throw usage_error("sites " + word + ": unknown (list, check, add, remove, select or find)");
}

// What is wrong with a site's coordinates, "" when nothing.
std::string problems_of(const site_entry& s) {
  const std::string latitude = s.latitude.problem(s.name, site_schema::latitude_key);
  const std::string longitude = s.longitude.problem(s.name, site_schema::longitude_key);
  // With at least one of them empty, plain joining gives the other text or "". The semicolon is
  // needed only when both coordinates have a problem.
  if (latitude.empty() || longitude.empty()) return latitude + longitude;
  return latitude + "; " + longitude;
}

// The coordinates shown are the ones actually used, so a site with an unreadable value still gets
// a row, with the reason under "problem".
int list(const sites_source& source, bool json, std::ostream& out) {
  const std::vector<site_entry> sites = list_sites(ini_file(source.path));
  if (json) {
    out << "[";
    // Starts as a bare newline and becomes a comma and newline after the first site, so no comma
    // trails. With no sites the output is "[", a newline and "]".
    const char* separator = "\n";
    for (const site_entry& s : sites) {
      out << separator << "  {\"name\": " << json_string(s.name)
          << ", \"latitude\": " << exact17(s.latitude_used())
          << ", \"longitude\": " << exact17(s.longitude_used())
          << ", \"zone\": " << json_string_or_null(s.zone)
          << ", \"problem\": " << json_string_or_null(problems_of(s)) << "}";
      separator = ",\n";
    }
    out << "\n]\n";
    return status_ok;
  }
  std::vector<std::vector<std::string>> rows = {
      {"site", "latitude", "longitude", "zone", "problem"}};
  for (const site_entry& s : sites) {
    // Text taken from the file goes through terminal_safe before it reaches the terminal. The
    // numbers are produced here and don't need it.
    rows.push_back({terminal_safe(s.name), round_trip_text(s.latitude_used()),
                    round_trip_text(s.longitude_used()), terminal_safe(s.zone),
                    terminal_safe(problems_of(s))});
  }
  // One flag for each column, true for the two numeric ones; a new column needs its flag here too.
  out << aligned_columns(rows, {false, true, true, false, false});
  return status_ok;
}

// A site's TZ as the almanac reads it: its words when the almanac refuses it.
std::string zone_problem(std::string_view zone) {
  if (almanac::is_zone_name(zone)) return {};
  const std::string name(zone);
  // The exception is built only for its wording and is not thrown. It lives until the end of the
  // full expression, by which time its text has been copied into the returned string.
  return almanac::unknown_zone(name, almanac::nearest_zone_names(name)).what() +
         std::string("; the almanac refuses this site");
}

// The exit status tells scripts the outcome: status_ok only when there are no issues.
int check(const sites_source& source, std::ostream& out) {
  const std::vector<site_issue> issues = check_sites(ini_file(source.path), zone_problem);
  const std::string path = terminal_safe(source.path);
  for (const site_issue& issue : issues) {
    out << path;
    // An issue without a positive line number is printed with the path alone.
    if (issue.line > 0) out << ':' << issue.line;
    out << ": " << terminal_safe(issue.text) << '\n';
  }
  if (issues.empty()) out << path << ": no problems\n";
  return issues.empty() ? status_ok : status_failure;
}

// Adding and removing keep the window opening on the site it opened on.
void add(const sites_options& o, ini_editor& editor) {
  const std::vector<std::string> names = site_names(editor.file());
  // The refusals come before the first change to the editor, so a refused add leaves its contents
  // as they were.
  if (o.before && !site_position(names, *o.before)) {
    throw usage_error("--before: no site " + shown_input(*o.before) + " in " +
                      editor.file().path());
  }
  if (const std::optional<std::string> other = lookalike_of(names, o.name)) {
    // The stored spelling is added to the message only when same_name does not already treat the
    // two as equal, to show which entry the new name resembles.
    const std::string as = same_name(*other, o.name) ? "" : " as [" + *other + "]";
    throw usage_error("sites add: " + o.name + " is in " + editor.file().path() + " already" + as);
  }
  // Must be read before the section is added. The file stores the opening site as a position, and
  // inserting shifts positions: with the second site opening, a new one placed before the first
  // would leave the stored number pointing at the wrong site. remember_site is given the name
  // afterwards.
  const std::string opening = opening_site(editor.file());
  std::vector<ini_entry> entries = {{site_schema::latitude_key, round_trip_text(o.latitude)},
                                    {site_schema::longitude_key, round_trip_text(o.longitude)}};
  // The zone is filled in by add_found; a site added with --lat and --lon has none, and then no
  // key is written.
  if (!o.zone.empty()) entries.push_back({zone_key, o.zone});
  if (o.elevation) entries.push_back({site_schema::elevation_key, round_trip_text(*o.elevation)});
  // An empty string stands for no --before.
  editor.add_section(o.name, entries, o.before.value_or(""));
  remember_site(editor, opening);
}

void remove(const sites_options& o, ini_editor& editor) {
  if (!site_position(site_names(editor.file()), o.name)) {
    throw usage_error("sites remove: no site " + shown_input(o.name) + " in " +
                      editor.file().path());
  }
  // Taken before the removal for the same reason as in add: removing an earlier section moves the
  // later ones up by one.
  const std::string opening = opening_site(editor.file());
  editor.remove_section(o.name);
  remember_site(editor, opening);
}

void select(const sites_options& o, ini_editor& editor) {
  const std::optional<int> at = site_position(site_names(editor.file()), o.name);
  if (!at)
    throw usage_error("sites select: no site " + shown_input(o.name) + " in " +
                      editor.file().path());
  // Stores the position among the site names, not the name, so the number is valid only for the
  // file's present order.
  editor.set_value(site_schema::system_section, site_schema::index_key, std::to_string(*at));
}

int edit(const sites_options& o, const sites_lookup& lookup, std::ostream& out, std::ostream& err) {
  const sites_source target = find_sites_to_write(o.ini, lookup);
  try {
    // One of the three runs, as run_sites calls edit for these actions alone. A usage_error thrown
    // inside has to travel through update_ini_file.
    update_ini_file(target.path, [&o](ini_editor& editor) {
      if (o.action == sites_action::add) add(o, editor);
      if (o.action == sites_action::remove) remove(o, editor);
      if (o.action == sites_action::select) select(o, editor);
    });
  } catch (const sites_error& e) {
    err << "tovalin-cli: " << terminal_safe_lines(e.detail()) << '\n';
    return status_failure;
  }
  const char* done = o.action == sites_action::add      ? "added"
                     : o.action == sites_action::remove ? "removed"
                                                        : "selected";
  // Reached only after update_ini_file has returned, so success is not reported for an edit that
  // threw.
  out << done << " [" << terminal_safe(o.name) << "] in " << terminal_safe(target.path) << '\n';
  return status_ok;
}

// Adds the place that the query names under the site's name; the file is
// not touched when it names none or several.
int add_found(const sites_options& o, const sites_lookup& lookup, std::ostream& out,
              std::ostream& err) {
  // Without a QUERY the site's own name is looked up. place_to_add gets err for its messages, so
  // only the status is left to return here.
  const std::optional<places::place> found = place_to_add(o.query.value_or(o.name), o.lang, err);
  if (!found) return status_usage;
  // A copy, because the options are const. It keeps the name, --before and --elevation and
  // replaces the zero coordinates that parsing left for --find.
  sites_options with_place = o;
  with_place.latitude = found->latitude;
  with_place.longitude = found->longitude;
  with_place.zone = found->zone;
  const int status = edit(with_place, lookup, out, err);
  if (status == status_ok) out << "  " << place_line(*found) << '\n';
  return status;
}

std::size_t find_limit(const std::string& text) {
  const std::optional<double> n = parse_number(text);
  // The range is tested before the cast, since converting a double that does not fit an int is
  // undefined. The last comparison refuses fractions: 2.5 becomes 2, which differs.
  if (!n || *n < 1 || *n > 1000 || *n != static_cast<double>(static_cast<int>(*n))) {
    throw usage_error("--limit: expected a whole number from 1 to 1000");
  }
  return static_cast<std::size_t>(*n);
}

// A language code as the catalogues' folders are named: "ja", "de_AT".
std::string language_code(const std::string& text) {
  // Checks the form only: two to eight ASCII letters or underscores. "de_AT" passes and "de-AT"
  // does not; whether a catalogue exists for the code is not tested.
  const bool good =
      text.size() >= 2 && text.size() <= 8 &&
      text.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_") ==
          std::string::npos;
  if (!good) throw usage_error("--lang: expected a language code such as ja, en or de_AT");
  return text;
}

}  // namespace

// Works in two stages: the loop reads the words in any order, and the checks after it judge the
// combination once everything is known. An option that does not belong to the action falls through
// to the "unexpected" error at the end of the chain.
sites_options parse_sites_options(const std::vector<std::string>& words) {
  if (words.empty())
    throw usage_error("sites: what to do is missing (list, check, add, remove, select or find)");
  const action_name& action = action_of(words[0]);
  sites_options o;
  o.action = action.action;
  std::optional<double> latitude, longitude;
  std::set<std::string> given;
  bool options_ended = false;  // after "--" every word is the NAME
  for (std::size_t i = 1; i < words.size(); ++i) {
    const std::string& w = words[i];
    // Only the first "--" ends the options, so a name may begin with a dash, as in "sites remove
    // -- -north". A second "--" is itself taken as the NAME.
    if (w == "--" && !options_ended) {
      options_ended = true;
      continue;
    }
    if (options_ended) {
      if (!action.takes_name || !o.name.empty()) {
        throw usage_error("sites " + std::string(action.word) + ": " + w + ": unexpected");
      }
      o.name = w;
      continue;
    }
    // A lone "-" is not noted as an option; it ends as an unexpected word.
    if (w.size() > 1 && w[0] == '-') note_given(given, w);
    // Takes the next word whatever it looks like and moves i past it, so in "--lat -33.9" the
    // negative number is not read as an option. w still refers to the option itself, which the
    // message needs.
    const auto value = [&words, &i, &w] {
      if (i + 1 >= words.size()) throw usage_error(w + ": a value is missing");
      return words[++i];
    };
    if (w == "--ini") {
      o.ini = value();
    } else if (w == "--lat" && action.action == sites_action::add) {
      latitude_option(latitude).apply(value());
    } else if (w == "--lon" && action.action == sites_action::add) {
      longitude_option(longitude).apply(value());
    } else if (w == "--elevation" && action.action == sites_action::add) {
      // Read into a local so that o.elevation stays unset unless the option was given, which add
      // uses to decide whether to write the key.
      double metres = 0;
      elevation_option(metres).apply(value());
      o.elevation = metres;
    } else if (w == "--before" && action.action == sites_action::add) {
      o.before = value();
    } else if (w == "--json" &&
               (action.action == sites_action::list || action.action == sites_action::find)) {
      o.json = true;
    } else if (w == "--find" && action.action == sites_action::add) {
      o.find_place = true;
      // QUERY follows --find only after NAME: "add --find 鎌倉" names the site.
      if (!o.name.empty() && i + 1 < words.size() &&
          (words[i + 1].empty() || words[i + 1][0] != '-')) {
        // In "add Home --find Kamakura" the name is already set, so Kamakura is the QUERY. A
        // following word that starts with a dash is left for the next round, and an empty one is
        // taken so that it can be refused.
        o.query = words[++i];
        if (stored_site_name(*o.query).empty()) throw usage_error("--find: the QUERY is missing");
      }
    } else if (w == "--summits" && action.action == sites_action::find) {
      o.summits = true;
    } else if (w == "--limit" && action.action == sites_action::find) {
      o.limit = find_limit(value());
    } else if (w == "--lang" &&
               (action.action == sites_action::find || action.action == sites_action::add)) {
      o.lang = language_code(value());
    } else if (action.takes_name && o.name.empty() && (w.empty() || w[0] != '-')) {
      // An empty word is the NAME, found missing below.
      o.name = w;
    } else {
      throw usage_error("sites " + std::string(action.word) + ": " + w + ": unexpected");
    }
  }
  // Tests the name as it would be stored, so one made only of spaces counts as missing.
  if (action.takes_name && stored_site_name(o.name).empty()) {
    throw usage_error("sites " + std::string(action.word) + ": the site's NAME is missing");
  }
  // That section holds the window's own settings, such as the opening position, so the editing
  // actions must not treat it as a site. find is exempt because its NAME is only a search word.
  if (action.action != sites_action::find && same_name(trim(o.name), site_schema::system_section)) {
    throw usage_error("sites " + std::string(action.word) + ": SYSTEM is not a site");
  }
  if (action.action == sites_action::add) {
    // What is stored is what is said back: the name without spaces around it.
    o.name = stored_site_name(o.name);
    // ']' is the writer's to refuse (status 1), as every name it cannot read back.
    const site_name_fault fault = site_name_problem(o.name);
    if (fault != site_name_fault::none && fault != site_name_fault::bad_character)
      throw usage_error("sites add: " + site_name_fault_text(fault, o.name));
  }
  // Zero only fills the fields when a coordinate is absent. The checks below use the optionals,
  // which can still tell a missing value from a real 0.
  o.latitude = latitude.value_or(0);
  o.longitude = longitude.value_or(0);
  if (o.find_place && (latitude || longitude)) {
    throw usage_error("--find: cannot be combined with --lat/--lon");
  }
  // Names the one that is missing, or --lat when both are.
  if (action.action == sites_action::add && !o.find_place && !(latitude && longitude)) {
    throw usage_error(std::string(latitude ? "--lon" : "--lat") +
                      ": missing (sites add needs both)");
  }
  return o;
}

int run_sites(const sites_options& o, const sites_lookup& lookup, std::ostream& out,
              std::ostream& err) {
  // The sites file is looked up inside the cases that need one, so find works without any. The
  // return after the switch is not reached for the actions listed.
  switch (o.action) {
    case sites_action::list:
      return list(find_sites_to_read(o.ini, lookup), o.json, out);
    case sites_action::check:
      return check(find_sites_to_read(o.ini, lookup), out);
    case sites_action::find:
      if (o.summits) return run_find_summits(o.name, o.limit, o.json, out, err);
      return run_find({o.name, o.limit, o.json, o.lang}, out, err);
    case sites_action::add:
      if (o.find_place) return add_found(o, lookup, out, err);
      return edit(o, lookup, out, err);
    case sites_action::remove:
    case sites_action::select:
      return edit(o, lookup, out, err);
  }
  return status_ok;
}

}  // namespace tovalin::cli
