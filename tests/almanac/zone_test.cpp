// Time zones: the length and start of local days, wall-clock readings with
// their offsets and passes, unknown names.

#include "almanac/zone.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "text/label_format.h"

namespace tovalin::almanac {
namespace {

struct day_case {
  const char* zone;
  civil_date date;
  const char* first_reading;  // local hh:nn:ss of the day's first instant
  double hours;
};

// Lengths from the zones' rules: London changes at 01:00 UTC on the last
// Sundays of March and October; Lord Howe by half an hour at 02:00 on the
// first Sundays of April and October; Santiago at local midnight on the first
// Sunday of September (so that day starts at 01:00); Apia skipped
// 2011-12-30 to move west of the date line.
const day_case day_cases[] = {
    {"Asia/Tokyo", {2026, 3, 29}, "00:00:00", 24},
    {"Europe/London", {2026, 3, 28}, "00:00:00", 24},
    {"Europe/London", {2026, 3, 29}, "00:00:00", 23},
    {"Europe/London", {2026, 10, 25}, "00:00:00", 25},
    {"Australia/Lord_Howe", {2026, 4, 5}, "00:00:00", 24.5},
    {"Australia/Lord_Howe", {2026, 10, 4}, "00:00:00", 23.5},
    {"America/Santiago", {2026, 9, 6}, "01:00:00", 23},
    {"Pacific/Apia", {2011, 12, 29}, "00:00:00", 24},
    {"Pacific/Apia", {2011, 12, 30}, "00:00:00", 0},
};

TEST(Zone, LocalDaysLastWhatTheClocksMakeThem) {
  for (const day_case& c : day_cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.date.day));
    const time_zone zone(c.zone);
    const local_day day = zone.day(c.date);
    EXPECT_EQ(day.length_ms, static_cast<std::int64_t>(c.hours * 3600000));
    EXPECT_EQ(format_clock_time(day.start.local), c.first_reading);
    if (c.hours > 0) {
      EXPECT_EQ(local_date(day.start), c.date);
      EXPECT_EQ(format_clock_time(day.noon.local), "12:00:00");
    }
  }
}

TEST(Zone, TheRepeatedHourIsReadTwiceAndTellsWhichPass) {
  const time_zone london("Europe/London");
  // 2026-10-25: 01:00 BST becomes 01:00 GMT at 01:00 UTC (10:00 JST).
  const TDateTime first_pass = encode_date_time(2026, 10, 25, 9, 30);  // 00:30 UTC
  const TDateTime second_pass = encode_date_time(2026, 10, 25, 10, 30);
  const zoned_instant a = london.at(first_pass);
  const zoned_instant b = london.at(second_pass);
  EXPECT_EQ(format_clock_time(a.local), "01:30:00");
  EXPECT_EQ(format_clock_time(b.local), "01:30:00");
  EXPECT_EQ(a.utc_offset_s, 3600);
  EXPECT_EQ(b.utc_offset_s, 0);
  EXPECT_EQ(a.pass, clock_pass::first);
  EXPECT_EQ(b.pass, clock_pass::second);
  EXPECT_EQ(iso_8601(a), "2026-10-25T01:30:00+01:00");
  EXPECT_EQ(iso_8601(b), "2026-10-25T01:30:00+00:00");
  EXPECT_EQ(london.at(encode_date_time(2026, 10, 25, 12)).pass, clock_pass::only);
  EXPECT_EQ(london.abbreviation(first_pass), "BST");
  EXPECT_EQ(london.abbreviation(second_pass), "GMT");
}

TEST(Zone, TokyoReadingsAreTheModelsDateTimesBitForBit) {
  const time_zone tokyo("Asia/Tokyo");
  for (const TDateTime t : {46022.0, 46022.123456789012, 46387.99999999, 18264.5}) {
    const zoned_instant z = tokyo.at(t);
    EXPECT_EQ(z.local, t);
    EXPECT_EQ(z.utc_offset_s, 32400);
    EXPECT_EQ(z.pass, clock_pass::only);
    EXPECT_EQ(unix_ms_of(z), unix_ms_from_japan_time(t));
  }
  // The tz database keeps Japan's daylight saving time of 1948 to 1951.
  EXPECT_EQ(tokyo.at(encode_date_time(1950, 7, 1, 12)).utc_offset_s, 36000);
}

