// The iCalendar file: folding, escaping, UTC instants, and calendars that
// stay the same from one run to the next.

#include "documents/ics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <sstream>

#include "documents/ical_text.h"

namespace tovalin::documents {
namespace {

std::vector<std::string> physical_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      lines.push_back(text.substr(at) + "<no CRLF>");
      break;
    }
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

std::string unfolded(const std::string& text) {
  std::string out;
  for (const std::string& line : physical_lines(text)) {
    out += line.starts_with(" ") ? line.substr(1) : (out.empty() ? "" : "\n") + line;
  }
  return out;
}

bool starts_a_character(const std::string& line, std::size_t at) {
  return at >= line.size() || (static_cast<unsigned char>(line[at]) & 0xc0) != 0x80;
}

TEST(IcalText, LinesFoldAt75OctetsWithoutSplittingACharacter) {
  const std::string ascii74(74, 'x');
  const std::string kana = "あいうえおかきくけこさしすせそたちつてとなにぬねの";  // 3 octets each
  const std::string cases[] = {
      "",
      "SUMMARY:" + ascii74.substr(0, 67),  // exactly 75
      "SUMMARY:" + ascii74.substr(0, 68),  // 76
      "DESCRIPTION:" + kana + kana + kana,
      "X:" + std::string(200, 'y'),
      "X:a" + kana,  // the boundary falls inside a character
      "X:ab" + kana,
  };
  for (const std::string& content : cases) {
    const std::string written = ical_line(content);
    ASSERT_TRUE(written.ends_with("\r\n"));
    EXPECT_EQ(unfolded(written), content);
    const std::vector<std::string> lines = physical_lines(written);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_LE(lines[i].size(), 75u) << content;
      if (i > 0) {
        EXPECT_EQ(lines[i][0], ' ');
        EXPECT_TRUE(starts_a_character(lines[i], 1)) << "split character in " << content;
      }
    }
    EXPECT_EQ(lines.size() == 1, content.size() <= 75) << content;
  }
}

TEST(IcalText, TextValuesEscapeTheirSeparators) {
  struct escape_case {
    const char* text;
    const char* escaped;
  };
  const escape_case cases[] = {
      {"東京, 日本; \"千代田\"", "東京\\, 日本\\; \"千代田\""},
      {"a\\b", "a\\\\b"},
      {"line\nnext", "line\\nnext"},
      {"cr\r\nlf", "cr\\nlf"},
      {"bell\x07tab\t", "belltab\t"},
  };
  for (const escape_case& c : cases) EXPECT_EQ(ical_escape(c.text), c.escaped) << c.text;
}

TEST(IcalText, UtcInstantsAgreeWithTheLocalReadingInEveryZone) {
  struct utc_case {
    const char* zone;
    std::int64_t unix_ms;
    const char* utc;
  };
  const utc_case cases[] = {
      {"Asia/Tokyo", 1767225600000, "20260101T000000Z"},
      {"Asia/Tokyo", 1767225600999, "20260101T000000Z"},  // truncated, not rounded
      {"Europe/London", 1782000000000, "20260621T000000Z"},
      {"America/New_York", 1767243599000, "20260101T045959Z"},
      // The repeated hour in London: 01:30 BST, then 01:30 GMT.
      {"Europe/London", 1792888200000, "20261025T003000Z"},
      {"Europe/London", 1792891800000, "20261025T013000Z"},
      // Amsterdam kept +00:19:32 until 1937: offsets in seconds.
      {"Europe/Amsterdam", -1262304000000, "19300101T000000Z"},
  };
  for (const utc_case& c : cases) {
    const almanac::zoned_instant at =
        almanac::time_zone(c.zone).at(japan_time_from_unix_ms(c.unix_ms));
    EXPECT_EQ(ical_utc(at), c.utc) << c.zone << " " << almanac::iso_8601(at);
  }
}

const almanac::site tokyo{"東京", 35.6895, 139.6917};
const almanac::site sapporo{"札幌", 43.0621, 141.3544};

document phases_of(const almanac::site& where, const char* zone, std::vector<quantity> events,
                   language lang = language::ja) {
  return make_document(where, almanac::time_zone(zone), almanac::year_span(2026), std::move(events),
                       lang);
}

std::vector<std::string> values_of(const std::string& calendar, const std::string& name) {
  std::vector<std::string> values;
  std::istringstream lines(unfolded(calendar));
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(name + ":")) values.push_back(line.substr(name.size() + 1));
  }
  return values;
}

