// tovalin-cli almanac: zones, columns, formats and files.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <sstream>

#include "support/cli_runner.h"
#include "support/temp_dir.h"
#include "text/terminal_text.h"

namespace tovalin {
namespace {

using testing::run_tool;
using testing::temp_working_dir;
using testing::tool_result;
using testing::with;
using args = std::vector<std::string>;

// Runs the tool's almanac command through run_tool and checks the exit status, standard output and
// standard error it returns. A test usually fixes a base argument list and uses with to add
// options, so that two runs differ in one option and their outputs can be compared. The command
// name has to stay first in that list. lines_of and line_of cut the output into rows, and the
// fixture supplies a temporary working directory, which is why sites.ini and march.csv are given
// as relative names.
const args greenwich = {"--lat", "51.4779", "--lon", "-0.0015", "--tz", "Europe/London"};
const args tromso = {"--lat", "69.6492", "--lon", "18.9553", "--tz", "Europe/Oslo"};

// getline drops the newline, and a newline at the very end adds no empty last line: "a\nb\n" gives
// two lines. The row counts below rely on that. A carriage return would stay at the end of its
// line.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The line of a day in a text table or CSV.
std::string line_of(const std::string& out, const std::string& date) {
  for (const std::string& line : lines_of(out)) {
    // rfind with position 0 can match only at the start, so this is a prefix test. A date further
    // along in a row is not taken for the row's own date.
    if (line.rfind(date, 0) == 0) return line;
  }
  // With no such row the result is empty, so a later find gives npos and the expectation fails
  // without reading out of range.
  return "";
}

// GoogleTest builds a new fixture object for each TEST_F, so files written by one test are not
// seen by the next.
class Almanac : public ::testing::Test {
 protected:
  temp_working_dir dir;
};

TEST_F(Almanac, TheDefaultTableFitsOneHundredAndTwentyColumnsInBothLanguages) {
  // A month with a repeated hour (the mark widens its column) at a site with
  // twilight all night, and a month of polar night.
  const args cases[] = {with({"almanac", "--month", "2024-10"}, greenwich),
                        with({"almanac", "--month", "2026-12"}, tromso),
                        {"almanac", "--year", "2026", "--lat", "35.6895", "--lon", "139.6917"}};
  for (const args& a : cases) {
    for (const char* lang : {"ja", "en"}) {
      const tool_result r = run_tool(with(a, {"--lang", lang}));
      ASSERT_EQ(r.status, 0) << r.err;
      for (const std::string& line : lines_of(r.out)) {
        // The limit is in terminal columns, not bytes. A kanji takes three bytes in UTF-8 but two
        // columns, so line.size() would reject Japanese rows that fit.
        EXPECT_LE(display_width(line), 120) << lang << ": " << line;
      }
    }
  }
}

TEST_F(Almanac, EveryReadableOutputNamesTheSiteItsCoordinatesAndTheZone) {
  // INDEX=0 selects the first section, London, when no --site is given. The Tokyo section has no
  // TZ on purpose, for the check with --site below.
  temp_working_dir::write("sites.ini",
                          "[ロンドン]\nIDO=51.4779\nKEIDO=-0.0015\nTZ=Europe/London\n"
                          "[東京]\nIDO=35.6895\nKEIDO=139.6917\n[SYSTEM]\nINDEX=0\n");
  // The span starts in June, when London keeps summer time, hence the UTC+01:00 expected in the
  // heading.
  const args london = {"almanac", "--ini", "sites.ini", "--days", "2", "--from", "2026-06-21"};
  const tool_result text = run_tool(london);
  ASSERT_EQ(text.status, 0) << text.err;
  // The text gives the longitude -0.0015 as 0.0015 west, without a sign, while the JSON below
  // keeps the signed number.
  EXPECT_NE(text.out.find("地点: ロンドン（北緯 51.4779°、西経 0.0015°）"), std::string::npos);
  EXPECT_NE(text.out.find("タイムゾーン: Europe/London（UTC+01:00）"), std::string::npos);
  const tool_result json = run_tool(with(london, {"--format", "json"}));
  EXPECT_NE(json.out.find("\"site\": \"ロンドン\""), std::string::npos);
  EXPECT_NE(json.out.find("\"latitude\": 51.4779"), std::string::npos);
  EXPECT_NE(json.out.find("\"longitude\": -0.0015"), std::string::npos);
  EXPECT_NE(json.out.find("\"zone\": \"Europe/London\""), std::string::npos);
  // The sites file's zone serves its own site only; --tz overrides it.
  const tool_result tokyo = run_tool(with(london, {"--site", "東京"}));
  // Tokyo has no zone of its own in the file. London's must not leak into it, so the expected zone
  // is Asia/Tokyo.
  EXPECT_NE(tokyo.out.find("タイムゾーン: Asia/Tokyo"), std::string::npos);
  const tool_result utc = run_tool(with(london, {"--tz", "UTC"}));
  EXPECT_NE(utc.out.find("タイムゾーン: UTC（UTC+00:00）"), std::string::npos);
}

TEST_F(Almanac, LocalTimesFollowTheZoneAndARepeatedHourIsMarked) {
  // 2024-10-27: London's clocks go back at 02:00 BST; the moon rises at
  // 01:04 GMT, in the hour that comes twice.
  const args day =
      with({"almanac", "--from", "2024-10-27", "--days", "1", "--events", "moonrise,sunrise"},
           greenwich);
  const tool_result text = run_tool(day);
  ASSERT_EQ(text.status, 0) << text.err;
  // The clock reads 01:04:42 twice that night, first in BST and then in GMT. The b after the time
  // marks the second pass, and the next check looks for the note that explains it.
  EXPECT_NE(line_of(text.out, "2024-10-27").find("01:04:42b"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("2 度目に b"), std::string::npos);
  const tool_result csv = run_tool(with(day, {"--format", "csv"}));
  // In CSV only the ambiguous time carries an offset: the moonrise has +00:00, the sunrise at
  // 06:45:13 has none. The moonrise comes first because --events names it first.
  EXPECT_EQ(line_of(csv.out, "2024-10-27").rfind("2024-10-27,01:04:42+00:00,06:45:13", 0), 0u)
      << csv.out;
  const tool_result json = run_tool(with(day, {"--format", "json"}));
  // JSON writes the full date, time and offset for both events, whether or not the hour repeats.
  EXPECT_NE(json.out.find("\"moonrise\": \"2024-10-27T01:04:42+00:00\""), std::string::npos);
  EXPECT_NE(json.out.find("\"sunrise\": \"2024-10-27T06:45:13+00:00\""), std::string::npos);
}

TEST_F(Almanac, EventsPickTheColumnsInTheOrderGiven) {
  const tool_result csv =
      run_tool(with({"almanac", "--from", "2026-03-20", "--days", "1", "--events",
                     "phase,sunset_bearing,day_length", "--format", "csv"},
                    greenwich));
  ASSERT_EQ(csv.status, 0) << csv.err;
  const std::vector<std::string> lines = lines_of(csv.out);
  // One header and one day. The assertion must stop the test here, since both elements are indexed
  // next.
  ASSERT_EQ(lines.size(), 2u);
  // One event may fill several columns: phase also brings phase_time, and sunset_bearing brings
  // sunset_azimuth. Three events and the date thus make six columns. The comparison is exact, so a
  // carriage return at the line's end would fail it.
  EXPECT_EQ(lines[0], "date,phase,phase_time,sunset_bearing,sunset_azimuth,day_length");
  // The new moon of 2026-03-19 01:23 UT is the day before: no phase.
  EXPECT_EQ(lines[1].rfind("2026-03-20,,,", 0), 0u) << lines[1];
  const tool_result text = run_tool(
      with({"almanac", "--from", "2026-03-19", "--days", "1", "--events", "phase", "--lang", "en"},
           greenwich));
  // London is still on GMT on 19 March, so the local time equals the UT time. The last digit of
  // the minute is left open.
  EXPECT_NE(line_of(text.out, "2026-03-19").find("New 01:2"), std::string::npos) << text.out;
}

TEST_F(Almanac, ACsvForSpreadsheetsStartsWithAByteOrderMark) {
  const args csv = {"almanac", "--from", "2026-01-01", "--days", "1",  "--format",
                    "csv",     "--lat",  "35",         "--lon",  "135"};
  // The literal is split after the mark because a hex escape takes in every hex digit that
  // follows: written in one piece, the d and a of "date" would become part of \xBF.
  EXPECT_EQ(run_tool(with(csv, {"--bom"}))
                .out.rfind("\xEF\xBB\xBF"
                           "date,dawn,",
                           0),
            0u);
  EXPECT_EQ(run_tool(csv).out.rfind("date,dawn,", 0), 0u);
}

TEST_F(Almanac, AnAlarmGoesInEveryTimedEventOfACalendar) {
  const args ics = {"almanac",  "--from", "2026-01-01", "--days",          "3",
                    "--format", "ics",    "--events",   "sunrise,moonset", "--lat",
                    "35",       "--lon",  "135"};
  const std::string plain = run_tool(ics).out;
  const std::string alarmed = run_tool(with(ics, {"--alarm", "30"})).out;
  std::size_t events = 0;
  std::size_t alarms = 0;
  // The search resumes one character past the start of the last match, so the same event is not
  // counted twice.
  for (std::size_t at = 0; (at = plain.find("BEGIN:VEVENT", at)) != std::string::npos; ++at)
    ++events;
  for (std::size_t at = 0; (at = alarmed.find("TRIGGER:-PT30M\r\n", at)) != std::string::npos;
       ++at) {
    ++alarms;
  }
  // Three days have three sunrises. The moon sets about 50 minutes later each day, so at most one
  // of the days lacks a moonset: 3 + 2 = 5 events at least.
  EXPECT_GE(events, 5u);
  // One trigger per event, whichever number of events the span turns out to have.
  EXPECT_EQ(alarms, events);
  EXPECT_EQ(plain.find("VALARM"), std::string::npos);
  // Hours and days as the window's reminders take them, up to a week.
  const struct {
    const char* lead;
    const char* trigger;
  } leads[] = {{"2h", "TRIGGER:-PT120M\r\n"},
               {"7d", "TRIGGER:-PT10080M\r\n"},
               {"90m", "TRIGGER:-PT90M\r\n"},
               {"3時間", "TRIGGER:-PT180M\r\n"}};
  // The trigger is in minutes whatever unit was typed: 7d is 7 * 24 * 60 = 10080, and 3時間 is 3 *
  // 60 = 180.
  for (const auto& l : leads) {
    EXPECT_NE(run_tool(with(ics, {"--alarm", l.lead})).out.find(l.trigger), std::string::npos)
        << l.lead;
  }
}

TEST_F(Almanac, MonthsAndYearsCoverTheirDays) {
  const tool_result month =
      run_tool({"almanac", "--month", "2024-02", "--format", "csv", "--lat", "0", "--lon", "0"});
  ASSERT_EQ(month.status, 0) << month.err;
  // The header and the 29 days of a leap February. The next check makes sure that the last row is
  // the 29th.
  EXPECT_EQ(lines_of(month.out).size(), 1u + 29u);
  EXPECT_EQ(lines_of(month.out).back().substr(0, 10), "2024-02-29");
  const tool_result year =
      run_tool({"almanac", "--year", "2026", "--format", "json", "--lat", "0", "--lon", "0"});
  EXPECT_NE(year.out.find("\"first_date\": \"2026-01-01\""), std::string::npos);
  EXPECT_NE(year.out.find("\"last_date\": \"2026-12-31\""), std::string::npos);
  EXPECT_NE(year.out.find("\"days\": 365"), std::string::npos);
}

TEST_F(Almanac, BadZonesEventsAndSpansGiveOneLineAndStatusTwo) {
  // Each case pairs the arguments with the texts that the error line must contain, such as the
  // nearest valid zone or the last possible day. The alarm cases sit just past the limit of a
  // week: 10081 is one minute over 10080, and 169h one hour over 168.
  const std::pair<args, std::vector<const char*>> cases[] = {
      {{"almanac", "--tz", "Europe/Londn"}, {"Europe/Londn", "Europe/London"}},
      {{"almanac", "--tz", "tokyo"}, {"Asia/Tokyo"}},
      {{"almanac", "--events", "sunrise,moonrize"}, {"moonrize", "moonrise", "phase"}},
      {{"almanac", "--events", ""}, {"--events"}},
      {{"almanac", "--month", "2100-03"}, {"--month", "2100-02-28"}},
      {{"almanac", "--month", "1900-02"}, {"--month"}},
      {{"almanac", "--year", "2100"}, {"--year"}},
      {{"almanac", "--month", "2026-13"}, {"--month"}},
      {{"almanac", "--month", "2026-01", "--days", "3"}, {"--days"}},
      {{"almanac", "--year", "2026", "--from", "2026-01-01"}, {"--year"}},
      {{"almanac", "--lang", "fr"}, {"--lang"}},
      {{"almanac", "--bom"}, {"--bom"}},
      {{"almanac", "--alarm", "10"}, {"--alarm", "ics"}},
      {{"almanac", "--format", "ics", "--alarm", "10081"}, {"--alarm"}},
      {{"almanac", "--format", "ics", "--alarm", "-5"}, {"--alarm"}},
      {{"almanac", "--format", "ics", "--alarm", "8d"}, {"--alarm", "a week"}},
      {{"almanac", "--format", "ics", "--alarm", "169h"}, {"--alarm"}},
      {{"almanac", "--format", "ics", "--alarm", "h"}, {"--alarm"}},
      {{"almanac", "--format", "ics", "--alarm", "2w"}, {"--alarm"}},
      {{"almanac", "-o"}, {"-o"}},
      {{"panel", "--tz", "UTC"}, {"--tz"}},
      {{"almanac", "--all-sites"}, {"--lat/--lon", "--all-sites"}},
      {{"almanac", "--format", "ics", "--events", "sunrise,day_length"}, {"day_length"}},
      {{"almanac", "--format", "pdf"}, {"--format", "ics or html"}},
      // Whole in Japan time, but London's 2100-02-28 ends on 2100-03-01 there.
      {{"almanac", "--month", "2100-02", "--tz", "Europe/London"}, {"Europe/London", "2100-02-28"}},
  };
  for (const auto& [arguments, named] : cases) {
    // The site before the options, so that a missing value is the last argument's.
    args a = {arguments[0], "--lat", "51", "--lon", "0"};
    // The command name is already in place, so copying starts at the second element. For
    // {"almanac", "-o"} this leaves -o at the end, with no value after it.
    a.insert(a.end(), arguments.begin() + 1, arguments.end());
    const tool_result r = run_tool(a);
    const std::string shown = ::testing::PrintToString(arguments);
    EXPECT_EQ(r.status, 2) << shown;
    for (const char* n : named)
      EXPECT_NE(r.err.find(n), std::string::npos) << shown << ": " << r.err;
    // Exactly one newline means exactly one line of error, with no usage text after it.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << shown << ": " << r.err;
    EXPECT_TRUE(r.out.empty()) << shown;
  }
}

TEST_F(Almanac, AnOutputFileIsWrittenWholeOrNotAtAll) {
  const args month = {"almanac", "--month", "2026-03", "--format", "csv",
                      "--lat",   "35",      "--lon",   "135"};
  // The run without -o gives the reference: the file must hold the same bytes.
  const tool_result to_stdout = run_tool(month);
  const tool_result to_file = run_tool(with(month, {"-o", "march.csv"}));
  ASSERT_EQ(to_file.status, 0) << to_file.err;
  EXPECT_TRUE(to_file.out.empty());
  EXPECT_EQ(temp_working_dir::read("march.csv"), to_stdout.out);
  // Replacing keeps no temporary file behind; a file in a missing folder
  // is a failure to write (status 1), named in one line.
  EXPECT_EQ(run_tool(with(month, {"-o", "march.csv"})).status, 0);
  // march.csv has been written twice by now and must be the sole entry in the directory. A
  // temporary file left by either run would raise the count to two.
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    ++files;
  }
  EXPECT_EQ(files, 1u);
  // Missing folders are not created on the way: the write fails, and the message repeats the path
  // as it was given.
  const tool_result missing = run_tool(with(month, {"-o", "no/such/folder/march.csv"}));
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("no/such/folder/march.csv"), std::string::npos) << missing.err;
  EXPECT_EQ(std::count(missing.err.begin(), missing.err.end(), '\n'), 1);
}

}  // namespace
}  // namespace tovalin
