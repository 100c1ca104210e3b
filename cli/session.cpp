/*
 * Settles which site a command works on and, where needed, runs the window's form without a screen
 * for it. choose_site reads the sites from a file, or from an in-memory file built out of the
 * given coordinates, and picks one by the file's opening position or by name. announced_site adds
 * the printing of its notes. start_window calls choose_site first, then builds the form on the
 * same source with a fixed clock and replays the site and tab choices as user selections.
 * window_texts reads the finished form.
 */
#include "cli/session.h"

#include <algorithm>

#include "files/file_error.h"
#include "sites/ini_file.h"
#include "sites/site_entry.h"
#include "sites/site_list.h"
#include "sites/site_schema.h"
#include "text/decimal.h"
#include "text/number_text.h"
#include "text/terminal_text.h"

namespace tovalin::cli {

namespace {

// A sites file of one site holding the given coordinates, written so that
// the model's reader gets back exactly the doubles given.
std::string one_site_file(const std::string& name, double latitude, double longitude) {
  return "[" + name + "]\n" + site_schema::latitude_key + "=" + round_trip_text(latitude) + "\n" +
         site_schema::longitude_key + "=" + round_trip_text(longitude) + "\n";
}

// The sites of the one-site file of --lat and --lon, or of the sites file.
ini_file sites_of(const options& o, const std::string& path) {
  // Testing the latitude alone is enough only while both coordinates are given or neither is,
  // because the longitude is dereferenced below without a test of its own.
  if (!o.latitude) return ini_file(path);
  return ini_file::from_text(site_schema::file_name,
                             one_site_file(o.coordinates_text, *o.latitude, *o.longitude));
}

}  // namespace

// Appends to notes and leaves what the caller already collected there.
sites_source sites_to_read(const options& o, const sites_lookup& lookup,
                           std::vector<std::string>& notes) {
  const sites_source source = find_sites_to_read(o.ini, lookup);
  if (source.sample) {
    notes.push_back("note: reading the installed sample sites file " + source.path +
                    " (read only)");
  }
  return source;
}

// Gives at most one warning for each coordinate, latitude first.
std::vector<std::string> coordinate_warnings(const site_entry& site, const std::string& path) {
  // The value used is carried beside each key: comparing the keys' pointers
  // fails where a build keeps a copy of the literal per translation unit.
  struct coordinate {
    const char* key;
    const number_reading* reading;
    double used;
  };
  const coordinate coordinates[] = {
      {site_schema::latitude_key, &site.latitude, site.latitude_used()},
      {site_schema::longitude_key, &site.longitude, site.longitude_used()}};
  std::vector<std::string> warnings;
  for (const coordinate& c : coordinates) {
    const std::string problem = c.reading->problem(site.name, c.key);
    if (problem.empty()) continue;
    warnings.push_back("warning: " + problem + " in " + path + "; using " +
                       round_trip_text(c.used));
  }
  return warnings;
}

tool_site choose_site(const options& o, const sites_lookup& lookup) {
  tool_site chosen;
  // The path stays empty for a site made of coordinates, and computing_site relies on that to
  // recognise one.
  if (!o.latitude) chosen.sites_path = sites_to_read(o, lookup, chosen.notes).path;
  const ini_file file = sites_of(o, chosen.sites_path);
  const std::vector<std::string> names = site_names(file);
  // Must come before a position is chosen: with no names there is nothing for the index below to
  // point at.
  if (names.empty()) {
    throw usage_error(chosen.sites_path +
                      " holds no site: add one with tovalin-cli sites add, or give --lat "
                      "and --lon");
  }
  // The file's own opening position is the default, and a --site that is found replaces it.
  chosen.index = opening_position(file, names.size());
  if (o.site) {
    // As sites select finds it: the same names match.
    const std::optional<int> found = site_position(names, *o.site);
    if (!found)
      throw usage_error("--site: " + shown_input(*o.site) + " is not in " + chosen.sites_path);
    chosen.index = *found;
  }
  chosen.site = read_site(file, names[static_cast<std::size_t>(chosen.index)]);
  if (!o.latitude) {
    for (std::string& warning : coordinate_warnings(chosen.site, chosen.sites_path)) {
      chosen.notes.push_back(std::move(warning));
    }
  }
  return chosen;
}

// An empty path marks a site made of coordinates. Its name is only the typed text, so it is
// cleared for the almanac.
almanac_site computing_site(const tool_site& chosen) {
  almanac_site site = almanac_site_of(chosen.site);
  if (chosen.sites_path.empty()) site.where.name.clear();
  return site;
}

tool_site announced_site(const options& o, const sites_lookup& lookup, std::ostream& err) {
  tool_site chosen = choose_site(o, lookup);
  for (const std::string& note : chosen.notes)
    err << "tovalin-cli: " << terminal_safe_lines(note) << '\n';
  return chosen;
}

headless_window start_window(const options& o, TDateTime now, const sites_lookup& lookup) {
  tool_site chosen = choose_site(o, lookup);
  headless_window window;
  platform_services services;
  // The time is captured by value, so each reading of the clock during the run gives the same
  // instant.
  services.clock = [now] { return now; };
  services.load_icon = [](const std::string&) { return std::vector<unsigned char>(); };
  if (!o.latitude) {
    services.sites_file_name = chosen.sites_path;
  } else {
    // The callback holds its own copy of the text, so it does not depend on this function's locals
    // when it is called.
    const std::string text = one_site_file(o.coordinates_text, *o.latitude, *o.longitude);
    services.open_sites_file = [text](const std::string& name) {
      return ini_file::from_text(name, text);
    };
  }

  std::string failure;
  // Keeps the first failure only. An empty message is stored as "error", because an empty string
  // here means that nothing failed.
  auto record = [&failure](const std::string& message) {
    if (failure.empty()) failure = message.empty() ? "error" : message;
  };
  auto follow_labels = [&window](TForm1& form) {
    for (TControl* control : form.controls()) {
      auto* label = dynamic_cast<TLabel*>(control);
      if (label == nullptr) continue;
      // A label joins the list at its first change and keeps that place: changes to A, B and A
      // again give A, B.
      label->changed = [&order = window.refresh_order, label] {
        if (std::find(order.begin(), order.end(), label) == order.end()) order.push_back(label);
      };
    }
  };
  // Only changes made after follow_labels has hooked the labels can reach refresh_order, which is
  // why the hook is handed to the form's creation.
  window.form = create_main_form(std::move(services), record, follow_labels);
  TForm1& f = *window.form;
  // The selection is replayed only when it differs from what the form already shows, and its
  // handler's failures go to record like those of the creation.
  if (chosen.index != f.BashoSelect.item_index()) {
    dispatch_guarded([&f, &chosen] { f.BashoSelect.user_select(chosen.index); }, record);
  }
  if (o.tab != f.MainTab.tab_index()) {
    dispatch_guarded([&f, &o] { f.MainTab.user_select(o.tab); }, record);
  }
  // Checked once, after the creation and both selections, so the message thrown is that of the
  // earliest failure.
  if (!failure.empty()) throw platform_error(failure);
  window.notes = std::move(chosen.notes);
  window.sites_path = std::move(chosen.sites_path);
  return window;
}

// A failed search gives an empty list and no exception, so the caller can't learn from this result
// why no file was found.
std::vector<std::string> sites_file_read(const std::optional<std::string>& ini, bool reads_sites,
                                         const sites_lookup& lookup) {
  if (!reads_sites) return {};
  try {
    return {find_sites_to_read(ini, lookup).path};
  } catch (const std::exception&) {
    return {};  // none was read
  }
}

std::vector<std::pair<std::string, std::string>> window_texts(const headless_window& window) {
  const TForm1& f = *window.form;
  // at() throws for an index outside the tabs, which includes -1, as the cast turns that into a
  // very large number.
  std::vector<std::pair<std::string, std::string>> texts = {
      {"MainTab", f.MainTab.tabs().at(static_cast<std::size_t>(f.MainTab.tab_index()))},
      {"BashoSelect", f.BashoSelect.text()},
      {"Caption", f.caption()},
  };
  for (const TLabel* label : window.refresh_order) {
    texts.emplace_back(label->name(), label->caption());
  }
  return texts;
}

}  // namespace tovalin::cli
