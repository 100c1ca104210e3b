// The almanac window's files are the command line's, byte for byte, and a
// file that cannot be written leaves a message and nothing else.

#include <gtest/gtest.h>

#include <filesystem>

#include "almanac/calendar.h"
#include "app/almanac_browser.h"
#include "app/clock.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace tovalin {
namespace {

using documents::file_format;
using testing::temp_working_dir;

const char* const sites_file =
    "[大阪]\nIDO=34.6937\nKEIDO=135.5023\n"
    "[ロンドン]\nIDO=51.4779\nKEIDO=-0.0015\nTZ=Europe/London\n"
    "[SYSTEM]\nINDEX=0\n";

// The view the main window would open on the sites file, on the real clock
// as the command line's (a printed page marks today).
almanac_browser view_of(int site) {
  return almanac_browser(almanac_sites({"大阪", "ロンドン"}, ini_file("sites.ini")), site, {},
                         japan_clock_now);
}

std::string events_option(const std::vector<documents::quantity>& columns) {
  std::string names;
  for (const documents::quantity q : columns) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on
    // "literal" + std::string in a Release build.
    if (!names.empty()) names += ',';
    names += documents::quantity_info(q).name;
  }
  return names;
}

class AlmanacExport : public ::testing::Test {
 protected:
  void SetUp() override { temp_working_dir::write("sites.ini", sites_file); }
  temp_working_dir dir;
};

TEST_F(AlmanacExport, FilesAreTheCommandLinesBytesForTheSameOptions) {
  struct export_case {
    int site;
    const char* zone;  // set in the window and given as --tz; null: the site's
    almanac_span span;
    bool twilights;
  };
  // Past dates: no page of either marks today. London in the autumn of
  // 2001 has a repeated hour.
  const export_case cases[] = {
      {0, nullptr, almanac_span::month, false},
      {1, nullptr, almanac_span::month, true},
      {0, "America/New_York", almanac_span::year, true},
  };
  for (const export_case& c : cases) {
    almanac_browser view = view_of(c.site);
    if (c.zone != nullptr) {
      ASSERT_EQ(view.set_zone(c.zone), std::nullopt);
    }
    view.show_month({2001, 10});
    if (c.twilights) {
      view.set_shown(day_event::civil_dawn, true);
      view.set_shown(day_event::astronomical_dusk, true);
      view.set_shown(day_event::solar_transit, true);
    }
    for (const documents::format_row& f : documents::file_formats()) {
      std::vector<std::string> args = {
          "almanac",
          "--ini",
          "sites.ini",
          "--site",
          view.site().name,
          "--format",
          f.name,
          "--events",
          events_option(documents::columns_for(f.format, view.columns()))};
      if (c.zone != nullptr) args.insert(args.end(), {"--tz", c.zone});
      if (c.span == almanac_span::month) {
        args.insert(args.end(), {"--month", "2001-10"});
      } else {
        args.insert(args.end(), {"--year", "2001"});
      }
      const testing::tool_result cli = testing::run_tool(args);
      ASSERT_EQ(cli.status, 0) << cli.err;
      const std::string bytes = view.file_bytes(f.format, c.span);
      EXPECT_EQ(bytes, cli.out) << f.name << " " << view.site().name;
      EXPECT_GT(bytes.size(), 500u);

      const std::string path = std::string("out.") + f.name;
      ASSERT_EQ(view.export_file(f.format, c.span, path), std::nullopt);
      EXPECT_EQ(temp_working_dir::read(path), cli.out) << f.name;
    }
  }
}

TEST_F(AlmanacExport, AFileThatCannotBeWrittenGivesAMessageAndLeavesNothing) {
  almanac_browser view = view_of(0);
  std::filesystem::create_directory("folder");
  for (const char* path : {"missing/out.csv", "folder"}) {
    const std::optional<std::string> message =
        view.export_file(file_format::csv, almanac_span::month, path);
    ASSERT_TRUE(message.has_value()) << path;
    EXPECT_NE(message->find(path), std::string::npos) << *message;
  }
  EXPECT_FALSE(std::filesystem::exists("missing"));
  EXPECT_TRUE(std::filesystem::is_directory("folder"));

  // A year partly outside the model's range: the command line refuses
  // --year 2100 too.
  view.show_month({2100, 1});
  const std::optional<std::string> message =
      view.export_file(file_format::ics, almanac_span::year, "2100.ics");
  ASSERT_TRUE(message.has_value());
  EXPECT_NE(message->find("2100"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists("2100.ics"));
  EXPECT_EQ(view.export_file(file_format::ics, almanac_span::month, "2100-01.ics"), std::nullopt);
}

}  // namespace
}  // namespace tovalin
