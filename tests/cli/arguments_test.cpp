// Arguments as other tools take them: "--" ends the options, so that a site
// whose name starts with "-" can be named; --site finds a site as
// sites select does.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace tovalin {
namespace {

using testing::run_tool;
using testing::temp_working_dir;
using testing::tool_result;

const char* const two_sites =
    "[SYSTEM]\nINDEX=0\n[Tokyo]\nIDO=35.6895\nKEIDO=139.6917\n[Sapporo]\nIDO=43.0621\n"
    "KEIDO=141.3544\n";

TEST(Arguments, DoubleDashEndsTheOptionsOfEveryCommand) {
  const temp_working_dir dir;
  temp_working_dir::write("Tovalin.ini", two_sites);
  const struct {
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {{"sites", "add", "--lat", "1", "--lon", "2", "--", "-minus"}, 0},
      {{"sites", "select", "--", "-minus"}, 0},
      {{"sites", "remove", "--", "-minus"}, 0},
      {{"sites", "remove", "-minus"}, 2},         // without --, an unknown option
      {{"sites", "add", "--", "a", "b"}, 2},      // one NAME only
      {{"sites", "add", "--", "--lat", "1"}, 2},  // after --, --lat is not an option
      {{"almanac", "--days", "1", "--"}, 0},
      {{"almanac", "--days", "1", "--", "Tokyo"}, 2},  // no operand
      {{"koyomi", "--year", "2024", "--"}, 0},
      {{"eclipses", "--global", "--years", "1", "--", "x"}, 2},
  };
  for (const auto& c : cases) {
    const tool_result r = run_tool(c.args);
    EXPECT_EQ(r.status, c.status) << c.args[0] << " " << c.args[1] << ": " << r.err;
  }
  // Added (select found it), then removed.
  EXPECT_EQ(temp_working_dir::read("Tovalin.ini").find("-minus"), std::string::npos);
}

TEST(Arguments, SiteIsFoundAsSitesSelectFindsIt) {
  const temp_working_dir dir;
  temp_working_dir::write("Tovalin.ini", two_sites);
  for (const char* name : {"Sapporo", "sapporo", " SAPPORO "}) {
    const tool_result r = run_tool({"almanac", "--days", "1", "--site", name});
    EXPECT_EQ(r.status, 0) << name << ": " << r.err;
    EXPECT_NE(r.out.find("Sapporo"), std::string::npos) << name;
    EXPECT_EQ(run_tool({"sites", "select", name}).status, 0) << name;
  }
  EXPECT_EQ(run_tool({"almanac", "--days", "1", "--site", "Sap"}).status, 2);
  EXPECT_EQ(run_tool({"sites", "select", "Sap"}).status, 2);
}

}  // namespace
}  // namespace tovalin
