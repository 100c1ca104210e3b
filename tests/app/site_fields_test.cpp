// The fields of a site as typed: what is wrong with each, and the text the
// file gets.

#include "app/site_fields.h"

#include <gtest/gtest.h>

namespace tovalin {
namespace {

struct field_case {
  site_field field;
  const char* typed;
  field_problem problem;
};

TEST(SiteFields, EachTypedValueHasTheProblemAPersonWouldBeToldOf) {
  using enum field_problem;
  const field_case cases[] = {
      {site_field::latitude, "35.6895", none},
      {site_field::latitude, "35,6895", none},         // a decimal comma
      {site_field::latitude, "３５．６８９５", none},  // typed in full width
      {site_field::latitude, "－３３，７５", none},    // full-width minus and comma
      {site_field::latitude, " 35 ", none},            // blanks around
      {site_field::latitude, "90", none},              // the pole itself
      {site_field::latitude, "-90", none},
      {site_field::latitude, "90.0001", out_of_range},
      {site_field::latitude, "1e3", out_of_range},
      {site_field::latitude, "", empty},
      {site_field::latitude, "　", empty},  // an ideographic space only
      {site_field::latitude, "north", not_a_number},
      {site_field::latitude, "35.6.8", not_a_number},
      {site_field::longitude, "180", none},
      {site_field::longitude, "139,6917", none},
      {site_field::longitude, "-180.5", out_of_range},
      {site_field::longitude, "135°", not_a_number},
      {site_field::zone, "", none},  // no zone: the default
      {site_field::zone, "Asia/Tokyo", none},
      {site_field::zone, " Europe/London ", none},
      {site_field::zone, "Japan", none},               // a link of the database
      {site_field::zone, "asia/tokyo", unknown_zone},  // names are exact
      {site_field::zone, "Asia/Tokio", unknown_zone},
      {site_field::zone, "localtime", unknown_zone},  // the machine's zone, not the database's
      {site_field::zone, "right/Asia/Tokyo", unknown_zone},
      {site_field::zone, "Factory", unknown_zone},
      {site_field::elevation, "", none},  // no height: 0 m
      {site_field::elevation, "　", none},
      {site_field::elevation, "251", none},
      {site_field::elevation, "２５１，５", none},
      {site_field::elevation, "-500", none},  // the Dead Sea's shore is -430
      {site_field::elevation, "9000", none},
      {site_field::elevation, "9000.1", out_of_range},
      {site_field::elevation, "-501", out_of_range},
      {site_field::elevation, "1e4", out_of_range},
      {site_field::elevation, "251m", not_a_number},
      {site_field::elevation, "high", not_a_number},
  };
  for (const field_case& c : cases) {
    const field_problem found = c.field == site_field::zone ? zone_problem(c.typed)
                                : c.field == site_field::elevation
                                    ? elevation_problem(c.typed)
                                    : coordinate_problem(c.field, c.typed);
    EXPECT_EQ(found, c.problem) << c.typed;
    EXPECT_EQ(problem_text(c.field, found, c.typed).empty(), c.problem == none) << c.typed;
  }
}

TEST(SiteFields, NamesThatWouldNotReadBackAsASiteAreRefused) {
  using enum field_problem;
  const std::tuple<const char*, bool, field_problem> cases[] = {
      {"大阪", true, none},
      {"[x", false, none},  // reads back: the header ends at the first ']'
      {"", false, empty},
      {"  ", false, empty},
      {"SYSTEM", false, reserved},
      {" system ", false, reserved},  // as the reader compares section names
      {"a]b", false, bad_character},
      {"a\nb", false, bad_character},
      {"\x1b[31mred", false, control_character},
      {"a\tb", false, control_character},
      {"abc\xe2\x80\xaetxt", false, control_character},  // U+202E RIGHT-TO-LEFT OVERRIDE
      {"\xef\xbc\xb3\xef\xbc\xb9\xef\xbc\xb3\xef\xbc\xb4\xef\xbc\xa5\xef\xbc\xad", false,
       reserved},                                  // ＳＹＳＴＥＭ
      {"\xe3\x80\x80\xe3\x80\x80", false, empty},  // U+3000 only
      {"\xe3\x80\x80大阪\t", false, none},         // spaces at the ends are not stored
      {"서울", true, not_encodable},               // Hangul has no Shift_JIS spelling
      {"서울", false, none},                       // but a UTF-8 file holds it
  };
  for (const auto& [name, shift_jis, problem] : cases) {
    EXPECT_EQ(name_problem(name, shift_jis), problem) << name;
    EXPECT_EQ(problem_text(site_field::name, problem, name).empty(), problem == none) << name;
  }
}

TEST(SiteFields, TheFileGetsTheShortestTextWithAFullStop) {
  EXPECT_EQ(coordinate_file_text("３５，５０"), "35.5");
  EXPECT_EQ(coordinate_file_text("-0,25"), "-0.25");
  EXPECT_EQ(coordinate_file_text(" 139.6917 "), "139.6917");
}

TEST(SiteFields, AnUnknownZoneIsToldWithTheNearestNames) {
  const std::string text =
      problem_text(site_field::zone, field_problem::unknown_zone, "Asia/Tokio");
  EXPECT_NE(text.find("Asia/Tokyo"), std::string::npos) << text;
}

}  // namespace
}  // namespace tovalin
