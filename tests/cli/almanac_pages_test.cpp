// tovalin-cli almanac for calendars and paper, and for every site at once.

#include <gtest/gtest.h>

#include <algorithm>

#include "support/cli_runner.h"
#include "support/temp_dir.h"
#include "support/text_count.h"

namespace tovalin {
namespace {

using testing::count_of;
using testing::run_tool;
using testing::temp_working_dir;
using testing::tool_result;
using args = std::vector<std::string>;

class AlmanacPages : public ::testing::Test {
 protected:
  void SetUp() override {
    // Three sites in three zones; the third's latitude is not a number.
    temp_working_dir::write("Tovalin.ini",
                            "[大阪]\nIDO=34.6937\nKEIDO=135.5023\n"
                            "[London, Greenwich]\nIDO=51.4779\nKEIDO=-0.0015\nTZ=Europe/London\n"
                            "[Nowhere]\nIDO=north\nKEIDO=10\nTZ=Europe/Berlin\n"
                            "[SYSTEM]\nINDEX=1\n");
  }
  temp_working_dir dir;
};

TEST_F(AlmanacPages, AllSitesTakesEverySiteInItsOwnZoneInEveryFormat) {
  const args month = {"almanac", "--month", "2026-03", "--all-sites"};
  auto run = [&](const char* format) {
    args a = month;
    a.insert(a.end(), {"--format", format});
    const tool_result r = run_tool(a);
    EXPECT_EQ(r.status, 0) << format << ": " << r.err;
    // The site read with a default latitude is warned about, once.
    EXPECT_EQ(count_of(r.err, "warning: "), 1) << r.err;
    EXPECT_NE(r.err.find("Nowhere"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("; using 35.4878"), std::string::npos) << "the default latitude";
    return r.out;
  };
  const std::string csv = run("csv");
  EXPECT_TRUE(csv.starts_with("site,date,"));
  EXPECT_EQ(count_of(csv, "\n大阪,2026-03-"), 31);
  EXPECT_EQ(count_of(csv, "\n\"London, Greenwich\",2026-03-"), 31);
  EXPECT_EQ(count_of(csv, "\nNowhere,2026-03-"), 31);
  const std::string json = run("json");
  EXPECT_NE(json.find("{\"site\": \"London, Greenwich\", \"latitude\": 51.4779, \"longitude\": "
                      "-0.0015, \"zone\": \"Europe/London\"}"),
            std::string::npos);
  EXPECT_EQ(count_of(json, "{\"site\": \"大阪\", \"date\": \"2026-03-"), 31);
  // London's clocks go forward on 29 March: both offsets in one month.
  EXPECT_NE(json.find("\"sunrise\": \"2026-03-30T06:"), std::string::npos);
  EXPECT_NE(json.find("+01:00"), std::string::npos);
  const std::string text = run("text");
  EXPECT_EQ(count_of(text, "地点: "), 3);
  EXPECT_NE(text.find("タイムゾーン: Europe/Berlin"), std::string::npos);
  const std::string ics = run("ics");
  EXPECT_EQ(count_of(ics, "BEGIN:VCALENDAR"), 1);
  EXPECT_EQ(count_of(ics, "LOCATION:London\\, Greenwich\r\n"), 4);  // the month's four phases
  EXPECT_EQ(count_of(ics, "LOCATION:大阪\r\n"), 4);
  const std::string html = run("html");
  EXPECT_EQ(count_of(html, "<section class=\"page month\">"), 3);
  EXPECT_NE(html.find("Europe/London (GMT +00:00, BST +01:00)"), std::string::npos);
}

TEST_F(AlmanacPages, OneSiteGetsItsCalendarAndItsPrintedYear) {
  // The remembered site (INDEX=1): London in its own zone.
  const tool_result ics = run_tool({"almanac", "--year", "2026", "--format", "ics"});
  ASSERT_EQ(ics.status, 0) << ics.err;
  EXPECT_GE(count_of(ics.out, "BEGIN:VEVENT"), 48);
  EXPECT_EQ(count_of(ics.out, "BEGIN:VEVENT"), count_of(ics.out, "SUMMARY:"));
  EXPECT_NE(ics.out.find("X-WR-CALNAME:Tovalin 暦 — London\\, Greenwich\r\n"), std::string::npos);
  const tool_result all = run_tool(
      {"almanac", "--days", "1", "--from", "2026-06-21", "--format", "ics", "--events", "all"});
  ASSERT_EQ(all.status, 0) << all.err;
  // Every kind of event but astronomical twilight (the sun stays above -18
  // degrees at 51.5 degrees north), the day's first quarter, and 夏至 as an
  // all-day event (NAOJ: 2026-06-21 17:24 JST).
  EXPECT_EQ(count_of(all.out, "BEGIN:VEVENT"), 14 - 2 + 1 + 1);
  EXPECT_NE(all.out.find("UID:first_quarter-20260621-"), std::string::npos);
  EXPECT_NE(all.out.find("UID:term-90-20260621@tovalin-koyomi"), std::string::npos);

  const tool_result page =
      run_tool({"almanac", "--year", "2026", "--format", "html", "-o", "year.html"});
  ASSERT_EQ(page.status, 0) << page.err;
  const std::string html = temp_working_dir::read("year.html");
  EXPECT_EQ(count_of(html, "<section class=\"page month\">"), 12);
  EXPECT_EQ(count_of(html, "<section class=\"page chart\">"), 1);
  EXPECT_EQ(html.find("<script"), std::string::npos);
}

TEST_F(AlmanacPages, AllSitesRefusesAChosenSite) {
  const tool_result r = run_tool({"almanac", "--all-sites", "--site", "大阪"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("--site: cannot be combined with --all-sites"), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

}  // namespace
}  // namespace tovalin
