/*
 * Answers place queries from the gazetteer in two ways: a listing of the matches, as aligned
 * columns or JSON, and the choice of a single place for a caller that needs exactly one. Both
 * paths open a gazetteer in the requested language, or the user's when none is given, and search
 * it with a cap on the results. The listing reports an empty result through err and the exit
 * status; the choice returns nullopt and explains itself on err.
 */
#include "cli/sites_find.h"

#include <vector>

#include "cli/tool.h"
#include "places/place_ranking.h"
#include "text/number_text.h"
#include "text/quoting.h"
#include "text/terminal_text.h"

namespace tovalin::cli {

namespace {

// places::match_kind in JSON.
const char* const match_words[] = {"exact", "prefix", "near"};

// Candidates listed when a query names more than one place.
constexpr std::size_t candidates_listed = 10;

std::string language_or_users(const std::string& language) {
  return language.empty() ? places::user_language() : language;
}

// An empty list still gives a valid array, "[]", because the newline after "[" comes from the
// first separator. The separator turns into a comma after the first object, so none trails.
void print_json(const std::vector<places::place>& found, std::ostream& out) {
  out << "[";
  const char* separator = "\n";
  for (const places::place& p : found) {
    // match_words is indexed by the enum's number, so its order must follow places::match_kind.
    out << separator << "  {\"name\": " << json_string(p.name)
        << ", \"state\": " << json_string_or_null(p.state)
        << ", \"country\": " << json_string(p.country)
        << ", \"country_code\": " << json_string(p.country_code)
        << ", \"latitude\": " << round_trip_text(p.latitude)
        << ", \"longitude\": " << round_trip_text(p.longitude)
        << ", \"zone\": " << json_string(p.zone) << ", \"population\": " << p.population
        << ", \"match\": \"" << match_words[static_cast<int>(p.match)] << "\"}";
    separator = ",\n";
  }
  out << (found.empty() ? "]\n" : "\n]\n");
}

}  // namespace

std::string place_line(const places::place& p) {
  std::string line = places::listed_name(p);
  if (!p.state.empty() && p.country_code != "JP") line += ", " + p.state;
  return line + ", " + p.country + " (" + round_trip_text(p.latitude) + ", " +
         round_trip_text(p.longitude) + ", " + p.zone + ")";
}

int run_find(const find_options& o, std::ostream& out, std::ostream& err) {
  places::gazetteer gazetteer(language_or_users(o.language));
  const std::vector<places::place> found = gazetteer.search(o.query, o.limit);
  if (o.json) {
    print_json(found, out);
  } else if (!found.empty()) {
    std::vector<std::vector<std::string>> rows = {
        {"place", "state", "country", "latitude", "longitude", "zone"}};
    for (const places::place& p : found) {
      rows.push_back({p.name, p.state, p.country, round_trip_text(p.latitude),
                      round_trip_text(p.longitude), p.zone});
    }
    out << aligned_columns(rows, {false, false, false, true, true, false});
  }
  // With JSON this comes in addition to the empty array, so out stays parseable.
  if (found.empty()) err << "tovalin-cli: no place matches " << quoted_input(o.query) << "\n";
  return found.empty() ? status_failure : status_ok;
}

std::optional<places::place> place_to_add(const std::string& query, const std::string& language,
                                          std::ostream& err) {
  places::gazetteer gazetteer(language_or_users(language));
  const std::vector<places::place> found = gazetteer.search(query, candidates_listed);
  // Ambiguity is judged on at most candidates_listed results.
  if (const std::optional<places::place> best = places::unambiguous(found)) return best;
  if (found.empty()) {
    err << "tovalin-cli: no place matches " << quoted_input(query)
        << "; give the site's --lat and --lon instead\n";
    return std::nullopt;
  }
  err << "tovalin-cli: " << quoted_input(query) << " matches more than one place:\n";
  for (const places::place& p : found) {
    // Only places matched in the same way as the first are listed: after an exact first match,
    // prefix and near ones are left out.
    if (p.match == found.front().match) err << "  " << terminal_safe(place_line(p)) << '\n';
  }
  err << "tovalin-cli: narrow it with the prefecture, state or country after a comma "
         "(\"府中, 広島\", \"Sendai, Miyagi\"), or give --lat and --lon\n";
  return std::nullopt;
}

}  // namespace tovalin::cli
