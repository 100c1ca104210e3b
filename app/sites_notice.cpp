#include "app/sites_notice.h"

#include "sites/site_entry.h"

namespace tovalin {

int sites_notice::subscribe(listener on_reloaded) {
  listeners_.emplace_back(next_key_, std::move(on_reloaded));
  return next_key_++;
}

void sites_notice::unsubscribe(int key) {
  std::erase_if(listeners_, [key](const auto& entry) { return entry.first == key; });
}

void sites_notice::notify(const std::string& kept) const {
  // A copy: a listener may subscribe or unsubscribe while the notice runs.
  const std::vector<std::pair<int, listener>> listeners = listeners_;
  for (const auto& [key, run] : listeners) run(kept);
}

std::string listed_sites_text(const ini_file& file) {
  std::string text;
  // Each part after its length: no two lists of sites give the same text.
  for (const site_entry& site : list_sites(file)) {
    for (const std::string* part :
         {&site.name, &site.latitude.text, &site.longitude.text, &site.zone}) {
      text.append(std::to_string(part->size())).append(":").append(*part);
    }
  }
  return text;
}

}  // namespace tovalin
