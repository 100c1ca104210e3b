/*
 * Builds the guard that keeps outputs from replacing a sites file. It joins paths known beforehand
 * with a test that parses a file's bytes and looks for one telling key, so a sites file at an
 * unlisted path is recognised too.
 */
#include "sites/sites_file_guard.h"

#include "sites/ini_file.h"
#include "sites/site_schema.h"
#include "text/names.h"

namespace tovalin {

bool reads_as_sites_file(std::string_view bytes) {
  const ini_file file = ini_file::from_text("", bytes);
  bool found = false;
  file.for_each_line([&found](const ini_line_report& line) {
    // Once a telling key is found, later lines must be skipped: the assignments below would set
    // found back to false.
    if (found || line.kind != line_kind::key) return;
    // In SYSTEM only INDEX counts, so an IDO there proves nothing, nor does a key with an empty
    // section name.
    if (same_name(line.section, site_schema::system_section)) {
      found = same_name(line.name, site_schema::index_key);
    } else if (!line.section.empty()) {
      found = same_name(line.name, site_schema::latitude_key) ||
              same_name(line.name, site_schema::longitude_key);
    }
  });
  return found;
}

output_guard sites_file_guard(const std::string& read, const std::vector<known_sites_file>& known,
                              const std::string& advice) {
  output_guard guard;
  if (!read.empty()) guard.inputs.push_back(read);
  for (const known_sites_file& file : known) {
    if (!file.path.empty()) guard.kept.push_back({file.path, file.what});
  }
  guard.content_limit = max_sites_file_bytes;
  guard.refuse_content = [](std::string_view bytes) -> std::string {
    return reads_as_sites_file(bytes) ? "it holds sites (it reads as a sites file)" : "";
  };
  guard.advice = advice;
  return guard;
}

output_guard window_sites_guard() {
  return sites_file_guard("", {{site_schema::file_name, "the window's sites file"}},
                          "choose another file");
}

}  // namespace tovalin
