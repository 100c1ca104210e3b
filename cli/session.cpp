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

std::unique_ptr<TForm1> start_window(const options& o, TDateTime now) {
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
  std::unique_ptr<TForm1> form = create_main_form(std::move(services), record);
  if (o.site) {
    const auto& items = form->BashoSelect.items();
    const auto found = std::find(items.begin(), items.end(), *o.site);
    if (found == items.end()) throw usage_error("--site: " + *o.site + " is not in " + o.ini);
    TForm1& f = *form;
    const int index = static_cast<int>(found - items.begin());
    if (index != f.BashoSelect.item_index()) {
      dispatch_guarded([&f, index] { f.BashoSelect.user_select(index); }, record);
    }
  }
  if (o.tab != form->MainTab.tab_index()) {
    TForm1& f = *form;
    dispatch_guarded([&f, &o] { f.MainTab.user_select(o.tab); }, record);
  }
  if (!failure.empty()) throw platform_error(failure);
  return form;
}

std::vector<std::pair<std::string, std::string>> window_texts(TForm1& f) {
  std::vector<std::pair<std::string, std::string>> texts = {
      {"MainTab", f.MainTab.tabs().at(static_cast<std::size_t>(f.MainTab.tab_index()))},
      {"BashoSelect", f.BashoSelect.text()},
      {"Caption", f.caption()},
  };
  const TLabel* in_refresh_order[] = {&f.KEIDO,           &f.IDO,
                                      &f.C_Gessou,        &f.C_Getsurei,
                                      &f.Koukei,          &f.Koui,
                                      &f.Jikaku,          &f.Sekkei,
                                      &f.Sekii,           &f.Houi,
                                      &f.Houi_Str,        &f.Koudo,
                                      &f.C_Kouseiji,      &f.C_Kouseiji_Time,
                                      &f.C_NewMoon_Last,  &f.C_NewMoon_Next,
                                      &f.JIKOKU_AKE,      &f.JIKOKU_DE,
                                      &f.HOUI_STR_DE,     &f.JIKOKU_IRI,
                                      &f.HOUI_STR_IRI,    &f.JIKOKU_KURE,
                                      &f.JIKOKU_DE_MOON,  &f.HOUI_STR_DE_MOON,
                                      &f.JIKOKU_IRI_MOON, &f.HOUI_STR_IRI_MOON};
  for (const TLabel* label : in_refresh_order) texts.emplace_back(label->name(), label->caption());
  return texts;
}

std::string json_string(const std::string& text) {
  std::string out = "\"";
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          out += escaped;
        } else {
          out += ch;
        }
    }
  }
  return out + "\"";
}

}  // namespace tovalin::cli
