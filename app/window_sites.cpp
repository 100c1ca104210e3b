// TForm1's handlers of the sites file: the list at start, a change of site,
// the list read afresh after an edit, and the position written at exit.

#include "app/TovalinUnit1.h"
#include "sites/ini_file.h"
#include "sites/site_entry.h"
#include "sites/site_list.h"
#include "sites/site_schema.h"

namespace tovalin {

void TForm1::FormCreate(TObject* /*Sender*/) {
  const ini_file sites = open_sites_file(services_);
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
  UpdateDisplay();
}

void TForm1::reload_sites(std::string_view site) {
  std::vector<std::string> names = site_names(open_sites_file(services_));
  const int at = site_position(names, site).value_or(0);
  BashoSelect.set_items(std::move(names));
  BashoSelect.set_item_index(at);
  events_site_index = -1;  // the same position may hold new coordinates
  BashoSelectChange(nullptr);
}

void TForm1::FormDestroy(TObject* /*Sender*/) {
  // Straight to the one writer: it reads the file afresh under its lock.
  const std::string index = std::to_string(BashoSelect.item_index());
  update_ini_file(services_.sites_file_name, [&index](ini_editor& editor) {
    editor.set_value(site_schema::system_section, site_schema::index_key, index);
  });
}

}  // namespace tovalin
