// tovalin-cli koyomi: the year's summary in each format, its arguments and
// its file.

#include <gtest/gtest.h>

#include "support/cli_runner.h"
#include "support/temp_dir.h"
#include "support/text_count.h"

namespace tovalin {
namespace {

using testing::count_of;
using testing::run_tool;

// 2026 as the Cabinet Office lists its days off, and the 2026 almanac's
// vernal equinox (3月20日 23時46分, 暦要項 of 2026).
TEST(KoyomiCommand, JsonHoldsEverySectionOfTheYear) {
  const testing::tool_result r = run_tool({"koyomi", "--year", "2026", "--format", "json"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  for (const char* key : {"\"metadata\"", "\"holidays\"", "\"solar_terms\"", "\"seasonal_days\"",
                          "\"phases\"", "\"tokyo_sun\""}) {
    EXPECT_EQ(count_of(r.out, key), 1) << key;
  }
  EXPECT_EQ(count_of(r.out, "\"kind\": "), 18);
  EXPECT_NE(r.out.find(R"({"date": "2026-05-06", "name": "振替休日", "kind": "substitute"})"),
            std::string::npos);
  EXPECT_NE(r.out.find(R"({"date": "2026-09-22", "name": "国民の休日", "kind": "citizens"})"),
            std::string::npos);
  EXPECT_EQ(count_of(r.out, "\"longitude\": "), 24 + 1);  // the terms and Tokyo's site
  EXPECT_NE(r.out.find(R"("name": "春分", "longitude": 0, "time": "2026-03-20T23:4)"),
            std::string::npos);
  EXPECT_EQ(count_of(r.out, "\"sunrise\": \"2026-"), 24);
  // 2026 has thirteen full moons, two in May.
  EXPECT_EQ(count_of(r.out, "\"quarter\": 2, \"time\": \"2026-"), 13);
  EXPECT_EQ(count_of(r.out, "\"quarter\": 2, \"time\": \"2026-05-"), 2);
}

TEST(KoyomiCommand, TextFollowsTheAlmanacsOrderInEitherLanguage) {
  const testing::tool_result ja = run_tool({"koyomi", "--year", "2026"});
  ASSERT_EQ(ja.status, 0) << ja.err;
  std::size_t at = 0;
  for (const char* heading : {"国民の祝日・休日", "二十四節気", "雑節", "朔弦望", "東京の日出入"}) {
    const std::size_t found = ja.out.find(heading, at);
    ASSERT_NE(found, std::string::npos) << heading;
    at = found;
  }
  EXPECT_NE(ja.out.find("春分        0°  3月20日   23:46"), std::string::npos);
  const testing::tool_result en = run_tool({"koyomi", "--year", "2026", "--lang", "en"});
  ASSERT_EQ(en.status, 0) << en.err;
  EXPECT_NE(en.out.find("Vernal Equinox Day"), std::string::npos);
  EXPECT_EQ(en.out.find("春分の日"), std::string::npos);
}

TEST(KoyomiCommand, CalendarEventsAreAllDayWithStableIdentities) {
  const testing::tool_result a = run_tool({"koyomi", "--year", "2021", "--format", "ics"});
  const testing::tool_result b = run_tool({"koyomi", "--year", "2021", "--format", "ics"});
  ASSERT_EQ(a.status, 0) << a.err;
  EXPECT_EQ(a.out, b.out);
  // 2021: 16 holidays by name (海の日, スポーツの日, 山の日 moved), one
  // 振替休日 (9 August), and the 24 terms.
  EXPECT_EQ(count_of(a.out, "BEGIN:VEVENT"), 17 + 24);
  EXPECT_NE(a.out.find("UID:holiday-20210809@tovalin-koyomi\r\n"), std::string::npos);
  EXPECT_NE(a.out.find("UID:term-0-20210320@tovalin-koyomi\r\n"), std::string::npos);
  EXPECT_EQ(count_of(a.out, "DTSTART;VALUE=DATE:"), 17 + 24);
}

// The printed page: one section per part of the summary, the 18 days off
// of 2026 in red, the page in the language asked for.
TEST(KoyomiCommand, PageMarksTheHolidaysInRed) {
  const testing::tool_result r =
      run_tool({"koyomi", "--year", "2026", "--format", "html", "--lang", "en"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("<!DOCTYPE html>\n<html lang=\"en\">", 0), 0u);
  EXPECT_EQ(count_of(r.out, "<section id="), 5);
  EXPECT_EQ(count_of(r.out, "<tr class=\"red\">"), 18);
  EXPECT_NE(r.out.find("<td>Respect for the Aged Day</td>"), std::string::npos);
}

TEST(KoyomiCommand, BadArgumentsExitWithTwo) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"koyomi"},
                                             {"koyomi", "--year", "1900"},
                                             {"koyomi", "--year", "2100"},
                                             {"koyomi", "--year", "20x6"},
                                             {"koyomi", "--year", "2026", "--format", "pdf"},
                                             {"koyomi", "--year", "2026", "--lang", "fr"},
                                             {"koyomi", "--year", "2026", "--tz", "UTC"},
                                             {"koyomi", "--year"}}) {
    const testing::tool_result r = run_tool(args);
    EXPECT_EQ(r.status, 2) << args.back();
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("(see tovalin-cli --help)"), std::string::npos) << r.err;
  }
}

TEST(KoyomiCommand, WritesTheFileOrFailsWithOne) {
  testing::temp_working_dir dir;
  const testing::tool_result r =
      run_tool({"koyomi", "--year", "2033", "--format", "csv", "-o", "k.csv"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  const std::string csv = testing::temp_working_dir::read("k.csv");
  EXPECT_EQ(csv.rfind("section,date,time,name,detail\r\n", 0), 0u);
  EXPECT_EQ(count_of(csv, "\r\nsolar_term,"), 24);
  const testing::tool_result failed =
      run_tool({"koyomi", "--year", "2033", "-o", "no-such-dir/k.txt"});
  EXPECT_EQ(failed.status, 1);
  EXPECT_NE(failed.err.find("cannot write no-such-dir/k.txt"), std::string::npos) << failed.err;
}

TEST(KoyomiCommand, TheUsageNamesIt) {
  const testing::tool_result r = run_tool({"--help"});
  EXPECT_NE(r.out.find("tovalin-cli koyomi  --year YYYY"), std::string::npos);
  EXPECT_EQ(run_tool({"koyomi", "--help"}).status, 0);
}

}  // namespace
}  // namespace tovalin
