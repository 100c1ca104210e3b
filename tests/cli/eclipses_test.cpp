// tovalin-cli eclipses: the eclipses of a span, globally and at a site, and
// its arguments.

#include <gtest/gtest.h>

#include <sstream>

#include "support/cli_runner.h"
#include "support/temp_dir.h"
#include "support/text_count.h"
#include "text/terminal_text.h"

namespace tovalin {
namespace {

using testing::count_of;
using testing::run_tool;

// 2012 held two solar eclipses (the annular of May 21st and the total of
// November 13th-14th) and two lunar (partial June 4th, penumbral November
// 28th); Tokyo saw the annular from 06:19 to 09:02 JST (the national
// observatory's minutes).
TEST(EclipsesCommand, JsonListsTheYearsEclipsesWithTokyosCircumstances) {
  const testing::tool_result r = run_tool(
      {"eclipses", "--year", "2012", "--lat", "35.6581", "--lon", "139.7414", "--format", "json"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(count_of(r.out, "\"kind\": \"solar\""), 2);
  EXPECT_EQ(count_of(r.out, "\"kind\": \"lunar\""), 2);
  EXPECT_NE(r.out.find(R"("type": "annular", "greatest": "2012-05-21T08:5)"), std::string::npos);
  EXPECT_NE(r.out.find(R"("C1": "2012-05-21T06:19:)"), std::string::npos);
  EXPECT_NE(r.out.find(R"("C4": "2012-05-21T09:02:)"), std::string::npos);
  EXPECT_NE(r.out.find(R"("type": "partial", "greatest": "2012-06-04T)"), std::string::npos);
  EXPECT_NE(r.out.find(R"("type": "penumbral", "greatest": "2012-11-28T)"), std::string::npos);
}

// Times are read in the zone asked for, and --global reads no sites file.
TEST(EclipsesCommand, ZoneAndKindChooseWhatIsListed) {
  const testing::tool_result r =
      run_tool({"eclipses", "--from", "2017-08-01", "--years", "1", "--kind", "solar", "--global",
                "--tz", "America/Chicago", "--lang", "en"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("2017-08-21T13:2"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("-05:00  Total solar eclipse"), std::string::npos) << r.out;
  EXPECT_EQ(count_of(r.out, "lunar"), 0);
}

// CSV: a header and one row per eclipse, empty fields for what does not
// apply (a solar eclipse has no P1, a lunar one no place).
TEST(EclipsesCommand, CsvHasOneRowPerEclipse) {
  const testing::tool_result r =
      run_tool({"eclipses", "--year", "2012", "--global", "--format", "csv"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(count_of(r.out, "\r\n"), 1 + 4);
  EXPECT_EQ(r.out.rfind("kind,type,greatest,magnitude,", 0), 0u);
  EXPECT_NE(r.out.find("\r\nsolar,annular,2012-05-21T08:5"), std::string::npos);
  EXPECT_NE(r.out.find("\r\nlunar,partial,2012-06-04T"), std::string::npos);
}

// The calendar: one event per eclipse; Tokyo's annular of 2012 from C1 to
// C4 (06:19 and 09:02 JST, the national observatory's minutes), the total
// of November, unseen there, at its greatest eclipse alone; every content
// line folded within 75 octets. The page lists the same eclipses.
TEST(EclipsesCommand, CalendarAndPageCarryTheLocalTimes) {
  const std::vector<std::string> tokyo = {"eclipses", "--year",  "2012",  "--kind",  "solar",
                                          "--lat",    "35.6581", "--lon", "139.7414"};
  std::vector<std::string> args = tokyo;
  args.insert(args.end(), {"--format", "ics", "--lang", "en"});
  const testing::tool_result ics = run_tool(args);
  ASSERT_EQ(ics.status, 0) << ics.err;
  EXPECT_EQ(count_of(ics.out, "BEGIN:VEVENT\r\n"), 2);
  EXPECT_NE(ics.out.find("DTSTART:20120520T2119"), std::string::npos) << ics.out;
  EXPECT_NE(ics.out.find("DTEND:20120521T0002"), std::string::npos) << ics.out;
  EXPECT_EQ(count_of(ics.out, "DTEND:"), 1);
  EXPECT_NE(ics.out.find("DTSTART:20121113T2211"), std::string::npos) << ics.out;
  // The identities are the kind, the UTC date of greatest eclipse and the
  // site's digits (64-bit FNV-1a of "\n35.6581\n139.7414\nAsia/Tokyo",
  // computed apart); the stamp is the event's start.
  EXPECT_NE(ics.out.find("UID:eclipse-solar-20120520-90142297b8462597@tovalin\r\n"
                         "DTSTAMP:20120520T2119"),
            std::string::npos)
      << ics.out;
  EXPECT_NE(ics.out.find("UID:eclipse-solar-20121113-90142297b8462597@tovalin\r\n"
                         "DTSTAMP:20121113T2211"),
            std::string::npos)
      << ics.out;
  EXPECT_NE(ics.out.find("none at the site"), std::string::npos);
  for (std::size_t at = 0, end; (end = ics.out.find("\r\n", at)) != std::string::npos; at = end + 2)
    EXPECT_LE(end - at, 75u) << ics.out.substr(at, end - at);
  args = tokyo;
  args.insert(args.end(), {"--format", "html"});
  const testing::tool_result html = run_tool(args);
  ASSERT_EQ(html.status, 0) << html.err;
  EXPECT_EQ(count_of(html.out, "<section>"), 2);
  EXPECT_NE(html.out.find("<td>食の始め</td><td>06:19:"), std::string::npos) << html.out;
  EXPECT_NE(html.out.find("食分 0.969　直径比 0.939"), std::string::npos) << html.out;
  EXPECT_NE(html.out.find("この地点では起こらない"), std::string::npos);
}

// A site's name reaches the page and the calendar escaped: markup as text,
// the calendar's comma and semicolon with a backslash.
TEST(EclipsesCommand, SiteNameIsEscapedInThePageAndTheCalendar) {
  testing::temp_working_dir dir;
  dir.write("Tovalin.ini", "[<b>A&B; C,D</b>]\nIDO=35.6581\nKEIDO=139.7414\n[SYSTEM]\nINDEX=0\n");
  const std::vector<std::string> span = {"eclipses", "--year", "2026", "--kind", "lunar"};
  std::vector<std::string> args = span;
  args.insert(args.end(), {"--format", "html"});
  const testing::tool_result html = run_tool(args);
  ASSERT_EQ(html.status, 0) << html.err;
  EXPECT_NE(html.out.find("&lt;b&gt;A&amp;B; C,D&lt;/b&gt;"), std::string::npos) << html.out;
  EXPECT_EQ(html.out.find("<b>"), std::string::npos);
  args = span;
  args.insert(args.end(), {"--format", "ics"});
  const testing::tool_result ics = run_tool(args);
  ASSERT_EQ(ics.status, 0) << ics.err;
  EXPECT_EQ(count_of(ics.out, "LOCATION:<b>A&B\\; C\\,D</b>\r\n"), 2) << ics.out;
}

// From 鎌倉 on 2026-12-18 the next eclipses seen are the faint penumbral
// lunar ones of 2027-02-21 and 2027-07-19, then the partial lunar eclipse
// of 2028-07-07 (Japan time); without the penumbral ones, that and the
// total lunar eclipse of 2029-01-01. --next without a number is one.
TEST(EclipsesCommand, NextListsTheEclipsesSeenFromTheSite) {
  const std::vector<std::string> kamakura = {"eclipses",   "--lat",    "35.3192",
                                             "--lon",      "139.5467", "--from",
                                             "2026-12-18", "--format", "json"};
  std::vector<std::string> args = kamakura;
  args.insert(args.end(), {"--next", "3"});
  const testing::tool_result three = run_tool(args);
  ASSERT_EQ(three.status, 0) << three.err;
  EXPECT_EQ(count_of(three.out, "\"kind\": "), 3) << three.out;
  EXPECT_NE(three.out.find(R"("type": "penumbral", "greatest": "2027-02-21T)"), std::string::npos);
  EXPECT_NE(three.out.find(R"("type": "penumbral", "greatest": "2027-07-19T)"), std::string::npos);
  EXPECT_NE(three.out.find(R"("type": "partial", "greatest": "2028-07-07T)"), std::string::npos);
  EXPECT_EQ(count_of(three.out, "\"visible\": true"), 3);
  args = kamakura;
  args.insert(args.end(), {"--no-penumbral", "--next", "2"});
  const testing::tool_result bright = run_tool(args);
  ASSERT_EQ(bright.status, 0) << bright.err;
  EXPECT_EQ(count_of(bright.out, "\"kind\": "), 2) << bright.out;
  EXPECT_NE(bright.out.find(R"("greatest": "2028-07-07T)"), std::string::npos);
  EXPECT_NE(bright.out.find(R"("type": "total", "greatest": "2029-01-01T)"), std::string::npos);
  args = kamakura;
  args.insert(args.end(), {"--next"});
  EXPECT_EQ(count_of(run_tool(args).out, "\"kind\": "), 1);
}

// --global --next: the next anywhere (2027-02-06 annular, greatest on the
// 7th in Japan time, then the penumbral lunar of 2027-02-21); --visible
// filters a year's list to what the site sees (2012 at Tokyo: the annular
// and the two lunar eclipses, not the total solar of November).
TEST(EclipsesCommand, GlobalNextAndVisibleFilter) {
  const testing::tool_result global =
      run_tool({"eclipses", "--global", "--next", "2", "--from", "2026-12-18", "--format", "csv"});
  ASSERT_EQ(global.status, 0) << global.err;
  EXPECT_EQ(count_of(global.out, "\r\n"), 1 + 2) << global.out;
  EXPECT_NE(global.out.find("\r\nsolar,annular,2027-02-07T"), std::string::npos) << global.out;
  EXPECT_NE(global.out.find("\r\nlunar,penumbral,2027-02-21T"), std::string::npos) << global.out;
  const testing::tool_result seen =
      run_tool({"eclipses", "--year", "2012", "--lat", "35.6581", "--lon", "139.7414", "--visible",
                "--format", "json"});
  ASSERT_EQ(seen.status, 0) << seen.err;
  EXPECT_EQ(count_of(seen.out, "\"kind\": "), 3) << seen.out;
  EXPECT_EQ(seen.out.find("2012-11-14T"), std::string::npos) << seen.out;
}

// Japanese text: Japanese names, 食分 as the national observatory counts
// it (Tokyo 2012-05-21 annular: 0.969; the ratio of the diameters 0.939
// beside it), times on the zone's clock without an offset, the duration,
// and every column in line. English keeps the astronomers' terms.
TEST(EclipsesCommand, JapaneseTextUsesJapaneseWordsAndTheObservatorysMagnitude) {
  const std::vector<std::string> tokyo = {"eclipses", "--from", "2012-05-01", "--years",
                                          "1",        "--kind", "solar",      "--lat",
                                          "35.6581",  "--lon",  "139.7414"};
  const testing::tool_result ja = run_tool(tokyo);
  ASSERT_EQ(ja.status, 0) << ja.err;
  for (const char* word :
       {"食の始め", "金環食の始め", "食の最大", "金環食の終わり", "食の終わり", "ガンマ",
        "食分 0.969", "直径比 0.939", "面積比 ", "金環食の継続時間 5分", "中心線の継続時間 5分46秒",
        "2012年5月21日 08:52:"})
    EXPECT_NE(ja.out.find(word), std::string::npos) << word << "\n" << ja.out;
  for (const char* absent : {"gamma", "C1", "max", "+09:00", "T06:"})
    EXPECT_EQ(ja.out.find(absent), std::string::npos) << absent << "\n" << ja.out;
  EXPECT_NE(ja.out.find("06:19:0"), std::string::npos) << ja.out;
  // The contacts' lines: 高度 and 方位 start in the same terminal column
  // on each, and so do the figures' ends.
  const auto column = [](const std::string& line, const char* word) {
    return display_width(line.substr(0, line.find(word)));
  };
  std::vector<std::string> lines;
  std::istringstream in(ja.out);
  for (std::string line; std::getline(in, line);)
    if (line.find("高度") != std::string::npos) lines.push_back(line);
  ASSERT_EQ(lines.size(), 5u) << ja.out;
  for (const std::string& line : lines) {
    EXPECT_EQ(column(line, "高度"), column(lines[0], "高度")) << line;
    EXPECT_EQ(column(line, "方位"), column(lines[0], "方位")) << line;
    EXPECT_EQ(display_width(line), display_width(lines[0])) << line;
  }
  std::vector<std::string> args = tokyo;
  args.insert(args.end(), {"--lang", "en"});
  const testing::tool_result en = run_tool(args);
  ASSERT_EQ(en.status, 0) << en.err;
  for (const char* word : {"    C1   2012-05-21T06:19:0", "  magnitude 0.939  obscuration ",
                           "  annularity 5m0", "  gamma 0.4823", "  central duration 5m46s"})
    EXPECT_NE(en.out.find(word), std::string::npos) << word << "\n" << en.out;
  // Every format carries the central duration (the calendar's lines
  // unfolded).
  const auto unfolded = [](std::string s) {
    for (std::size_t at; (at = s.find("\r\n ")) != std::string::npos;) s.erase(at, 3);
    return s;
  };
  for (const char* lang : {"en", "ja"})
    for (const char* format : {"html", "ics"}) {
      args = tokyo;
      args.insert(args.end(), {"--format", format, "--lang", lang});
      const testing::tool_result r = run_tool(args);
      ASSERT_EQ(r.status, 0) << r.err;
      const char* word = lang[0] == 'e' ? "central duration 5m46s" : "中心線の継続時間 5分46秒";
      EXPECT_NE(unfolded(r.out).find(word), std::string::npos) << format << "\n" << r.out;
    }
}

// Near the model's end fewer are found than asked: what there is, and a
// note on standard error.
TEST(EclipsesCommand, NextStopsAtTheModelsEndWithANote) {
  const testing::tool_result r = run_tool(
      {"eclipses", "--global", "--next", "30", "--from", "2098-06-01", "--format", "json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const int n = count_of(r.out, "\"kind\": ");
  EXPECT_GT(n, 5);
  EXPECT_LT(n, 30);
  EXPECT_NE(r.err.find("of the 30 asked for found before 2100-03-01"), std::string::npos) << r.err;
}

TEST(EclipsesCommand, BadArgumentsExitWithTwo) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"eclipses", "--kind", "both"},
                                             {"eclipses", "--format", "pdf"},
                                             {"eclipses", "--years", "0"},
                                             {"eclipses", "--year", "2020", "--years", "2"},
                                             {"eclipses", "--lat", "35"},
                                             {"eclipses", "--global", "--lat", "1", "--lon", "2"},
                                             {"eclipses", "--global", "--tz", "Mars/Olympus"},
                                             {"eclipses", "--year", "1899", "--global"},
                                             {"eclipses", "--bogus"},
                                             {"eclipses", "--next", "0", "--global"},
                                             {"eclipses", "--next", "2", "--year", "2030"},
                                             {"eclipses", "--next", "--years", "3"},
                                             {"eclipses", "--global", "--visible"}}) {
    const testing::tool_result r = run_tool(args);
    EXPECT_EQ(r.status, 2) << args.back() << r.out;
    EXPECT_NE(r.err.find("tovalin-cli: "), std::string::npos);
  }
}

}  // namespace
}  // namespace tovalin
