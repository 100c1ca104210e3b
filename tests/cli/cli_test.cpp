// tovalin-cli run as a separate process, its output checked against the core.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

#include "app/label_format.h"
#include "ephemeris/sun.h"
#include "sky/events.h"
#include "support/temp_dir.h"

namespace tovalin {
namespace {

using testing::temp_working_dir;

// Starts the tool through a shell, as a user would, and compares what it prints with values
// computed in this process by the same core functions, or with another of its own commands. run
// gathers the exit status, standard output and standard error into this struct, and lines_of turns
// tab-separated output into a map by field name. The error text passes through a file in the
// working directory, so the fixture's temporary directory has to exist before run is called.
struct run_result {
  int status;
  std::string out;
  std::string err;
};

// Runs the tool with a shell-quoted argument string and an optional locale.
run_result run(const std::string& args, const std::string& locale = "C.UTF-8") {
  const std::string err_file = "cli-stderr.txt";
  // The arguments go to the shell as they stand, so a value with a space, such as the instant,
  // needs its own quotes. The LC_ALL assignment in front applies to this one command and leaves
  // the test process alone.
  const std::string command =
      "LC_ALL=" + locale + " " + TOVALIN_CLI + " " + args + " 2>" + err_file;
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string out;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  // pclose waits for the command to end, so the error file is complete when the next line reads
  // it.
  const int status = ::pclose(pipe);
  // A tool killed by a signal has no exit status. It is reported as -1, which none of the tests
  // expects.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out, temp_working_dir::read(err_file)};
}

std::map<std::string, std::string> lines_of(const std::string& out) {
  std::map<std::string, std::string> fields;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    // The split is at the first tab: "MainTab\tSun" becomes the field MainTab with the value Sun.
    // Lines without a tab are skipped, and a repeated name keeps its last value. The map sorts by
    // name, so the printed order is lost.
    const std::size_t tab = line.find('\t');
    if (tab != std::string::npos) fields[line.substr(0, tab)] = line.substr(tab + 1);
  }
  return fields;
}

const char* const osaka = "--lat 34.6937 --lon 135.5023";
// The same moment as the --at text in the panel and raw tests. The two must change together, or
// the expected values belong to another time.
const TDateTime instant = encode_date_time(2010, 3, 10, 21, 0, 5);

class Cli : public ::testing::Test {
 protected:
  temp_working_dir dir;
};

TEST_F(Cli, PanelPrintsEveryTextOfTheWindowForAKnownInstant) {
  const run_result r = run(std::string("panel --at \"2010-03-10 21:00:05\" ") + osaka);
  ASSERT_EQ(r.status, 0) << r.err;
  auto f = lines_of(r.out);
  // The count comes before the lookups because operator[] on a map adds an entry for a missing
  // name. Such a field then reads as empty.
  EXPECT_EQ(f.size(), 29u);
  EXPECT_EQ(f["Caption"], "Tovalin :2010-03-10 21:00:05");
  EXPECT_EQ(f["MainTab"], "Sun");
  EXPECT_EQ(f["KEIDO"], "135.502");
  EXPECT_EQ(f["IDO"], "34.694");
  EXPECT_EQ(f["Koukei"], format_fixed(sun(instant).ecliptic().lambda, 6, 3));
  EXPECT_EQ(f["Koui"], "0.000");
  // New moons of 2010-02-14 02:51 UT and 2010-03-15 21:01 UT.
  EXPECT_EQ(f["C_NewMoon_Last"].substr(0, 22), "Last: 2010-02-14 11:50");
  // Japan is nine hours ahead of UT, so 21:01 on the 15th is 06:01 on the 16th. Comparing 22
  // characters leaves out the seconds.
  EXPECT_EQ(f["C_NewMoon_Next"].substr(0, 22), "Next: 2010-03-16 06:01");
  sun for_rise(instant);
  EXPECT_EQ(f["JIKOKU_DE"], format_clock_time(rise_time(for_rise, 34.6937, 135.5023)));
  // Checked on the raw output, since the map no longer knows which line came first.
  EXPECT_EQ(r.out.substr(0, 12), "MainTab\tSun\n");  // refresh order, tab first
}

TEST_F(Cli, MoonTabAndJsonCarryTheSameTexts) {
  const run_result text =
      run(std::string("panel --at \"2010-03-10 21:00:05\" --tab moon ") + osaka);
  const run_result json =
      run(std::string("panel --at \"2010-03-10 21:00:05\" --tab moon --json ") + osaka);
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(json.out.front(), '{');
  for (const auto& [name, value] : lines_of(text.out)) {
    EXPECT_NE(json.out.find("\"" + name + "\": \"" + value + "\""), std::string::npos) << name;
  }
  // Also guards the loop above, which would check nothing if the text run had printed no fields.
  EXPECT_EQ(lines_of(text.out)["MainTab"], "Moon");
}

TEST_F(Cli, RawValuesRoundTripExactlyWhateverTheLocale) {
  // German writes a comma as the decimal mark. If the tool followed the locale, strtod would stop
  // at the comma and the fraction would be lost.
  const run_result r = run(std::string("raw --at \"2010-03-10 21:00:05\" ") + osaka, "de_DE.UTF-8");
  ASSERT_EQ(r.status, 0) << r.err;
  auto f = lines_of(r.out);
  // Compared for exact equality, so the tool must print enough digits for the same double to be
  // read back.
  EXPECT_EQ(std::strtod(f["sun.lambda"].c_str(), nullptr), sun(instant).ecliptic().lambda);
  EXPECT_EQ(std::strtod(f["sun.beta"].c_str(), nullptr), 0.0);
  for (const char* name : {"T", "obliquity", "moon.alpha", "sidereal_time", "moonset", "dusk"}) {
    EXPECT_TRUE(f.count(name)) << name;
  }
}

TEST_F(Cli, SitesComeFromTheIniFileLikeTheWindow) {
  temp_working_dir::write("sites.ini",
                          "[大阪]\nIDO=34.6937\nKEIDO=135.5023\n[東京]\nIDO=35.6895\n"
                          "KEIDO=139.6917\n[SYSTEM]\nINDEX=1\n");
  const std::string at = "panel --at \"2010-03-10 21:00:05\" --ini sites.ini";
  // INDEX counts from zero, so 1 selects the second section. The --site option in the next check
  // overrides it.
  EXPECT_EQ(lines_of(run(at).out)["BashoSelect"], "東京");
  EXPECT_EQ(lines_of(run(at + " --site 大阪").out)["KEIDO"], "135.502");
  const std::string before = temp_working_dir::read("sites.ini");
  const run_result unknown = run(at + " --site 札幌");
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("--site"), std::string::npos);
  EXPECT_EQ(temp_working_dir::read("sites.ini"), before);  // never written
}