TEST(Zone, UnknownNamesAreRefusedWithTheNearestKnownOnes) {
  const std::pair<const char*, const char*> cases[] = {
      {"Europe/Londn", "Europe/London"},
      {"tokyo", "Asia/Tokyo"},
      {"new york", "America/New_York"},
      {"Asia/Tokio", "Asia/Tokyo"},
  };
  for (const auto& [typed, nearest] : cases) {
    try {
      time_zone zone(typed);
      ADD_FAILURE() << typed << " was accepted";
    } catch (const unknown_zone& e) {
      ASSERT_FALSE(e.nearest().empty()) << typed;
      EXPECT_EQ(e.nearest().front(), nearest) << typed;
      EXPECT_LE(e.nearest().size(), 3u);
      EXPECT_NE(std::string(e.what()).find(nearest), std::string::npos) << e.what();
    }
  }
}

// The list a completer offers: every name opens, in order, once; the check
// of a typed name takes exactly those (and links).
TEST(Zone, EveryListedNameIsAZoneInOrderAndNoOtherNameIs) {
  const std::vector<std::string> names = zone_names();
  ASSERT_GT(names.size(), 300u);  // the database holds about 340 zones
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
  for (const char* zone : {"Asia/Tokyo", "Europe/London", "UTC"}) {
    EXPECT_TRUE(std::binary_search(names.begin(), names.end(), zone)) << zone;
  }
  for (const std::string& name : names) {
    EXPECT_TRUE(is_zone_name(name)) << name;
    EXPECT_NO_THROW(time_zone{name}) << name;
  }
  for (const char* name : {"", "asia/tokyo", "Asia/Tokio", "localtime "}) {
    EXPECT_FALSE(is_zone_name(name)) << name;
  }
}

// Each row: a name and whether the almanac takes it. The database lists
// Japan and US/Eastern as links (backward), so they are aliases; the other
// refused names are files of the system's zoneinfo folder or no file at all.
TEST(Zone, OnlyTheDatabasesNamesAreTakenAndRefusedOnesGetCanonicalNeighbours) {
  const std::pair<const char*, bool> cases[] = {
      {"Asia/Tokyo", true},
      {"America/Argentina/ComodRivadavia", true},  // the longest name
      {"Japan", true},
      {"US/Eastern", true},
      {"Etc/UTC", true},
      {"localtime", false},  // the machine's own zone: would follow the machine
      {"posixrules", false},
      {"Factory", false},
      {"right/Asia/Tokyo", false},
      {"posix/Asia/Tokyo", false},
      {"Mars/Olympus_Mons", false},
      {"../zoneinfo/Asia/Tokyo", false},
      {"/usr/share/zoneinfo/Asia/Tokyo", false},
  };
  for (const auto& [name, taken] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(is_zone_name(name), taken);
    if (taken) {
      EXPECT_NO_THROW(time_zone{name});
      continue;
    }
    try {
      time_zone zone(name);
      ADD_FAILURE() << "accepted";
    } catch (const unknown_zone& e) {
      ASSERT_FALSE(e.nearest().empty());
      for (const std::string& n : e.nearest()) {
        EXPECT_TRUE(is_zone_name(n)) << n;
        EXPECT_NE(n.find('/'), std::string::npos) << n << " is not a canonical Area/Place";
      }
    }
  }
  EXPECT_EQ(nearest_zone_names("right/Asia/Tokyo").front(), "Asia/Tokyo");
}

// A name longer than every zone name is refused without the search, whose
// cost grows with the name's length (seconds for 100,000 characters).
TEST(Zone, OverlongNamesAreRefusedWithoutASearchAndAShortMessage) {
  ASSERT_EQ(longest_zone_name(), std::string("America/Argentina/ComodRivadavia").size());
  for (const std::string& name :
       {std::string(100000, 'x'), std::string(longest_zone_name() + 1, 'A'), [] {
          std::string tokyo;  // 60,000 bytes of whole characters
          for (int i = 0; i < 20000; ++i) tokyo += "東";
          return tokyo;
        }()}) {
    EXPECT_FALSE(is_zone_name(name));
    EXPECT_TRUE(nearest_zone_names(name).empty());
    try {
      time_zone zone(name);
      ADD_FAILURE() << "accepted";
    } catch (const unknown_zone& e) {
      EXPECT_LT(std::string(e.what()).size(), 120u) << e.what();
      EXPECT_EQ(e.name(), name);
      EXPECT_NE(std::string(e.what()).find("longer than any time zone name"), std::string::npos);
    }
  }
}

TEST(Zone, OffsetsAreWrittenToTheMinuteOrToTheSecondWhenTheyHaveSeconds) {
  const std::pair<std::int32_t, const char*> cases[] = {
      {32400, "+09:00"},    {-12600, "-03:30"},
      {0, "+00:00"},        {1172, "+00:19:32"},  // Amsterdam until 1937
      {-2670, "-00:44:30"},                       // Monrovia until 1972
      {50400, "+14:00"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(utc_offset_text(seconds), text);
}

}  // namespace
}  // namespace tovalin::almanac
