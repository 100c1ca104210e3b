// tovalin-cli almanac's Japanese calendar columns in every format. The
// expected figures are the national observatory's (暦要項 2026: 立春
// 2026-02-04 05:02, 雨水 2026-02-19 00:52, 朔 2026-02-17 21:01), the law's
// holidays, 旧正月 2026-02-17, and the definitions (六曜 of the 1st of the
// 1st month 先勝; 2024-01-01 甲子, so 2026-02-19, 780 days later, too).

#include <gtest/gtest.h>

#include <sstream>

#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace tovalin {
namespace {

using testing::run_tool;
using testing::temp_working_dir;
using testing::tool_result;
using testing::with;
using args = std::vector<std::string>;

const args tokyo_february = {"almanac", "--month", "2026-02", "--lat",
                             "35.6895", "--lon",   "139.6917"};
// The order matters: the JSON parts expected below run across neighbouring columns, and the CSV
// header is compared whole.
const char* const calendar_columns = "holiday,solar_term,seasonal_day,lunisolar,rokuyo,stem_branch";

// The line holding `key` (a date, a UID), or "".
std::string line_with(const std::string& out, const std::string& key) {
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    // The first match wins, so a key must be specific enough to pick its row. A missing row gives
    // an empty string, in which the tests' searches then fail.
    if (line.find(key) != std::string::npos) return line;
  }
  return "";
}