TEST_F(Cli, BadArgumentsGiveOneLineNamingTheArgumentAndStatusTwo) {
  // The first text is the argument string for the shell, the second what the error must name. For
  // --lat without --lon that is the missing option, not the one given. The --days cases lie on
  // either side of the accepted range, at 0 and 36601.
  const char* const cases[][2] = {
      {"", "command"},
      {"orbit", "orbit"},
      {"panel --at 2010-03-10", "--at"},
      {"panel --at \"2010-02-30 00:00:00\"", "--at"},
      {"panel --tab mars", "--tab"},
      {"panel --lat 34.5", "--lon"},
      {"panel --lat 1e3 --lon 0", "--lat"},
      {"panel --lat 34,5 --lon 0", "--lat"},
      {"panel --lat nan --lon 0", "--lat"},
      {"panel --lat 91 --lon 0", "--lat"},
      {"panel --lat 34 --lon 135 --site x", "--site"},
      {"panel --days 3", "--days"},
      {"almanac --days 0", "--days"},
      {"almanac --days 36601", "--days"},
      {"almanac --format xml", "--format"},
      {"almanac --from 2010-13-01", "--from"},
      {"panel --bogus", "--bogus"},
  };
  for (const auto& c : cases) {
    const run_result r = run(c[0]);
    EXPECT_EQ(r.status, 2) << c[0];
    EXPECT_NE(r.err.find(c[1]), std::string::npos) << c[0] << ": " << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c[0];
    EXPECT_TRUE(r.out.empty()) << c[0];
  }
  EXPECT_EQ(run("--help").status, 0);
  EXPECT_EQ(run("--version").out.rfind("tovalin-cli ", 0), 0u);
}

