/*
 * Answers place searches from indexes that are loaded once, on first need or ahead of time on
 * another thread. The background loading hands its result over through loading_, and index_ is set
 * only in load(), on the caller's thread. The user's language is worked out from the environment.
 */
#include "places/gazetteer.h"

#include <cstdlib>
#include <future>

#include "places/place_ranking.h"
#include "places/search_indexes.h"

namespace tovalin::places {

namespace {

std::unique_ptr<search_indexes> load_indexes(const std::string& language,
                                             const std::string& catalogue_dir) {
  return std::make_unique<search_indexes>(cached_search_indexes(language, catalogue_dir));
}

}  // namespace

gazetteer::gazetteer(std::string language, std::string catalogue_dir)
    : language_(std::move(language)), catalogue_dir_(std::move(catalogue_dir)) {}

// Defined here, where search_indexes is a complete type, as unique_ptr needs; destroying loading_
// waits for a loading still running.
gazetteer::~gazetteer() = default;

void gazetteer::load() {
  if (index_) return;
  // get() leaves loading_ invalid even when it rethrows the loading's exception, so a later load()
  // tries afresh on its own thread.
  index_ = loading_.valid() ? loading_.get() : load_indexes(language_, catalogue_dir_);
}

void gazetteer::start_loading() {
  if (index_ || loading_.valid()) return;
  // std::async copies both strings, so the thread shares no member with this object.
  loading_ = std::async(std::launch::async, load_indexes, language_, catalogue_dir_);
}

std::size_t gazetteer::size() {
  load();
  return index_->world->size();
}

std::vector<place> gazetteer::search(std::string_view query, std::size_t limit) {
  load();
  return search_both(index_->japan(), *index_->world, parse_query(query),
                     japan_first(query, language_), is_language(language_, "ja") ? "日本" : "Japan",
                     limit);
}

std::optional<place> unambiguous(const std::vector<place>& places) {
  if (places.empty()) return std::nullopt;
  // Relies on the best match standing first: a tie can only show in the second place.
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
  // "ja:en" gives "ja".
  std::string language = languages.empty() ? locale : languages.substr(0, languages.find(':'));
  // Cuts the encoding or modifier: "de_DE@euro" gives "de_DE".
  language = language.substr(0, language.find_first_of(".@"));
  return language.empty() ? "en" : language;
}

}  // namespace tovalin::places
