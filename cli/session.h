#pragma once
// The site the command-line tool reads, and the clock window started
// headless for it.

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/TovalinUnit1.h"
#include "app/almanac_site.h"
#include "cli/options.h"
#include "cli/sites_source.h"
#include "sites/site_entry.h"

namespace tovalin::cli {

// The window model with what the tool needs to know of it.
struct headless_window {
  std::unique_ptr<TForm1> form;
  // The labels in the order the refresh first set them.
  std::vector<const TLabel*> refresh_order;
  // For standard error: which file the sites came from when it is not the
  // one asked for, and what is wrong with the chosen site's coordinates.
  std::vector<std::string> notes;
  // The sites file read; empty for a site given by --lat and --lon.
  std::string sites_path;

  TForm1* operator->() const { return form.get(); }
};

// The site the options choose, read exactly as the window would take it,
// without building the window.
struct tool_site {
  site_entry site;
  int index = 0;  // its position in the selector
  // For standard error: which file the sites came from when it is not the
  // one asked for, and what is wrong with the site's coordinates.
  std::vector<std::string> notes;
  // The sites file read; empty for a site given by --lat and --lon.
  std::string sites_path;
};

// The site of the sites file that lookup finds (the one the window opens on,
// or --site), or one site made of --lat and --lon. Throws usage_error when no
// sites file can be read, when it holds no site and for a --site it does not
// list.
tool_site choose_site(const options& o, const sites_lookup& lookup);

// The chosen site as the almanac computes for it; a site made of --lat and
// --lon has no name and no zone key.
almanac_site computing_site(const tool_site& chosen);

// The place options every computing command shares with the window's
// (--lat/--lon, --ini, --site), from that command's own options.
template <class CommandOptions>
options place_options_of(const CommandOptions& given) {
  options o;
  o.latitude = given.latitude;
  o.longitude = given.longitude;
  o.ini = given.ini;
  o.site = given.site;
  return o;
}

// choose_site for a command: its notes go to `err` as the command's
// warnings, and the site it returns is also the one the command computes for.
tool_site announced_site(const options& o, const sites_lookup& lookup, std::ostream& err);

// Starts the window model afresh with the clock fixed at `now`, exactly as the
// window starts: the site choose_site reads, the first refresh, then --site
// chosen in the selector and --tab selected. No icon is loaded and no file is
// written. Throws usage_error as choose_site does, and platform_error when a
// handler fails.
headless_window start_window(const options& o, TDateTime now, const sites_lookup& lookup);

// The sites file to read (find_sites_to_read), with a note for standard
// error when it is the installed sample.
sites_source sites_to_read(const options& o, const sites_lookup& lookup,
                           std::vector<std::string>& notes);

// Warnings for standard error about a site's coordinates as read from the
// file at `path`: what is wrong with each, and the value used instead.
std::vector<std::string> coordinate_warnings(const site_entry& site, const std::string& path);

// The sites file that a command reads (find_sites_to_read), for -o to
// leave alone; none when reads_sites is false (--lat and --lon, --global).
std::vector<std::string> sites_file_read(const std::optional<std::string>& ini, bool reads_sites,
                                         const sites_lookup& lookup);

// Every text of the window in refresh order: the tab, the site selector, the
// caption, then each label as the refresh sets it.
std::vector<std::pair<std::string, std::string>> window_texts(const headless_window& window);

}  // namespace tovalin::cli
