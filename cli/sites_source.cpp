/*
 * Decides which sites file a command reads or writes. default_sites_lookup builds candidate paths
 * from the environment and the program's own location; unless --ini names a file, the two find
 * functions try them in the order working, user, sample, skipping empty paths. They differ when a
 * file exists but cannot be read: reading stops with usage_error, while writing still settles on
 * it, unless it is the sample.
 */
#include "cli/sites_source.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "cli/options.h"
#include "sites/ini_file.h"

#ifndef TOVALIN_BIN_TO_DATA
#error "TOVALIN_BIN_TO_DATA must give the data folder relative to the program's folder"
#endif

namespace tovalin::cli {

namespace {

std::string user_data_folder() {
  const char* data_home = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is invalid and ignored, as the launcher does.
  if (data_home != nullptr && data_home[0] == '/') return data_home;
  const char* home = std::getenv("HOME");
  // With neither variable usable the result is empty, and user_file then stays empty and is
  // skipped.
  return home != nullptr && *home != '\0' ? std::string(home) + "/.local/share" : std::string();
}

// Why a file cannot be read, or nullopt when it can; `missing` when absent.
std::optional<sites_problem> read_problem(const std::string& path) {
  return ini_file(path).read_problem();
}

}  // namespace

std::filesystem::path program_folder() {
  std::error_code error;
  // On Linux this link names the running executable, whatever the working directory or PATH. The
  // error_code overload reports failure without throwing.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : self.parent_path();
}

sites_lookup default_sites_lookup() {
  sites_lookup lookup;
  const std::string data = user_data_folder();
  if (!data.empty()) lookup.user_file = data + "/tovalin/Tovalin.ini";
  const std::filesystem::path bin = program_folder();
  if (!bin.empty()) {
    // Normalizing works on the text alone: /usr/bin joined with ../share becomes
    // /usr/share/tovalin/Tovalin.ini, whether or not the file exists.
    lookup.sample_file =
        (bin / TOVALIN_BIN_TO_DATA / "tovalin" / "Tovalin.ini").lexically_normal().string();
  }
  return lookup;
}

sites_source find_sites_to_read(const std::optional<std::string>& ini, const sites_lookup& lookup) {
  if (ini) {
    // A file named by --ini has no fallback, even when it is merely missing.
    if (const auto problem = read_problem(*ini)) {
      throw usage_error("--ini: cannot read the sites file " + problem->detail);
    }
    return {*ini, false, true};
  }
  std::string tried;
  const std::pair<const std::string*, bool> candidates[] = {
      {&lookup.working_file, false}, {&lookup.user_file, false}, {&lookup.sample_file, true}};
  for (const auto& [path, sample] : candidates) {
    if (path->empty()) continue;
    const auto problem = read_problem(*path);
    if (!problem) return {*path, sample, true};
    if (problem->reason != file_reason::missing) {
      throw usage_error("cannot read the sites file " + problem->detail);
    }
    tried += (tried.empty() ? "" : ", ") + *path;
  }
  throw usage_error("no sites file (looked for " + tried +
                    "); name one with --ini FILE or give --lat and --lon");
}

sites_source find_sites_to_write(const std::optional<std::string>& ini,
                                 const sites_lookup& lookup) {
  if (ini) return {*ini, false, !read_problem(*ini).has_value()};
  for (const std::string* path : {&lookup.working_file, &lookup.user_file, &lookup.sample_file}) {
    if (path->empty()) continue;
    const auto problem = read_problem(*path);
    if (problem && problem->reason == file_reason::missing) continue;
    // The pointer tells which candidate this is; the path's text plays no part.
    if (path == &lookup.sample_file) {
      throw usage_error("the only sites file is the installed sample " + *path +
                        ", which is never written; name a file with --ini FILE");
    }
    return {*path, false, true};
  }
  return {lookup.working_file, false, false};
}

}  // namespace tovalin::cli
