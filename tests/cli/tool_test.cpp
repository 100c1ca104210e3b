// The commands of tovalin-cli, run in-process, checked against the core.

#include "cli/tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <sstream>

#include "ephemeris/sun.h"
#include "sky/events.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"
#include "text/label_format.h"
#include "text/number_text.h"

namespace tovalin {
namespace {

using testing::fields_of;
using testing::run_tool;
using testing::temp_working_dir;
using testing::tool_result;
using testing::with;
using args = std::vector<std::string>;

// Runs the command-line tool inside the test process and compares its status, output and error
// text with values from the ephemeris core or with known dates. The arguments are built from a
// shared site and instant, and the printed fields are looked up by name. The panel's texts are
// checked first, then serve as the reference for the JSON form and the almanac's rows. Some tests
// switch the locale of the whole process, so they must put it back before anything can end them
// early.
const args osaka = {"--lat", "34.6937", "--lon", "135.5023"};
// The same moment as the "2010-03-10 21:00:05" given to --at, so values computed here can be
// compared with printed ones digit for digit.
const TDateTime instant = encode_date_time(2010, 3, 10, 21, 0, 5);

class Tool : public ::testing::Test {
 protected:
  temp_working_dir dir;
};

TEST_F(Tool, PanelPrintsEveryTextOfTheWindowForAKnownInstant) {
  const tool_result r = run_tool(with({"panel", "--at", "2010-03-10 21:00:05"}, osaka));
  ASSERT_EQ(r.status, 0) << r.err;
  auto f = fields_of(r.out);
  // Counted before the lookups by name below, since [] on a map adds a name that is absent.
  EXPECT_EQ(f.size(), 29u);
  EXPECT_EQ(f["Caption"], "Tovalin :2010-03-10 21:00:05");
  EXPECT_EQ(f["MainTab"], "Sun");
  EXPECT_EQ(f["KEIDO"], "135.502");
  EXPECT_EQ(f["IDO"], "34.694");
  // The expected text comes from the core through the same formatter, so this checks the wiring of
  // the command and not the astronomy.
  EXPECT_EQ(f["Koukei"], locale_fixed(sun(instant).ecliptic().lambda, 6, 3));
  EXPECT_EQ(f["Koui"], "0.000");
  // New moons of 2010-02-14 02:51 UT and 2010-03-15 21:01 UT.
  EXPECT_EQ(f["C_NewMoon_Last"].substr(0, 22), "Last: 2010-02-14 11:50");
  // Clock times are nine hours ahead of UT: 21:01 on the 15th becomes 06:01 on the 16th. The 22
  // characters compared end at the minute, leaving the seconds free.
  EXPECT_EQ(f["C_NewMoon_Next"].substr(0, 22), "Next: 2010-03-16 06:01");
  sun for_rise(instant);
  EXPECT_EQ(f["JIKOKU_DE"], format_clock_time(rise_time(for_rise, 34.6937, 135.5023)));
}

TEST_F(Tool, PanelListsTheLabelsInTheOrderTheRefreshSetsThem) {
  const tool_result r = run_tool(with({"panel", "--at", "2010-03-10 21:00:05"}, osaka));
  std::vector<std::string> names;
  std::istringstream in(r.out);
  // The names are cut from the lines as printed, up to the tab, because a lookup by name would not
  // show their order.
  for (std::string line; std::getline(in, line);) names.push_back(line.substr(0, line.find('\t')));
  const std::vector<std::string> expected = {"MainTab",
                                             "BashoSelect",
                                             "Caption",
                                             "KEIDO",
                                             "IDO",
                                             "C_Gessou",
                                             "C_Getsurei",
                                             "Koukei",
                                             "Koui",
                                             "Jikaku",
                                             "Sekkei",
                                             "Sekii",
                                             "Houi",
                                             "Houi_Str",
                                             "Koudo",
                                             "C_Kouseiji",
                                             "C_Kouseiji_Time",
                                             "C_NewMoon_Last",
                                             "C_NewMoon_Next",
                                             "JIKOKU_AKE",
                                             "JIKOKU_DE",
                                             "HOUI_STR_DE",
                                             "JIKOKU_IRI",
                                             "HOUI_STR_IRI",
                                             "JIKOKU_KURE",
                                             "JIKOKU_DE_MOON",
                                             "HOUI_STR_DE_MOON",
                                             "JIKOKU_IRI_MOON",
                                             "HOUI_STR_IRI_MOON"};
  EXPECT_EQ(names, expected);
}

TEST_F(Tool, MoonTabAndJsonCarryTheSameTexts) {
  const args at = with({"panel", "--at", "2010-03-10 21:00:05", "--tab", "moon"}, osaka);
  const tool_result text = run_tool(at);
  // The same arguments plus one flag, so a difference between the two outputs can only come from
  // the format.
  const tool_result json = run_tool(with(at, {"--json"}));
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(json.out.front(), '{');
  for (const auto& [name, value] : fields_of(text.out)) {
    // The value is searched for exactly as the text form prints it, between quotes. This holds as
    // long as no text contains a character that JSON has to escape.
    EXPECT_NE(json.out.find("\"" + name + "\": \"" + value + "\""), std::string::npos) << name;
  }
  EXPECT_EQ(fields_of(text.out)["MainTab"], "Moon");
}

TEST_F(Tool, RawValuesRoundTripExactlyWhateverTheLocale) {
  // Copied into a string because the pointer from setlocale may be overwritten by the next call.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "de_DE.UTF-8 is not installed";
  const tool_result r = run_tool(with({"raw", "--at", "2010-03-10 21:00:05"}, osaka));
  // Restored before the next ASSERT, which leaves the test on failure and would pass the German
  // locale on to later tests. The strtod calls below also follow the current locale and need the
  // decimal point.
  std::setlocale(LC_ALL, previous.c_str());
  ASSERT_EQ(r.status, 0) << r.err;
  auto f = fields_of(r.out);
  // Compared with no tolerance: the printed digits must be enough to give back the same double.
  EXPECT_EQ(std::strtod(f["sun.lambda"].c_str(), nullptr), sun(instant).ecliptic().lambda);
  EXPECT_EQ(std::strtod(f["sun.beta"].c_str(), nullptr), 0.0);
  // These are checked for presence only, with count, since [] would quietly return an empty text
  // for a missing name.
  for (const char* name : {"T", "obliquity", "moon.alpha", "sidereal_time", "moonset", "dusk"}) {
    EXPECT_TRUE(f.count(name)) << name;
  }
}

TEST_F(Tool, SitesComeFromTheIniFileLikeTheWindow) {
  temp_working_dir::write("sites.ini",
                          "[大阪]\nIDO=34.6937\nKEIDO=135.5023\n[東京]\nIDO=35.6895\n"
                          "KEIDO=139.6917\n[SYSTEM]\nINDEX=1\n");
  const args at = {"panel", "--at", "2010-03-10 21:00:05", "--ini", "sites.ini"};
  // INDEX counts from 0, so 1 selects the second section, 東京.
  EXPECT_EQ(fields_of(run_tool(at).out)["BashoSelect"], "東京");
  // --site overrides the file's INDEX: 135.502 is the longitude of 大阪, not of the selected 東京.
  EXPECT_EQ(fields_of(run_tool(with(at, {"--site", "大阪"})).out)["KEIDO"], "135.502");
  const std::string before = temp_working_dir::read("sites.ini");
  const tool_result unknown = run_tool(with(at, {"--site", "札幌"}));
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("--site"), std::string::npos);
  EXPECT_EQ(temp_working_dir::read("sites.ini"), before);  // never written
}

TEST_F(Tool, ASiteWithBadCoordinatesIsWarnedAboutAndReadTheSameUnderEveryLocale) {
  temp_working_dir::write("Tovalin.ini", "[大阪]\nIDO=34.6937 ; 度\nKEIDO=east\n");
  const tool_result r = run_tool({"panel", "--at", "2010-03-10 21:00:05"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The whole error text is compared, so the comment after the IDO value must raise no warning of
  // its own. A bad coordinate is replaced by a default and the run still succeeds.
  EXPECT_EQ(r.err,
            "tovalin-cli: warning: KEIDO of [大阪]: not a number: \"east\" in ./Tovalin.ini; "
            "using 133.8598\n");
  EXPECT_EQ(fields_of(r.out)["IDO"], "34.694");
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
  const tool_result comma_locale = run_tool({"panel", "--at", "2010-03-10 21:00:05"});
  std::setlocale(LC_ALL, previous.c_str());
  // Output follows the locale but the file does not: 34.6937 is read with a point and shown as
  // 34,694. Reading it by the German rules would stop at the point and give 34.
  EXPECT_EQ(fields_of(comma_locale.out)["IDO"], "34,694");  // the site's, not the default
}

TEST_F(Tool, BadArgumentsGiveOneLineNamingTheArgumentAndStatusTwo) {
  // Each case pairs arguments with a text the error must contain. With --lat alone that is the
  // missing --lon, and for a date out of range it is the nearest date allowed. In the last case 29
  // days from 2100-02-01 reach 2100-03-01, one day past the end.
  const std::pair<args, const char*> cases[] = {
      {{}, "command"},
      {{"orbit"}, "orbit"},
      {{"panel", "--at", "2010-03-10"}, "--at"},
      {{"panel", "--at", "2010-02-30 00:00:00"}, "--at"},
      {{"panel", "--tab", "mars"}, "--tab"},
      {{"panel", "--lat", "34.5"}, "--lon"},
      {{"panel", "--lat", "1e3", "--lon", "0"}, "--lat"},
      {{"panel", "--lat", "34,5", "--lon", "0"}, "--lat"},
      {{"panel", "--lat", "nan", "--lon", "0"}, "--lat"},
      {{"panel", "--lat", "91", "--lon", "0"}, "--lat"},
      {{"panel", "--lat", "34", "--lon", "135", "--site", "x"}, "--site"},
      {{"panel", "--days", "3"}, "--days"},
      {{"almanac", "--days", "0"}, "--days"},
      {{"almanac", "--days", "36601"}, "--days"},
      {{"almanac", "--format", "xml"}, "--format"},
      {{"almanac", "--from", "2010-13-01"}, "--from"},
      {{"panel", "--bogus"}, "--bogus"},
      // Outside the dates the model's calendar holds for.
      {{"panel", "--at", "2100-03-01 00:00:00"}, "2100-02-28"},
      {{"raw", "--at", "1900-02-28 23:59:59"}, "1900-03-01"},
      {{"almanac", "--from", "9999-12-31"}, "--from"},
      {{"almanac", "--from", "2100-02-01", "--days", "29"}, "--days"},
  };
  for (const auto& [arguments, named] : cases) {
    const tool_result r = run_tool(arguments);
    const std::string shown = ::testing::PrintToString(arguments);
    EXPECT_EQ(r.status, 2) << shown;
    EXPECT_NE(r.err.find(named), std::string::npos) << shown << ": " << r.err;
    // Exactly one line break: the message is neither spread over lines nor followed by a usage
    // text.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << shown;
    EXPECT_TRUE(r.out.empty()) << shown;
  }
  // The accepted side of the limit: 28 days from 2100-02-01 end on 2100-02-28, the last date
  // allowed.
  EXPECT_EQ(
      run_tool({"almanac", "--from", "2100-02-01", "--days", "28", "--lat", "0", "--lon", "0"})
          .status,
      0);
  EXPECT_EQ(run_tool({"--help"}).status, 0);
  // rfind from position 0 tests the start only, so the version after the name may change freely.
  EXPECT_EQ(run_tool({"--version"}).out.rfind("tovalin-cli ", 0), 0u);
}

TEST_F(Tool, AlmanacRowsMatchTheWindowsDailyPanel) {
  // The range starts a day early, so the row compared is not the first and the step from day to
  // day is tested too.
  const tool_result csv =
      run_tool(with({"almanac", "--from", "2010-03-09", "--days", "3", "--format", "csv"}, osaka));
  ASSERT_EQ(csv.status, 0) << csv.err;
  std::istringstream in(csv.out);
  std::string header, row;
  std::getline(in, header);
  EXPECT_EQ(header.rfind("date,dawn,sunrise,sunrise_bearing,sunrise_azimuth,sunset,", 0), 0u);
  // This reads the row of 2010-03-09, which the next call overwrites.
  std::getline(in, row);
  std::getline(in, row);  // 2010-03-10
  auto panel = fields_of(run_tool(with({"panel", "--at", "2010-03-10 21:00:05"}, osaka)).out);
  EXPECT_EQ(row.rfind("2010-03-10," + panel["JIKOKU_AKE"] + "," + panel["JIKOKU_DE"] + "," +
                          panel["HOUI_STR_DE"] + ",",
                      0),
            0u)
      << row;
  // The commas at both ends make these whole neighbouring fields, not parts of longer ones.
  EXPECT_NE(row.find("," + panel["JIKOKU_IRI_MOON"] + "," + panel["HOUI_STR_IRI_MOON"] + ","),
            std::string::npos);
}

TEST_F(Tool, AlmanacMarksMissingEventsAndNewMoons) {
  // The moon rises about 50 minutes later each day, so a month skips a moonrise
  // and a moonset: at Osaka in March 2010 the 6th and the 22nd.
  const tool_result text =
      run_tool(with({"almanac", "--from", "2010-03-01", "--days", "31"}, osaka));
  ASSERT_EQ(text.status, 0) << text.err;
  for (const char* day : {"2010-03-06", "2010-03-22"}) {
    const std::size_t at = text.out.find(day);
    ASSERT_NE(at, std::string::npos);
    // The search is cut to the day's own line, so dashes on another day cannot satisfy it. Either
    // a missing moonrise or a missing moonset will do.
    EXPECT_NE(text.out.substr(at, text.out.find('\n', at) - at).find("--:--:--"), std::string::npos)
        << day;
  }
  EXPECT_NE(text.out.find("日の出"), std::string::npos);
  const std::size_t new_moon_day = text.out.find("2010-03-16");
  ASSERT_NE(new_moon_day, std::string::npos);
  const std::string line =
      text.out.substr(new_moon_day, text.out.find('\n', new_moon_day) - new_moon_day);
  EXPECT_NE(line.find("06:01:"), std::string::npos) << line;  // 2010-03-15 21:01 UT
  const tool_result json = run_tool(
      with({"almanac", "--from", "2010-03-01", "--days", "31", "--format", "json"}, osaka));
  std::size_t days = 0;
  // Every day's object opens with its date, so counting that opening counts the days. Searching
  // from at + 1 moves past the match just counted.
  for (std::size_t at = json.out.find("{\"date\": "); at != std::string::npos;
       at = json.out.find("{\"date\": ", at + 1)) {
    ++days;
  }
  EXPECT_EQ(days, 31u);
  // JSON gives a missing event as null where the text table prints dashes.
  EXPECT_NE(json.out.find("\"moonset\": null"), std::string::npos);
}

}  // namespace
}  // namespace tovalin
