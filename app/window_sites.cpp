// TForm1's handlers of the sites file: the list at start, a change of site,
// the list read afresh after an edit, and the site remembered at exit.

#include "app/TovalinUnit1.h"
#include "sites/ini_file.h"
#include "sites/site_entry.h"
#include "sites/site_list.h"
#include "sites/site_schema.h"

namespace tovalin {

void TForm1::FormCreate(TObject* /*Sender*/) {
  const ini_file sites = open_sites_file(services_);
  sites_read_ = listed_sites_text(sites);
  BashoSelect.set_items(site_names(sites));
  BashoSelect.set_item_index(sites.read_integer(site_schema::system_section, site_schema::index_key,
                                                site_schema::default_index));
  BashoSelectChange(nullptr);
}

void TForm1::BashoSelectChange(TObject* /*Sender*/) {
  if (BashoSelect.item_index() < 0) BashoSelect.set_item_index(last_valid_site_index);
  const int index = BashoSelect.item_index();
  const std::string site = index >= 0 ? BashoSelect.item(index) : std::string();
  BashoSelect.set_text(site);
  last_valid_site_index = BashoSelect.item_index();

  const site_entry entry = read_site(open_sites_file(services_), site);
  FLatitude = entry.latitude_used();
  FLongitude = entry.longitude_used();
  FElevation = entry.elevation_used();
  UpdateDisplay();
}

std::string TForm1::shown_site() const {
  const int index = BashoSelect.item_index();
  return index >= 0 ? BashoSelect.item(index) : std::string();
}

void TForm1::reload_sites(std::string_view site) {
  const ini_file sites = open_sites_file(services_);
  sites_read_ = listed_sites_text(sites);
  std::vector<std::string> names = site_names(sites);
  const int at = site_position(names, site).value_or(0);
  BashoSelect.set_items(std::move(names));
  BashoSelect.set_item_index(at);
  events_site_index = -1;  // the same position may hold new coordinates
  BashoSelectChange(nullptr);
}

bool TForm1::follow_sites_file() {
  const ini_file sites = open_sites_file(services_);
  if (listed_sites_text(sites) == sites_read_) return false;
  const std::string shown = shown_site();
  const bool kept = site_position(site_names(sites), shown).has_value();
  sites_saved.notify(kept ? shown : opening_site(sites));
  return true;
}

void TForm1::FormDestroy(TObject* /*Sender*/) {
  // No sites file, none is made: a new one would hide the launcher's from
  // every later start and from the tool (missing at start, or moved away).
  const std::optional<sites_problem> problem = open_sites_file(services_).read_problem();
  if (problem && problem->reason == file_reason::missing) return;
  // The site shown, found by name in the file as it is now: another program
  // may have added or removed sites before it since the list was read.
  const bool none_shown = BashoSelect.item_index() < 0;
  const std::string shown = shown_site();
  update_ini_file(services_.sites_file_name, [none_shown, &shown](ini_editor& editor) {
    if (!editor.file_exists()) return;  // removed since: none is made
    const std::vector<std::string> names = site_names(editor.file());
    // -1 for none shown in an empty list; the site gone, or none shown
    // while the file now has some: INDEX stays.
    int index = -1;
    if (!none_shown) {
      const std::optional<int> at = site_position(names, shown);
      if (!at.has_value()) return;
      index = *at;
    } else if (!names.empty()) {
      return;
    }
    editor.set_value(site_schema::system_section, site_schema::index_key, std::to_string(index));
  });
}

}  // namespace tovalin
