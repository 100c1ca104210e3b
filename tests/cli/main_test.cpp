// tovalin-cli run as a user runs it: a separate process with its own locale,
// exit status and streams.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace tovalin {
namespace {

using testing::fields_of;
using testing::temp_working_dir;
using testing::tool_result;

// Runs the binary with a shell-quoted argument string and a locale.
tool_result run_binary(const std::string& args, const std::string& locale = "C.UTF-8") {
  const std::string err_file = "cli-stderr.txt";
  // Every command of the line (a pipe's too) writes its messages to err_file.
  const std::string command =
      "exec 2>" + err_file + "; LC_ALL=" + locale + " " + TOVALIN_CLI + " " + args;
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string out;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  const int status = ::pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out, temp_working_dir::read(err_file)};
}

class Binary : public ::testing::Test {
 protected:
  temp_working_dir dir;
};

TEST_F(Binary, LabelsFollowTheUsersLocaleAndArgumentsDoNot) {
  const std::string at = "panel --at \"2010-03-10 21:00:05\" --lat 34.6937 --lon 135.5023";
  EXPECT_EQ(fields_of(run_binary(at, "de_DE.UTF-8").out)["KEIDO"], "135,502");
  EXPECT_EQ(fields_of(run_binary(at).out)["KEIDO"], "135.502");
}

// The text table is read by people: its figures take the locale's decimal
// separator, as the window's labels, on a terminal and with -o alike. CSV
// and JSON are read by programs: their numbers take a full stop.
TEST_F(Binary, TheAlmanacTextFollowsTheLocalesDecimalSeparatorAndItsDataFilesDoNot) {
  const std::string almanac =
      "almanac --lat 35.5 --lon 139.25 --from 2026-01-01 --days 1 --format ";
  // The day's row, the last line: the header's coordinates keep a full stop.
  const auto day_row = [](const std::string& text) {
    return text.substr(text.rfind("2026-01-01"));
  };
  const std::regex comma_figure("[0-9],[0-9]{3}"), point_figure("[0-9][.][0-9]");
  const std::string shown = run_binary(almanac + "text", "de_DE.UTF-8").out;
  EXPECT_TRUE(std::regex_search(day_row(shown), comma_figure)) << shown;
  EXPECT_FALSE(std::regex_search(day_row(shown), point_figure)) << shown;
  EXPECT_EQ(run_binary(almanac + "text -o almanac.txt", "de_DE.UTF-8").status, 0);
  EXPECT_EQ(temp_working_dir::read("almanac.txt"), shown);
  EXPECT_TRUE(std::regex_search(day_row(run_binary(almanac + "text").out), point_figure));

  // The bearing columns hold the window's bearing label as it reads
  // ("28,0度"); every number is written with a full stop.
  const std::string csv = run_binary(almanac + "csv", "de_DE.UTF-8").out;
  EXPECT_TRUE(std::regex_search(csv, std::regex(",[0-9]+[.][0-9]{3},"))) << csv;
  const std::string json = run_binary(almanac + "json", "de_DE.UTF-8").out;
  EXPECT_TRUE(std::regex_search(json, std::regex("\"moon_age_noon\": [0-9]+[.][0-9]{3},")));
  EXPECT_TRUE(std::regex_search(json, std::regex("\"sunrise_azimuth\": [0-9]+[.][0-9]+,")));
  EXPECT_TRUE(std::regex_search(json, std::regex("\"latitude\": 35[.]5,")));
}

TEST_F(Binary, BadArgumentsExitWithStatusTwoAndOneLine) {
  const tool_result r = run_binary("panel --bogus");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_TRUE(r.out.empty());
  EXPECT_EQ(run_binary("--help").status, 0);
}

TEST_F(Binary, AFailedWriteIsReportedWithStatusOneAndAClosedPipeEndsQuietly) {
  const std::string almanac = "almanac --days 400 --lat 35 --lon 135";
  const tool_result full = run_binary(almanac + " >/dev/full");
  EXPECT_EQ(full.status, 1);
  EXPECT_NE(full.err.find("cannot write the output"), std::string::npos) << full.err;
  // head takes one line and leaves; the rest of the output meets a closed pipe.
  const tool_result piped = run_binary(almanac + " | head -n 1 >/dev/null");
  EXPECT_EQ(piped.err, "");
}

// Two runs, two processes: the calendars' identities are fixed strings of
// the site and the day (the digits the 64-bit FNV-1a of the site's name,
// coordinates and zone, computed apart), never of the clock or the process.
TEST_F(Binary, CalendarIdentitiesAreTheSameInEveryProcess) {
  const struct {
    std::string args;
    std::vector<std::string> identities;  // a UID line and the DTSTAMP after it
  } runs[] = {
      {"eclipses --year 2012 --kind solar --lat 35.6581 --lon 139.7414 --format ics",
       {"UID:eclipse-solar-20120520-90142297b8462597@tovalin\r\nDTSTAMP:20120520T2119"}},
      {"almanac --from 2026-01-01 --days 5 --format ics --events phase,holiday --lat 35.6895 "
       "--lon 139.6917",
       {"UID:holiday-20260101@tovalin-koyomi\r\nDTSTAMP:20260101T000000Z\r\n",
        "UID:full_moon-20260103-1bd8f2098f4ceda0@tovalin\r\nDTSTAMP:20260103T10"}},
  };
  for (const auto& run : runs) {
    const tool_result first = run_binary(run.args);
    ASSERT_EQ(first.status, 0) << first.err;
    for (const std::string& identity : run.identities)
      EXPECT_NE(first.out.find(identity), std::string::npos) << run.args << "\n" << first.out;
    EXPECT_EQ(run_binary(run.args).out, first.out) << run.args;
  }
}

}  // namespace
}  // namespace tovalin