TEST(Ics, TheSameAlmanacGivesTheSameCalendarWithUniqueUids) {
  const std::vector<quantity> events = {quantity::phase, quantity::sunrise, quantity::moonset,
                                        quantity::solar_transit};
  const std::vector<document> docs = {phases_of(tokyo, "Asia/Tokyo", events),
                                      phases_of(sapporo, "Asia/Tokyo", events)};
  const std::string first = render_ics(docs, events);
  EXPECT_EQ(render_ics(docs, events), first);
  // Recomputed from scratch, too.
  const std::vector<document> again = {phases_of(tokyo, "Asia/Tokyo", events),
                                       phases_of(sapporo, "Asia/Tokyo", events)};
  EXPECT_EQ(render_ics(again, events), first);

  const std::vector<std::string> uids = values_of(first, "UID");
  const std::set<std::string> distinct(uids.begin(), uids.end());
  EXPECT_EQ(distinct.size(), uids.size());
  EXPECT_GT(uids.size(), 2u * (365 * 2 + 48));  // both sites, a whole year
  EXPECT_EQ(values_of(first, "DTSTAMP"), values_of(first, "DTSTART"));
  EXPECT_EQ(values_of(first, "BEGIN").size(), 1 + uids.size());  // one calendar
  EXPECT_EQ(values_of(first, "VERSION"), std::vector<std::string>{"2.0"});
  // The same events for another site are other events.
  EXPECT_TRUE(uids.front().starts_with("sunrise-20260101-"));
  EXPECT_NE(uids.front().substr(0, 40),
            values_of(render_ics(std::span(docs).subspan(1), events), "UID").front().substr(0, 40));
}

// Seconds since midnight of a "YYYYMMDDThhmmssZ" date-time.
int seconds_of_day(const std::string& utc) {
  return std::stoi(utc.substr(9, 2)) * 3600 + std::stoi(utc.substr(11, 2)) * 60 +
         std::stoi(utc.substr(13, 2));
}

// The identities written out for a fixed input, so that a UID or a DTSTAMP
// taken from the clock, the process or a counter fails: the site's digits
// are the 64-bit FNV-1a of "東京\n35.6895\n139.6917\nAsia/Tokyo" (computed
// apart from the program), the phases' minutes the national observatory's
// (full moon 2026-01-03 19:03 JST, new moon 2026-01-19 04:52 JST), the
// holiday's stamp its own day.
TEST(Ics, IdentitiesAreFixedBySiteAndDayAndStampedWithTheEvent) {
  const std::vector<quantity> events = {quantity::phase, quantity::holiday};
  const std::vector<document> docs = {make_document(
      tokyo, almanac::time_zone("Asia/Tokyo"), almanac::month_span(2026, 1), events, language::ja)};
  const std::string calendar = render_ics(docs, events);
  const std::vector<std::string> uids = values_of(calendar, "UID");
  const std::vector<std::string> stamps = values_of(calendar, "DTSTAMP");
  ASSERT_EQ(stamps.size(), uids.size());
  const struct {
    const char* uid;
    const char* stamp;  // UTC; the phases' published to the minute
    int tolerance_s;
  } expected[] = {
      {"holiday-20260101@tovalin-koyomi", "20260101T000000Z", 0},
      {"full_moon-20260103-00a725816b035e16@tovalin", "20260103T100300Z", 60},
      {"new_moon-20260119-00a725816b035e16@tovalin", "20260118T195200Z", 60},
  };
  for (const auto& e : expected) {
    const auto at = std::find(uids.begin(), uids.end(), e.uid);
    ASSERT_NE(at, uids.end()) << e.uid << "\n" << calendar;
    const std::string& stamp = stamps[at - uids.begin()];
    EXPECT_EQ(stamp.substr(0, 9), std::string(e.stamp).substr(0, 9)) << e.uid;
    EXPECT_LE(std::abs(seconds_of_day(stamp) - seconds_of_day(e.stamp)), e.tolerance_s)
        << e.uid << " " << stamp;
  }
  // A timed event is stamped with its own instant.
  EXPECT_EQ(
      values_of(calendar, "DTSTAMP").size(),
      values_of(calendar, "DTSTART").size() + values_of(calendar, "DTSTART;VALUE=DATE").size());
  for (const std::string& start : values_of(calendar, "DTSTART"))
    EXPECT_EQ(std::count(stamps.begin(), stamps.end(), start), 1) << start;
}