TEST_F(Cli, AlmanacRowsMatchTheWindowsDailyPanel) {
  const run_result csv =
      run(std::string("almanac --from 2010-03-09 --days 3 --format csv ") + osaka);
  ASSERT_EQ(csv.status, 0) << csv.err;
  std::istringstream in(csv.out);
  std::string header, row;
  std::getline(in, header);
  EXPECT_EQ(header.rfind("date,dawn,sunrise,sunrise_bearing,sunrise_azimuth,sunset,", 0), 0u);
  std::getline(in, row);
  // The span starts a day early, so the first row read is 2010-03-09 and this second read replaces
  // it with the day that the panel shows.
  std::getline(in, row);  // 2010-03-10
  auto panel = lines_of(run(std::string("panel --at \"2010-03-10 21:00:05\" ") + osaka).out);
  // The row must begin with the panel's own texts for dawn, sunrise and sunrise bearing, so the
  // two commands cannot drift apart in value or rounding.
  EXPECT_EQ(row.rfind("2010-03-10," + panel["JIKOKU_AKE"] + "," + panel["JIKOKU_DE"] + "," +
                          panel["HOUI_STR_DE"] + ",",
                      0),
            0u)
      << row;
  EXPECT_NE(row.find("," + panel["JIKOKU_IRI_MOON"] + "," + panel["HOUI_STR_IRI_MOON"] + ","),
            std::string::npos);
}

TEST_F(Cli, AlmanacMarksMissingEventsAndNewMoons) {
  // The moon rises about 50 minutes later each day, so a month skips a moonrise
  // and a moonset: at Osaka in March 2010 the 6th and the 22nd.
  const run_result text = run(std::string("almanac --from 2010-03-01 --days 31 ") + osaka);
  ASSERT_EQ(text.status, 0) << text.err;
  for (const char* day : {"2010-03-06", "2010-03-22"}) {
    const std::size_t at = text.out.find(day);
    ASSERT_NE(at, std::string::npos);
    // The search is confined to the day's own row, from its date up to the newline. Otherwise a
    // mark in a later row would satisfy it.
    EXPECT_NE(text.out.substr(at, text.out.find('\n', at) - at).find("--:--:--"), std::string::npos)
        << day;
  }
  EXPECT_NE(text.out.find("日の出"), std::string::npos);
  const std::size_t new_moon_day = text.out.find("2010-03-16");
  ASSERT_NE(new_moon_day, std::string::npos);
  const std::string line =
      text.out.substr(new_moon_day, text.out.find('\n', new_moon_day) - new_moon_day);
  // The new moon falls on the 15th in UT but belongs to the row of the 16th, its date in Japan.
  EXPECT_NE(line.find("06:01:"), std::string::npos) << line;  // 2010-03-15 21:01 UT
  const run_result json =
      run(std::string("almanac --from 2010-03-01 --days 31 --format json ") + osaka);
  EXPECT_EQ(std::count(json.out.begin(), json.out.end(), '{'), 31);
  // A missing event is null in JSON, not the dashes of the text table.
  EXPECT_NE(json.out.find("\"moonset\": null"), std::string::npos);
}

}  // namespace
}  // namespace tovalin
