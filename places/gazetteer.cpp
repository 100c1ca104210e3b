#include "places/gazetteer.h"

#include <cstdlib>
#include <future>

#include "places/catalogue.h"
#include "places/municipalities.h"
#include "places/place_index.h"
#include "places/place_ranking.h"

namespace tovalin::places {

namespace {

std::string catalogue_path(const std::string& dir, const std::string& language) {
  return dir + "/" + language + "/LC_MESSAGES/geonames.mo";
}

bool is_language(const std::string& language, const char* code) {
  const std::string prefix = std::string(code) + "_";
  return language == code || language.rfind(prefix, 0) == 0;
}

// "de_AT" is looked for as itself, then as "de"; English is the data's own.
message_catalogue catalogue_for(const std::string& dir, const std::string& language) {
  if (language.empty() || is_language(language, "en")) return {};
  message_catalogue found = read_catalogue(catalogue_path(dir, language));
  const std::size_t underscore = language.find('_');
  if (found.empty() && underscore != std::string::npos) {
    found = read_catalogue(catalogue_path(dir, language.substr(0, underscore)));
  }
  return found;
}

}  // namespace

namespace {

std::unique_ptr<place_index> build_index(const std::string& language,
                                         const std::string& catalogue_dir) {
  name_catalogues names;
  names.japanese = read_catalogue(catalogue_path(catalogue_dir, "ja"));
  if (is_language(language, "ja")) {
    names.shown = &names.japanese;
  } else {
    names.other = catalogue_for(catalogue_dir, language);
  }
  const std::vector<geonames_city> cities = read_geonames_cities();
  japanese_municipalities();  // built here too, off the thread that will search
  auto built = std::make_unique<place_index>();
  built->reserve(cities.size());
  for (const geonames_city& city : cities) built->add(city, names);
  return built;
}

}  // namespace

gazetteer::gazetteer(std::string language, std::string catalogue_dir)
    : language_(std::move(language)), catalogue_dir_(std::move(catalogue_dir)) {}

gazetteer::~gazetteer() = default;

void gazetteer::load() {
  if (index_) return;
  index_ = loading_.valid() ? loading_.get() : build_index(language_, catalogue_dir_);
}

void gazetteer::start_loading() {
  if (index_ || loading_.valid()) return;
  loading_ = std::async(std::launch::async, build_index, language_, catalogue_dir_);
}

std::size_t gazetteer::size() {
  load();
  return index_->size();
}

std::vector<place> gazetteer::search(std::string_view query, std::size_t limit) {
  load();
  return search_both(japanese_municipalities(), *index_, parse_query(query),
                     japan_first(query, language_), is_language(language_, "ja") ? "日本" : "Japan",
                     limit);
}

std::optional<place> unambiguous(const std::vector<place>& places) {
  if (places.empty()) return std::nullopt;
  if (places.size() >= 2 && places[1].match == places[0].match) return std::nullopt;
  return places.front();
}

std::string user_language() {
  const auto variable = [](const char* name) {
    const char* value = std::getenv(name);
    return std::string(value != nullptr ? value : "");
  };
  std::string locale = variable("LC_ALL");
  if (locale.empty()) locale = variable("LC_MESSAGES");
  if (locale.empty()) locale = variable("LANG");
  if (locale.empty() || locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) {
    return "en";
  }
  // Like gettext, LANGUAGE's list counts only outside the C locale.
  const std::string languages = variable("LANGUAGE");
  std::string language = languages.empty() ? locale : languages.substr(0, languages.find(':'));
  language = language.substr(0, language.find_first_of(".@"));
  return language.empty() ? "en" : language;
}

}  // namespace tovalin::places