TEST(Ics, DefaultCalendarHoldsThePrincipalPhasesOncePerDay) {
  const auto defaults = default_calendar_events();
  ASSERT_EQ(defaults.size(), 1u);
  // The phase column and the new-moon column both give new moons: one event.
  const std::vector<quantity> events = {quantity::phase, quantity::new_moon, quantity::day_length,
                                        quantity::sunrise_bearing};
  const std::vector<document> docs = {phases_of(tokyo, "Asia/Tokyo", events)};
  const std::string calendar = render_ics(docs, events);
  const std::vector<std::string> summaries = values_of(calendar, "SUMMARY");
  int new_moons = 0;
  for (const std::string& s : summaries) new_moons += s.starts_with("朔 (新月) — 東京");
  EXPECT_EQ(new_moons, 12);  // 2026 has 12 new moons (18 Dec the last)
  EXPECT_GE(summaries.size(), 48u);
  EXPECT_LE(summaries.size(), 50u);
  EXPECT_FALSE(is_calendar_event(quantity::day_length));
  EXPECT_FALSE(is_calendar_event(quantity::sunrise_bearing));
  EXPECT_TRUE(is_calendar_event(quantity::moon_transit));
  EXPECT_EQ(values_of(calendar, "GEO").front(), "35.6895;139.6917");
  EXPECT_EQ(values_of(calendar, "LOCATION").front(), "東京");
  for (const std::string& line : physical_lines(calendar)) EXPECT_LE(line.size(), 75u);
}

TEST(Ics, EnglishSummariesAndEscapedSiteNames) {
  const almanac::site odd{"Bay, North; \\ side", 51.5, -0.1};
  const std::vector<quantity> events = {quantity::phase};
  const std::vector<document> docs = {phases_of(odd, "Europe/London", events, language::en)};
  const std::string calendar = render_ics(docs, events);
  EXPECT_EQ(values_of(calendar, "LOCATION").front(), "Bay\\, North\\; \\\\ side");
  EXPECT_TRUE(values_of(calendar, "SUMMARY").front().ends_with(" — Bay\\, North\\; \\\\ side"));
  EXPECT_NE(calendar.find("PRODID:-//Tovalin//Tovalin almanac//EN\r\n"), std::string::npos);
  // A site given by its coordinates alone is named by them.
  const std::vector<document> unnamed = {
      phases_of({"", -33.8688, 151.2093}, "Australia/Sydney", events, language::en)};
  EXPECT_EQ(values_of(render_ics(unnamed, events), "LOCATION").front(), "33.8688° S 151.2093° E");
}

TEST(Ics, AlarmsAddOneDisplayAlarmToEachTimedEventAndNothingElse) {
  const std::vector<quantity> events = {quantity::phase, quantity::moonrise, quantity::holiday};
  const std::vector<document> docs = {phases_of(tokyo, "Asia/Tokyo", events)};
  const std::string plain = render_ics(docs, events);
  const std::string alarmed = render_ics(docs, events, 15);
  EXPECT_EQ(plain.find("VALARM"), std::string::npos);
  // Taking the alarms out gives the calendar without them, byte for byte.
  std::string stripped = alarmed;
  std::vector<std::string> blocks;
  for (std::size_t at; (at = stripped.find("BEGIN:VALARM\r\n")) != std::string::npos;) {
    const std::size_t end = stripped.find("END:VALARM\r\n", at) + 12;
    blocks.push_back(stripped.substr(at, end - at));
    stripped.erase(at, end - at);
  }
  EXPECT_EQ(stripped, plain);
  // One per timed event (phases, moonrises), none for the all-day holidays.
  const std::size_t all_day = values_of(plain, "DTSTART;VALUE=DATE").size();
  EXPECT_GT(all_day, 10u);
  EXPECT_EQ(blocks.size(), values_of(plain, "UID").size() - all_day);
  const std::string head = "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT15M\r\n";
  for (const std::string& b : blocks) EXPECT_TRUE(b.starts_with(head)) << b;
  EXPECT_EQ(values_of(alarmed, "DESCRIPTION").size(),
            values_of(plain, "DESCRIPTION").size() + blocks.size());
}

}  // namespace
}  // namespace tovalin::documents
