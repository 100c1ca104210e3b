#pragma once
// The gazetteer: find a place by name, offline, in the GeoNames cities that
// Debian's libgeonames0 carries (24,361 places of 15,000 people or more, 755
// of them in Japan), with their names in Japanese and other languages from
// libgeonames-common's catalogues. No astronomy, no toolkit.
//
// A name matches in English ("Kamakura", "Ōsaka", typed with or without the
// macron), in Japanese (鎌倉, 鎌倉市; the catalogue holds kanji, no
// readings), in kana through its Hepburn romaji (かまくら), and whatever
// the width or case (ＫＡＭＡＫＵＲＡ). Text after a comma narrows the
// places to those whose prefecture, state or country begins with it
// ("Sendai, Miyagi", "仙台, 宮城").

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "places/geonames_data.h"
#include "places/key_match.h"

namespace tovalin::places {

struct search_indexes;

struct place {
  std::string name;          // as the gazetteer's language writes it, else in English
  std::string state;         // prefecture, state or province, likewise; may be empty
  std::string country;       // likewise
  std::string country_code;  // ISO 3166-1 alpha-2
  double latitude = 0;       // degrees, north positive
  double longitude = 0;      // degrees, east positive
  std::string zone;          // IANA time zone name
  std::uint32_t population = 0;
  match_kind match = match_kind::exact;  // how the query met the name
};

class gazetteer {
 public:
  // language: the names shown, as user_language() gives it ("ja", "de_AT",
  // "en"); English where the language has no catalogue or no name for a
  // place. catalogue_dir: where the catalogues lie. Nothing is read yet.
  explicit gazetteer(std::string language, std::string catalogue_dir = default_catalogue_dir);
  ~gazetteer();
  gazetteer(const gazetteer&) = delete;
  gazetteer& operator=(const gazetteer&) = delete;

  // Reads the index from the user's cache, or reads the cities and the
  // catalogues and builds it (a few hundred milliseconds) and keeps it
  // there (search_indexes.h), once; every search does it first, waiting
  // for a loading already started. Throws std::runtime_error as
  // read_geonames_cities.
  void load();
  // Starts loading on a thread of its own, unless loaded or loading, so that
  // the first search need not wait: for a window that will soon be searched.
  void start_loading();
  bool loaded() const { return index_ != nullptr; }
  // The number of places; loads.
  std::size_t size();

  // The places matching query, at most limit: whole names first, then
  // beginnings, each by population, largest first (then by name); when no
  // name matches either way, near misses (a typing slip or two) by
  // population. Empty for a query with no letter or digit.
  std::vector<place> search(std::string_view query, std::size_t limit);

 private:
  std::string language_;
  std::string catalogue_dir_;
  std::unique_ptr<search_indexes> index_;
  std::future<std::unique_ptr<search_indexes>> loading_;
};

// The best of a search's places when no other is as good (the only whole
// name, or the only beginning when no name is whole, and so on); nullopt
// when two or more tie, or there is none. Ask for at least two places.
std::optional<place> unambiguous(const std::vector<place>& places);

// The language of the user's messages: the first of LANGUAGE (unless the
// locale is C), LC_ALL, LC_MESSAGES and LANG that is set, without its
// encoding ("ja_JP.UTF-8" gives "ja_JP"); "en" for the C and POSIX locales.
std::string user_language();

}  // namespace tovalin::places
