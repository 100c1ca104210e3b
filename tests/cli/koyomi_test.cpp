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
  EXPECT_EQ(count_of(r.out, "\"kind\": "), 18 + 4);  // the holidays and the four eclipses
  EXPECT_NE(r.out.find(R"({"date": "2026-05-06", "name": "振替休日", "kind": "substitute"})"),
            std::string::npos);
  EXPECT_NE(r.out.find(R"({"date": "2026-09-22", "name": "国民の休日", "kind": "citizens"})"),
            std::string::npos);
  // The terms, Tokyo's site and the places of the two solar eclipses.
  EXPECT_EQ(count_of(r.out, "\"longitude\": "), 24 + 1 + 2);
  EXPECT_NE(r.out.find(R"("name": "春分", "longitude": 0, "time": "2026-03-20T23:4)"),
            std::string::npos);
  EXPECT_EQ(count_of(r.out, "\"sunrise\": \"2026-"), 24);
  // 2026 has thirteen full moons, two in May.
  EXPECT_EQ(count_of(r.out, "\"quarter\": 2, \"time\": \"2026-"), 13);
  EXPECT_EQ(count_of(r.out, "\"quarter\": 2, \"time\": \"2026-05-"), 2);
}

// The seconds of the day of a CSV row's ISO 8601 time ("...T18:50:11+09:00").
int seconds_of_day(const std::string& csv, const std::string& row_end) {
  const std::size_t end = csv.find(row_end);
  if (end == std::string::npos) return -1;
  const std::size_t t = csv.rfind('T', end);
  return std::stoi(csv.substr(t + 1, 2)) * 3600 + std::stoi(csv.substr(t + 4, 2)) * 60 +
         std::stoi(csv.substr(t + 7, 2));
}

// 2026's eclipses as the national observatory lists them: the total lunar
// eclipse of March 3rd, 部分食の始め 18:50, 食の最大 20:34, 部分食の終わり
// 22:18 JST (国立天文台 暦計算室), each within a minute; the total solar
// eclipse of August 12th (17:46 UT) is night in Tokyo. The year's nearest
// and farthest full moons (PyEphem 4.1.4: 12-24 10:28 JST 356 738 km,
// 05-31 17:45 JST 406 135 km).
TEST(KoyomiCommand, EclipsesAndFullMoonsOf2026) {
  const testing::tool_result csv = run_tool({"koyomi", "--year", "2026", "--format", "csv"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  const struct {
    const char* row_end;
    int published_s;
  } contacts[] = {{",皆既月食,U1\r\n", (18 * 60 + 50) * 60},
                  {",皆既月食,greatest\r\n", (20 * 60 + 34) * 60},
                  {",皆既月食,U4\r\n", (22 * 60 + 18) * 60}};
  for (const auto& c : contacts)
    EXPECT_NEAR(seconds_of_day(csv.out, c.row_end), c.published_s, 60) << c.row_end;
  EXPECT_NE(csv.out.find("full_moon,2026-12-24,2026-12-24T10:28:"), std::string::npos);
  EXPECT_NE(csv.out.find("full_moon,2026-05-31,2026-05-31T17:45:"), std::string::npos);
  const testing::tool_result json = run_tool(
      {"koyomi", "--year", "2026", "--format", "json", "--lat", "35.6581", "--lon", "139.7414"});
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(count_of(json.out, "\"kind\": \"solar\""), 2);
  EXPECT_EQ(count_of(json.out, "\"kind\": \"lunar\""), 2);
  const std::size_t august = json.out.find(R"("type": "total", "greatest": "2026-08-13T02:4)");
  ASSERT_NE(august, std::string::npos);
  EXPECT_EQ(json.out.find(R"("local": {"visible": false)", august),
            json.out.find("\"local\": ", august));
  EXPECT_NE(json.out.find(R"("nearest": {"time": "2026-12-24T10:28:)"), std::string::npos);
  // Seen from Japan (the national almanac's notes): the lunar eclipse of
  // March 3rd everywhere; the solar eclipses of February 17th and August
  // 12th-13th and the partial lunar eclipse of August 28th (afternoon in
  // Japan) nowhere.
  EXPECT_EQ(
      count_of(json.out, R"("japan": {"visible": true, "regions": ["北海道", "本州", "四国", )"
                         R"("九州", "沖縄"]})"),
      1)
      << json.out;
  EXPECT_EQ(count_of(json.out, R"("japan": {"visible": false, "regions": []})"), 3) << json.out;
  const testing::tool_result text = run_tool({"koyomi", "--year", "2026"});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_LT(text.out.find("東京の日出入"), text.out.find("日食・月食"));
  EXPECT_LT(text.out.find("日食・月食"), text.out.find("最も近い満月"));
  EXPECT_NE(text.out.find("見える（北海道・本州・四国・九州・沖縄）"), std::string::npos)
      << text.out;
}

TEST(KoyomiCommand, TextFollowsTheAlmanacsOrderInEitherLanguage) {
  const testing::tool_result ja = run_tool({"koyomi", "--year", "2026"});
  ASSERT_EQ(ja.status, 0) << ja.err;
  std::size_t at = 0;
  for (const char* heading :
       {"国民の祝日・休日", "二十四節気", "雑節", "月見", "朔弦望", "東京の日出入"}) {
    const std::size_t found = ja.out.find(heading, at);
    ASSERT_NE(found, std::string::npos) << heading;
    at = found;
  }
  EXPECT_NE(ja.out.find("春分        0°  3月20日   23:46"), std::string::npos);
  EXPECT_NE(ja.out.find("十三夜"), std::string::npos);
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
  // 振替休日 (9 August), the 24 terms, and the four eclipses (lunar May 26th
  // and November 19th, solar June 10th and December 4th) as timed events.
  EXPECT_EQ(count_of(a.out, "BEGIN:VEVENT"), 17 + 24 + 4);
  EXPECT_NE(a.out.find("UID:eclipse-lunar-20210526-koyomi@tovalin\r\n"), std::string::npos);
  EXPECT_NE(a.out.find("UID:holiday-20210809@tovalin-koyomi\r\n"), std::string::npos);
  EXPECT_NE(a.out.find("UID:term-0-20210320@tovalin-koyomi\r\n"), std::string::npos);
  EXPECT_EQ(count_of(a.out, "DTSTART;VALUE=DATE:"), 17 + 24);
}

// The printed page: one section per part of the summary (the calendar's
// six, the eclipses and the full moons), the 18 days off
// of 2026 in red, the page in the language asked for.
TEST(KoyomiCommand, PageMarksTheHolidaysInRed) {
  const testing::tool_result r =
      run_tool({"koyomi", "--year", "2026", "--format", "html", "--lang", "en"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("<!DOCTYPE html>\n<html lang=\"en\">", 0), 0u);
  EXPECT_EQ(count_of(r.out, "<section id="), 6 + 2);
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
