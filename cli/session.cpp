#include "cli/session.h"

#include <algorithm>
#include <cstdio>

#include "sites/errors.h"
#include "sites/ini_file.h"

namespace tovalin::cli {

namespace {

// A sites file of one site holding the given coordinates, written with the
// locale's decimal separator and 17 significant digits so that the model's
// reader gets back exactly the doubles given.
std::string one_site_file(const std::string& name, double latitude, double longitude) {
  char values[128];
  std::snprintf(values, sizeof values, "IDO=%.17g\nKEIDO=%.17g\n", latitude, longitude);
  return "[" + name + "]\n" + values;
}

}  // namespace

headless_window start_window(const options& o, TDateTime now) {
  platform_services services;
  services.clock = [now] { return now; };
  services.load_icon = [](const std::string&) { return std::vector<unsigned char>(); };
  services.sites_file_name = o.ini;
  if (o.latitude) {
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
  headless_window window;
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
  if (o.site) {
    const auto& items = f.BashoSelect.items();
    const auto found = std::find(items.begin(), items.end(), *o.site);
    if (found == items.end()) throw usage_error("--site: " + *o.site + " is not in " + o.ini);
    const int index = static_cast<int>(found - items.begin());
    if (index != f.BashoSelect.item_index()) {
      dispatch_guarded([&f, index] { f.BashoSelect.user_select(index); }, record);
    }
  }
  if (o.tab != f.MainTab.tab_index()) {
    dispatch_guarded([&f, &o] { f.MainTab.user_select(o.tab); }, record);
  }
  if (!failure.empty()) throw platform_error(failure);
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
