#include "cli/session.h"

#include <algorithm>

#include "files/file_error.h"
#include "sites/decimal.h"
#include "sites/ini_file.h"
#include "sites/site_check.h"
#include "sites/site_schema.h"

namespace tovalin::cli {

namespace {

// A sites file of one site holding the given coordinates, written so that
// the model's reader gets back exactly the doubles given.
std::string one_site_file(const std::string& name, double latitude, double longitude) {
  return "[" + name + "]\n" + site_schema::latitude_key + "=" + format_decimal(latitude) + "\n" +
         site_schema::longitude_key + "=" + format_decimal(longitude) + "\n";
}

// What is wrong with the selected site's coordinates, and the value used.
void note_site_problems(const TForm1& form, const std::string& path,
                        std::vector<std::string>& notes) {
  const int index = form.BashoSelect.item_index();
  if (index < 0) return;
  const std::vector<site_entry> sites = list_sites(ini_file(path));
  if (static_cast<std::size_t>(index) >= sites.size()) return;
  for (std::string& warning : coordinate_warnings(sites[static_cast<std::size_t>(index)], path)) {
    notes.push_back(std::move(warning));
  }
}

}  // namespace

sites_source sites_to_read(const options& o, const sites_lookup& lookup,
                           std::vector<std::string>& notes) {
  const sites_source source = find_sites_to_read(o.ini, lookup);
  if (source.sample) {
    notes.push_back("note: reading the installed sample sites file " + source.path +
                    " (read only)");
  }
  return source;
}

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
    warnings.push_back("warning: " + problem + " in " + path + "; using " + format_decimal(c.used));
  }
  return warnings;
}

headless_window start_window(const options& o, TDateTime now, const sites_lookup& lookup) {
  headless_window window;
  std::string path;  // the sites file read
  platform_services services;
  services.clock = [now] { return now; };
  services.load_icon = [](const std::string&) { return std::vector<unsigned char>(); };
  if (!o.latitude) {
    path = sites_to_read(o, lookup, window.notes).path;
    services.sites_file_name = path;
  } else {
    const std::string text = one_site_file(o.coordinates_text, *o.latitude, *o.longitude);
    services.open_sites_file = [text](const std::string& name) {
      return ini_file::from_text(name, text);
    };
  }

  reset_process_state();
  std::string failure;
  auto record = [&failure](const std::string& message) {
    if (failure.empty()) failure = message.empty() ? "error" : message;
  };
  auto follow_labels = [&window](TForm1& form) {
    for (TControl* control : form.controls()) {
      auto* label = dynamic_cast<TLabel*>(control);
      if (label == nullptr) continue;
      label->changed = [&order = window.refresh_order, label] {
        if (std::find(order.begin(), order.end(), label) == order.end()) order.push_back(label);
      };
    }
  };
  window.form = create_main_form(std::move(services), record, follow_labels);
  TForm1& f = *window.form;
  if (f.BashoSelect.items().empty()) {
    throw usage_error(path +
                      " holds no site: add one with tovalin-cli sites add, or give --lat "
                      "and --lon");
  }
  if (o.site) {
    const auto& items = f.BashoSelect.items();
    const auto found = std::find(items.begin(), items.end(), *o.site);
    if (found == items.end()) throw usage_error("--site: " + *o.site + " is not in " + path);
    const int index = static_cast<int>(found - items.begin());
    if (index != f.BashoSelect.item_index()) {
      dispatch_guarded([&f, index] { f.BashoSelect.user_select(index); }, record);
    }
  }
  if (o.tab != f.MainTab.tab_index()) {
    dispatch_guarded([&f, &o] { f.MainTab.user_select(o.tab); }, record);
  }
  if (!failure.empty()) throw platform_error(failure);
  if (!o.latitude) note_site_problems(f, path, window.notes);
  window.sites_path = path;
  return window;
}

std::vector<std::pair<std::string, std::string>> window_texts(const headless_window& window) {
  const TForm1& f = *window.form;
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