std::size_t occurrences_of(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  // Stepping by one character would count overlapping matches too; the UIDs and property names
  // searched for here cannot overlap themselves.
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// GoogleTest builds a new fixture for each test, so each has its own temp_working_dir before its
// body runs.
class AlmanacCalendar : public ::testing::Test {
 protected:
  temp_working_dir dir;
};

TEST_F(AlmanacCalendar, AMonthsJsonHoldsItsHolidaysTermsAndLunisolarDates) {
  const tool_result r =
      run_tool(with(tokyo_february, {"--format", "json", "--events", calendar_columns}));
  ASSERT_EQ(r.status, 0) << r.err;
  struct expected_day {
    const char* date;
    const char* part;
  };
  // A part that spans several fields also fixes their order and how an empty one is written: null
  // for a holiday or a term, [] for the seasonal days. The times stop short of the seconds, and 雨水
  // stops at the tens of minutes, so 00:50 to 00:59 passes. The 六曜 follows from lunar month plus
  // day, modulo 6: 12 + 29 = 41 leaves 5, 仏滅, and the next day 1 + 1 = 2 is 先勝, so the sequence
  // jumps at the new month.
  const expected_day cases[] = {
      {"2026-02-11", R"("holiday": "建国記念の日", "solar_term": null)"},
      {"2026-02-23", R"("holiday": "天皇誕生日")"},
      {"2026-02-04",
       R"("solar_term": {"name": "立春", "longitude": 315, "time": "2026-02-04T05:02:)"},
      {"2026-02-19",
       R"("solar_term": {"name": "雨水", "longitude": 330, "time": "2026-02-19T00:5)"},
      {"2026-02-19", R"("stem_branch": "甲子")"},
      {"2026-02-03", R"("seasonal_days": ["節分"])"},
      {"2026-02-16", R"("lunisolar": {"month": 12, "leap": false, "day": 29}, "rokuyo": "仏滅")"},
      {"2026-02-17", R"("lunisolar": {"month": 1, "leap": false, "day": 1}, "rokuyo": "先勝")"},
      {"2026-02-18", R"("holiday": null, "solar_term": null, "seasonal_days": [])"},
  };
  for (const expected_day& c : cases) {
    // The field name is part of the key because a bare date would also match inside a term's time.
    const std::string line = line_with(r.out, std::string("\"date\": \"") + c.date + "\"");
    EXPECT_NE(line.find(c.part), std::string::npos) << c.date << ": " << line;
  }
  // The 立春 instant, 05:02 in the national almanac, rounds to that minute.
  const std::string spring = line_with(r.out, "\"date\": \"2026-02-04\"");
  // Skips the seven characters of "T05:02:" to reach the two digits of the seconds; from 30 on,
  // the instant would round to 05:03.
  const std::string seconds = spring.substr(spring.find("T05:02:") + 7, 2);
  EXPECT_LT(std::stoi(seconds), 30) << spring;
}

TEST_F(AlmanacCalendar, EnglishNamesAndAnotherZoneKeepTheJstDates) {
  // In London 立春 is 2026-02-03 20:02 GMT, yet stands on the row of the JST
  // date 2026-02-04, as the definition says.
  const tool_result r = run_tool(with(
      {"almanac", "--from", "2026-02-03", "--days", "17", "--lat", "51.4779", "--lon", "-0.0015",
       "--tz", "Europe/London", "--lang", "en", "--format", "json", "--events", calendar_columns},
      {}));
  // Seventeen days from 3 February end on the 19th, the last date looked up below.
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(
      line_with(r.out, "\"date\": \"2026-02-04\"")
          .find(R"({"name": "Start of spring", "longitude": 315, "time": "2026-02-03T20:02:)"),
      std::string::npos);
  EXPECT_NE(line_with(r.out, "\"date\": \"2026-02-11\"").find(R"("National Foundation Day")"),
            std::string::npos);
  const std::string new_year = line_with(r.out, "\"date\": \"2026-02-17\"");
  EXPECT_NE(new_year.find(R"("rokuyo": "Senshō")"), std::string::npos) << new_year;
  EXPECT_NE(line_with(r.out, "\"date\": \"2026-02-19\"").find(R"("stem_branch": "kinoe-ne")"),
            std::string::npos);
  // The output must say that these columns go by Japan's date, since the times beside them are
  // London's.
  EXPECT_NE(r.out.find("same date in Japan time (JST)"), std::string::npos);
}

TEST_F(AlmanacCalendar, CsvAndTextShowTheColumnsAndThePhaseIsTheCalendarsNewMoon) {
  const tool_result csv = run_tool(with(
      tokyo_february, {"--format", "csv", "--events", std::string(calendar_columns) + ",phase"}));
  ASSERT_EQ(csv.status, 0) << csv.err;
  // One requested column may become several: solar_term and lunisolar give three each, phase two.
  EXPECT_EQ(csv.out.substr(0, csv.out.find('\n')),
            "date,holiday,solar_term,solar_term_longitude,solar_term_time,seasonal_days,"
            "lunisolar_month,lunisolar_leap,lunisolar_day,rokuyo,stem_branch,phase,phase_time");
  // Searching backwards from position 0 can match only at the start of the line, so this is a
  // prefix test that leaves the seconds open. The five empty fields are the holiday, the term's
  // three and the seasonal days. The new moon's date is also day 1 of the lunar month, which ties
  // the phase column to the calendar.
  EXPECT_EQ(line_with(csv.out, "2026-02-17,")
                .rfind("2026-02-17,,,,,,1,false,1,先勝,壬戌,new_moon,21:01:", 0),
            0u);
  const tool_result text = run_tool(
      with(tokyo_february, {"--lang", "en", "--events", "holiday,solar_term,lunisolar,rokuyo"}));
  ASSERT_EQ(text.status, 0) << text.err;
  // The trailing space picks the heading row.
  EXPECT_NE(line_with(text.out, "Date ").find("Holiday"), std::string::npos);
  EXPECT_NE(line_with(text.out, "2026-02-04").find("Start of spring 05:02:"), std::string::npos);
  EXPECT_NE(line_with(text.out, "2026-02-23").find("The Emperor's Birthday"), std::string::npos);
  // Lunar month and day, here the new year.
  EXPECT_NE(line_with(text.out, "2026-02-17").find("1/1"), std::string::npos);
}

TEST_F(AlmanacCalendar, ACalendarHoldsEachHolidayAndTermOnceAsAllDayEvents) {
  // Two sites, so that anything written once per site shows up as a count of two.
  temp_working_dir::write("sites.ini",
                          "[東京]\nIDO=35.6895\nKEIDO=139.6917\n[大阪]\nIDO=34.6937\n"
                          "KEIDO=135.5023\n[SYSTEM]\nINDEX=0\n");
  const tool_result r =
      run_tool({"almanac", "--ini", "sites.ini", "--all-sites", "--month", "2026-02", "--format",
                "ics", "--events", "holiday,solar_term,phase"});
  ASSERT_EQ(r.status, 0) << r.err;
  // This UID holds a date but no site, so the holiday is one event for both.
  EXPECT_EQ(occurrences_of(r.out, "UID:holiday-20260211@tovalin-koyomi"), 1u);
  EXPECT_EQ(occurrences_of(r.out, "UID:term-315-20260204@tovalin-koyomi"), 1u);
  // Repeating them for each site would give eight. The phases are not counted, as they start at a
  // time of day and not on a whole date.
  EXPECT_EQ(occurrences_of(r.out, "DTSTART;VALUE=DATE:"), 4u);     // two holidays, two terms
  EXPECT_EQ(occurrences_of(r.out, "UID:new_moon-20260217-"), 2u);  // one for each site
  // The same event as the year summary's, byte for byte.
  const tool_result koyomi = run_tool({"koyomi", "--year", "2026", "--format", "ics"});
  const std::string uid = "UID:term-315-20260204@tovalin-koyomi";
  // Cuts from the UID to the end of its event, so whatever precedes the UID within the event is
  // not compared.
  const auto event_of = [&uid](const std::string& ics) {
    const std::size_t at = ics.find(uid);
    return ics.substr(at, ics.find("END:VEVENT", at) - at);
  };
  EXPECT_EQ(event_of(r.out), event_of(koyomi.out));
  const tool_result rokuyo =
      run_tool(with(tokyo_february, {"--format", "ics", "--events", "rokuyo"}));
  // A column that the other formats accept is refused here with status 2 and a message on the
  // error stream, not silently dropped.
  EXPECT_EQ(rokuyo.status, 2);
  EXPECT_NE(rokuyo.err.find("rokuyo is not an event for a calendar"), std::string::npos);
}

}  // namespace
}  // namespace tovalin
