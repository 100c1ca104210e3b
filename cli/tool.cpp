/*
 * Turns the argument words into one command run and one exit status. run_tool parses the words and
 * passes the options to run_command, which hands them to the chosen command's function together
 * with the output streams and, where needed, the sites lookup. Errors from parsing and from the
 * commands travel as exceptions and become a message and a status in run_tool, so a command can
 * throw from any depth instead of reporting failure itself.
 */
#include "cli/tool.h"

#include <exception>

#include "app/clock.h"
#include "cli/almanac.h"
#include "cli/eclipses.h"
#include "cli/koyomi.h"
#include "cli/options.h"
#include "cli/raw.h"
#include "cli/session.h"
#include "cli/sites_command.h"
#include "files/file_error.h"
#include "text/number_text.h"
#include "text/quoting.h"
#include "text/terminal_text.h"

#ifndef TOVALIN_VERSION
#error "TOVALIN_VERSION must name the project's version"
#endif

namespace tovalin::cli {

namespace {

using text_pairs = std::vector<std::pair<std::string, std::string>>;

// "name<TAB>text" lines, or one JSON object of the already quoted values.
void print_pairs(const text_pairs& pairs, bool json, std::ostream& out) {
  if (!json) {
    for (const auto& [name, text] : pairs) out << name << '\t' << text << '\n';
    return;
  }
  out << "{";
  const char* separator = "\n  ";
  for (const auto& [name, text] : pairs) {
    // Only the name is quoted here. The text goes out as it stands, so the caller decides whether
    // it is a JSON string or a number.
    out << separator << json_string(name) << ": " << text;
    separator = ",\n  ";
  }
  out << "\n}\n";
}

// Notes go to err, which keeps the command's output parseable when JSON is asked for.
void print_notes(const std::vector<std::string>& notes, std::ostream& err) {
  for (const std::string& note : notes) err << "tovalin-cli: " << terminal_safe_lines(note) << '\n';
}

int run_panel(const options& o, const sites_lookup& lookup, std::ostream& out, std::ostream& err) {
  // value_or evaluates its argument first, so the clock is read even when o.at is set; that
  // reading is then dropped.
  const headless_window window = start_window(o, o.at.value_or(japan_clock_now()), lookup);
  print_notes(window.notes, err);
  text_pairs texts = window_texts(window);
  // print_pairs writes values unchanged, so labels must become JSON strings first. Plain output
  // keeps them unquoted.
  if (o.json) {
    for (auto& entry : texts) entry.second = json_string(entry.second);
  }
  print_pairs(texts, o.json, out);
  return status_ok;
}

int run_raw(const options& o, const sites_lookup& lookup, std::ostream& out, std::ostream& err) {
  const TDateTime now = o.at.value_or(japan_clock_now());
  const tool_site chosen = choose_site(o, lookup);
  print_notes(chosen.notes, err);
  text_pairs lines;
  for (const auto& [name, value] :
       raw_figures(now, chosen.site.latitude_used(), chosen.site.longitude_used())) {
    // Not passed through json_string, unlike the panel's labels: the figures stand in the JSON
    // without quotes.
    lines.emplace_back(name, exact17(value));
  }
  print_pairs(lines, o.json, out);
  return status_ok;
}

int run_command(const options& o, const sites_lookup& lookup, std::ostream& out,
                std::ostream& err) {
  switch (o.what) {
    case command::help:
      out << usage_text;
      return status_ok;
    case command::version:
      out << "tovalin-cli " << TOVALIN_VERSION << '\n';
      return status_ok;
    case command::panel:
      return run_panel(o, lookup, out, err);
    case command::raw:
      return run_raw(o, lookup, out, err);
    case command::almanac:
      return run_almanac(o, lookup, out, err);
    case command::koyomi:
      return run_koyomi(o.koyomi, lookup, out);
    case command::eclipses:
      return run_eclipses(o.eclipses, lookup, japan_clock_now(), out, err);
    case command::calendar:
      return run_calendar(o.calendar, lookup, out, err);
    case command::align:
      return run_align(o.align, lookup, japan_clock_now(), out, err);
    case command::sites:
      return run_sites(o.sites, lookup, out, err);
  }
  // Reached only if o.what holds a value outside the cases above, since each case returns.
  return status_ok;
}

}  // namespace

int run_tool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  return run_tool(args, out, err, default_sites_lookup());
}

int run_tool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
             const sites_lookup& lookup) {
  try {
    return run_command(parse_options(args), lookup, out, err);
  } catch (const usage_error& e) {
    err << "tovalin-cli: " << terminal_safe_lines(e.what()) << " (see tovalin-cli --help)\n";
    return status_usage;
  } catch (const file_error& e) {
    // An output refused for the file it names, as a wrong argument is.
    err << "tovalin-cli: " << terminal_safe_lines(e.what()) << '\n';
    return e.reason() == file_reason::input_file ? status_usage : status_failure;
  } catch (const std::exception& e) {
    // This handler must stay last: handlers are tried in order, and one for the base class would
    // take derived exceptions before their own handlers saw them.
    err << "tovalin-cli: " << terminal_safe_lines(e.what()) << '\n';
    return status_failure;
  }
}

}  // namespace tovalin::cli
