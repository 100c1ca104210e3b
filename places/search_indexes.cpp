#include "places/search_indexes.h"

#include <unistd.h>

#include <cstring>
#include <vector>

#include "places/catalogue.h"
#include "places/flat_file.h"
#include "places/geonames_cache.h"

namespace tovalin::places {

namespace {

// Version 1: the magic and the stamp, each a line, and zeros up to a
// multiple of 8 bytes; the 64-bit bytes_digest of the rest; then the
// world's index and the municipalities', as their save methods write them
// (flat_file.h), seen in place. About 6 MB.
constexpr std::string_view index_magic = "tovalin place index 1\n";
constexpr std::size_t max_index_bytes = 64 << 20;

std::string catalogue_path(const std::string& dir, const std::string& language) {
  return dir + "/" + language + "/LC_MESSAGES/geonames.mo";
}

// The catalogues of language's names, the better first: "de_AT", then "de";
// none for English, the data's own, and Japanese, read anyway.
std::vector<std::string> catalogue_paths(const std::string& dir, const std::string& language) {
  if (language.empty() || is_language(language, "en") || is_language(language, "ja")) return {};
  std::vector<std::string> paths = {catalogue_path(dir, language)};
  const std::size_t underscore = language.find('_');
  if (underscore != std::string::npos) {
    paths.push_back(catalogue_path(dir, language.substr(0, underscore)));
  }
  return paths;
}

message_catalogue catalogue_for(const std::string& dir, const std::string& language) {
  for (const std::string& path : catalogue_paths(dir, language)) {
    message_catalogue found = read_catalogue(path);
    if (!found.empty()) return found;
  }
  return {};
}

// The magic and the stamp, padded for the arrays that follow.
std::string header(const std::string& stamp) {
  std::string head = std::string(index_magic) + stamp + "\n";
  head.append((8 - head.size() % 8) % 8, '\0');
  return head;
}

// A part of a file name whatever the text: another text that gives the same
// part only has the file rebuilt (the stamp tells them apart).
std::string name_part(const std::string& text) {
  std::string name = text.substr(0, 32);
  for (char& c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!plain) c = '_';
  }
  return name.empty() ? "_" : name;
}

// The running program's file, as the kernel names it; empty when unknown.
std::string program_file() {
  char path[4096];
  const ssize_t size = ::readlink("/proc/self/exe", path, sizeof path);
  return size > 0 && static_cast<std::size_t>(size) < sizeof path ? std::string(path, size) : "";
}

}  // namespace

bool is_language(const std::string& language, const char* code) {
  const std::string prefix = std::string(code) + "_";
  return language == code || language.rfind(prefix, 0) == 0;
}

const municipality_index& search_indexes::japan() const {
  return municipalities ? *municipalities : japanese_municipalities();
}

search_indexes build_search_indexes(const std::string& language, const std::string& catalogue_dir) {
  name_catalogues names;
  names.japanese = read_catalogue(catalogue_path(catalogue_dir, "ja"));
  if (is_language(language, "ja")) {
    names.shown = &names.japanese;
  } else {
    names.other = catalogue_for(catalogue_dir, language);
  }
  const std::vector<geonames_city> cities = read_geonames_cities();
  japanese_municipalities();  // built here too, off the thread that will search
  search_indexes built;
  built.world = std::make_unique<place_index>();
  built.world->reserve(cities.size());
  for (const geonames_city& city : cities) built.world->add(city, names);
  return built;
}

search_indexes cached_search_indexes(const std::string& language,
                                     const std::string& catalogue_dir) {
  const std::string path = index_cache_path(language);
  const std::string stamp = index_stamp(language, catalogue_dir);
  if (std::optional<search_indexes> kept = read_index_cache(path, stamp)) return std::move(*kept);
  search_indexes built = build_search_indexes(language, catalogue_dir);
  write_index_cache(path, stamp, *built.world, built.japan());
  return built;
}

std::string index_cache_path(const std::string& language) {
  const std::string folder = cache_folder();
  if (folder.empty()) return {};
  // One file for each program (the window's and the command line's, whose
  // stamps differ, would otherwise replace each other's) and language.
  const std::string program = program_file();
  return folder + "/place-index-" + name_part(program.substr(program.rfind('/') + 1)) + "-" +
         name_part(language) + ".bin";
}

std::string index_stamp(const std::string& language, const std::string& catalogue_dir) {
  const std::string program = file_stamp(program_file());
  const std::string library = geonames_stamp();
  if (program.empty() || library.empty()) return {};
  std::string stamp = program + "; " + library + "; " + language;
  std::vector<std::string> catalogues = catalogue_paths(catalogue_dir, language);
  catalogues.insert(catalogues.begin(), catalogue_path(catalogue_dir, "ja"));
  for (const std::string& path : catalogues) {
    const std::string s = file_stamp(path);
    stamp += "; " + (s.empty() ? "none " + path : s);
  }
  // A stamp is one line.
  return stamp.find('\n') == std::string::npos ? stamp : std::string();
}

std::optional<search_indexes> read_index_cache(const std::string& path, const std::string& stamp) {
  if (path.empty() || stamp.empty()) return std::nullopt;
  search_indexes kept;
  kept.file = file_image::read(path, max_index_bytes);
  if (kept.file.status() != read_status::ok) return std::nullopt;
  const std::string_view bytes = kept.file.bytes();
  const std::string head = header(stamp);
  std::uint64_t digest = 0;
  if (!bytes.starts_with(head) || bytes.size() < head.size() + sizeof digest) return std::nullopt;
  std::memcpy(&digest, bytes.data() + head.size(), sizeof digest);
  const std::string_view body = bytes.substr(head.size() + sizeof digest);
  if (bytes_digest(body) != digest) return std::nullopt;
  flat_reader in(body);
  kept.world = place_index::load(in);
  if (!kept.world) return std::nullopt;
  kept.municipalities = municipality_index::load(in);
  if (!kept.municipalities || !in.done()) return std::nullopt;
  return kept;
}

bool write_index_cache(const std::string& path, const std::string& stamp, const place_index& world,
                       const municipality_index& municipalities) {
  if (path.empty() || stamp.empty()) return false;
  flat_writer body;
  world.save(body);
  municipalities.save(body);
  const std::uint64_t digest = bytes_digest(body.bytes());
  std::string out = header(stamp);
  out.append(reinterpret_cast<const char*>(&digest), sizeof digest);
  out += body.bytes();
  return write_cache_file(path, out);
}

}  // namespace tovalin::places
