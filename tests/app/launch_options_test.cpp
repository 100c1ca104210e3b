// The window program's command line.

#include <gtest/gtest.h>

#include <vector>

#include "app/launch_options.h"

namespace tovalin {
namespace {

// Checks how a list of arguments becomes a launch_options: which window opens, for which site, and
// what error text is left. The small helper lets each case write its arguments as a braced list,
// without the program's name. Two tables run accepted and refused command lines through it, and
// the last test turns a site's name into its index in a list.
launch_options parse(std::vector<std::string_view> args) {
  return parse_launch_arguments(args);
}

TEST(LaunchOptions, OpensTheChosenWindow) {
  using w = launch_options::window;
  const struct {
    std::vector<std::string_view> args;
    w open;
    const char* site;
  } cases[] = {
      {{}, w::main, ""},
      {{"--almanac"}, w::almanac, ""},
      {{"--almanac", "--site", "東京"}, w::almanac, "東京"},
      {{"--site=New York", "--almanac"}, w::almanac, "New York"},  // either order
      {{"--sites"}, w::sites, ""},
      {{"--sites", "--sites"}, w::sites, ""},
  };
  for (const auto& c : cases) {
    const launch_options o = parse(c.args);
    EXPECT_EQ(o.error, "") << c.args.size();
    EXPECT_EQ(o.open, c.open) << c.args.size();
    EXPECT_EQ(o.site, c.site);
  }
}

TEST(LaunchOptions, RejectsWhatCannotBeDone) {
  const struct {
    std::vector<std::string_view> args;
    const char* error;
  } cases[] = {
      {{"--almanac", "--sites"}, "--almanac and --sites cannot be given together"},
      {{"--sites", "--site", "東京"}, "--site goes with --almanac"},
      {{"--almanac", "--site"}, "--site needs a site's name"},
      {{"--almanac", "--site="}, "--site needs a site's name"},
      {{"--almanc"}, "unknown argument '--almanc' (see tovalin --help)"},
      {{"extra", "--bad"}, "unknown argument 'extra' (see tovalin --help)"},  // the first one
  };
  for (const auto& c : cases) EXPECT_EQ(parse(c.args).error, c.error);
}

TEST(LaunchOptions, HelpAndVersionStandBesideErrors) {
  // The unknown argument comes first, yet help must still be set: reading has to go on after an
  // error.
  const launch_options o = parse({"--bogus", "--help"});
  EXPECT_TRUE(o.help);
  EXPECT_TRUE(parse({"--version"}).version);
  EXPECT_TRUE(parse({"-h"}).help);
  EXPECT_NE(usage_text().find("--almanac [--site NAME]"), std::string::npos);
  EXPECT_TRUE(version_text().starts_with("tovalin "));
}

TEST(LaunchOptions, SiteFoundByExactNameBeforeFoldedCase) {
  const std::vector<std::string> sites = {"tokyo", "Tokyo", "大阪"};
  EXPECT_EQ(launch_site_index(sites, "Tokyo"), 1);
  // No entry is spelled TOKYO, so folded case decides and the first match, index 0, wins. "Tokyo"
  // above folds to the same entry, but its exact match at 1 goes first.
  EXPECT_EQ(launch_site_index(sites, "TOKYO"), 0);
  EXPECT_EQ(launch_site_index(sites, "大阪"), 2);
  EXPECT_EQ(launch_site_index(sites, "京都"), -1);
}

}  // namespace
}  // namespace tovalin
