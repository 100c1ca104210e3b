#include "places/geonames_cache.h"

#include "files/file_bytes.h"
#include "files/file_replace.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace tovalin::places {

namespace {

// Version 1: the cache_magic and the stamp, each a line, the number of cities,
// then each city's seven strings (a 32-bit length and the bytes), its
// population and its two coordinates, all in the machine's byte order.
// Far above the 2.5 MB of libgeonames 0.3.0's cities.
constexpr std::size_t max_cache_bytes = 64 << 20;

constexpr std::string_view cache_magic = "tovalin geonames cities 1\n";

void put_bytes(std::string& out, const void* bytes, std::size_t size) {
  out.append(static_cast<const char*>(bytes), size);
}

void put_string(std::string& out, const std::string& s) {
  const auto size = static_cast<std::uint32_t>(s.size());
  put_bytes(out, &size, sizeof size);
  out += s;
}

// Reads forward through a file's bytes; every read checks the bounds.
struct cache_reader {
  std::string_view rest;
  bool ok = true;

  template <class T>
  T take() {
    T value{};
    if (rest.size() < sizeof value) {
      ok = false;
      return value;
    }
    std::memcpy(&value, rest.data(), sizeof value);
    rest.remove_prefix(sizeof value);
    return value;
  }
  std::string take_string() {
    const auto size = take<std::uint32_t>();
    if (!ok || rest.size() < size) {
      ok = false;
      return {};
    }
    std::string s(rest.substr(0, size));
    rest.remove_prefix(size);
    return s;
  }
};

std::string absolute_dir(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && value[0] == '/' ? value : "";
}

}  // namespace

std::string cache_folder() {
  std::string dir = absolute_dir("XDG_CACHE_HOME");
  if (dir.empty()) {
    const std::string home = absolute_dir("HOME");
    if (home.empty()) return {};
    dir = home + "/.cache";
  }
  return dir + "/tovalin";
}

std::string geonames_cache_path() {
  const std::string folder = cache_folder();
  return folder.empty() ? folder : folder + "/geonames-cities.bin";
}

std::string file_stamp(const std::string& path) {
  struct stat s {};
  if (::stat(path.c_str(), &s) != 0) return {};
  return std::to_string(s.st_size) + " " + std::to_string(s.st_mtim.tv_sec) + "." +
         std::to_string(s.st_mtim.tv_nsec) + " " + path;
}

bool write_cache_file(const std::string& path, std::string_view bytes) {
  // The folders, then the one atomic writer.
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    ::mkdir(path.substr(0, slash).c_str(), 0700);
  }
  try {
    replace_file(path, bytes, {});
  } catch (const std::exception&) {
    return false;  // a cache that cannot be kept is not kept
  }
  return true;
}

std::optional<std::vector<geonames_city>> read_cached_cities(const std::string& path,
                                                             const std::string& stamp) {
  if (path.empty() || stamp.empty()) return std::nullopt;
  const file_read file = read_file_bytes(path, max_cache_bytes);
  if (file.status != read_status::ok) return std::nullopt;
  const std::string& bytes = file.bytes;
  const std::string head = std::string(cache_magic) + stamp + "\n";
  if (bytes.compare(0, head.size(), head) != 0) return std::nullopt;
  cache_reader r{std::string_view(bytes).substr(head.size())};
  const auto count = r.take<std::uint32_t>();
  // Each city takes at least 52 bytes: a count beyond the file is damage.
  if (!r.ok || count > r.rest.size() / 52) return std::nullopt;
  std::vector<geonames_city> cities(count);
  for (geonames_city& c : cities) {
    for (std::string* s :
         {&c.id, &c.name, &c.state_key, &c.state, &c.country_code, &c.country, &c.zone}) {
      *s = r.take_string();
    }
    c.population = r.take<std::uint32_t>();
    c.latitude = r.take<double>();
    c.longitude = r.take<double>();
  }
  if (!r.ok || !r.rest.empty()) return std::nullopt;
  return cities;
}

bool write_cached_cities(const std::string& path, const std::string& stamp,
                         const std::vector<geonames_city>& cities) {
  if (path.empty() || stamp.empty()) return false;
  std::string out = std::string(cache_magic) + stamp + "\n";
  const auto count = static_cast<std::uint32_t>(cities.size());
  put_bytes(out, &count, sizeof count);
  for (const geonames_city& c : cities) {
    for (const std::string* s :
         {&c.id, &c.name, &c.state_key, &c.state, &c.country_code, &c.country, &c.zone}) {
      put_string(out, *s);
    }
    put_bytes(out, &c.population, sizeof c.population);
    put_bytes(out, &c.latitude, sizeof c.latitude);
    put_bytes(out, &c.longitude, sizeof c.longitude);
  }
  return write_cache_file(path, out);
}

}  // namespace tovalin::places
