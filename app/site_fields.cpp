/*
 * Judges the texts typed for a site's fields, turns good ones into the text the sites file gets,
 * and words each problem for display. A check takes one text and returns one field_problem, none
 * meaning that it may be stored; nothing is kept between calls. The two converters do no checking
 * of their own, so a text has to pass its check first. problem_text then finds the words by field
 * and problem together, and adds nearby names for an unknown zone.
 */
#include "app/site_fields.h"

#include "almanac/zone.h"
#include "sites/ini_lines.h"
#include "sites/site_name.h"
#include "sites/site_schema.h"
#include "sites/text_encoding.h"
#include "text/decimal.h"
#include "text/number_text.h"

namespace tovalin {

namespace {

// The field is part of the key because one problem reads differently by field: out_of_range has
// three rows, each giving its own limits.
struct problem_words {
  site_field field;
  field_problem problem;
  const char* words;
};

// Said beside the field; the zone's words get the nearest names after them.
const problem_words problem_table[] = {
    {site_field::name, field_problem::empty, "名前がありません"},
    {site_field::name, field_problem::reserved,
     "SYSTEM は地点の名前に使えません（前回の地点を覚える欄の名前です）"},
    {site_field::name, field_problem::bad_character, "名前に ] や改行は使えません"},
    {site_field::name, field_problem::control_character,
     "名前に制御文字（ESC、タブ、文字の向きを変える文字など）は使えません"},
    {site_field::name, field_problem::not_encodable,
     "このファイル（Shift_JIS）に書けない文字があります"},
    {site_field::name, field_problem::duplicate,
     "同じ名前の地点がほかにあります（英字の大文字と小文字、全角と半角、前後の空白は区別しません"
     "）"},
    {site_field::latitude, field_problem::empty, "緯度がありません"},
    {site_field::latitude, field_problem::not_a_number, "緯度が数値ではありません（例 35.6895）"},
    {site_field::latitude, field_problem::out_of_range, "緯度は -90 から 90 までです（北が正）"},
    {site_field::longitude, field_problem::empty, "経度がありません"},
    {site_field::longitude, field_problem::not_a_number, "経度が数値ではありません（例 139.6917）"},
    {site_field::longitude, field_problem::out_of_range, "経度は -180 から 180 までです（東が正）"},
    {site_field::zone, field_problem::unknown_zone, "tz データベースにないタイムゾーンです"},
    {site_field::elevation, field_problem::not_a_number,
     "標高が数値ではありません（メートルで、例 251。なければ空欄）"},
    {site_field::elevation, field_problem::out_of_range, "標高は -500 から 9000 m までです"},
};

struct coordinate_range {
  double min;
  double max;
};

// Any field but latitude gets the longitude's range, so this is only for the two coordinates; the
// height has its own check.
coordinate_range range_of(site_field field) {
  if (field == site_field::latitude) return {site_schema::latitude_min, site_schema::latitude_max};
  return {site_schema::longitude_min, site_schema::longitude_max};
}

// Nothing but blanks, ideographic spaces (U+3000, as an input method types
// them) among them.
bool only_blanks(std::string_view text) {
  constexpr std::string_view ideographic_space = "\xE3\x80\x80";
  for (std::size_t i = 0; i < text.size();) {
    // The three-byte space is tried before the single-byte test, so it is stepped over whole. Near
    // the end substr gives a shorter piece, which compares unequal instead of reading past the
    // text.
    if (text.substr(i, ideographic_space.size()) == ideographic_space) {
      i += ideographic_space.size();
    } else if (is_blank(text[i])) {
      ++i;
    } else {
      return false;
    }
  }
  // An empty text gets here too, as the loop never runs for it.
  return true;
}

}  // namespace

field_problem name_problem(std::string_view name, bool shift_jis) {
  // Reduced to its stored form first, so that the later tests see what the file would hold, and a
  // name of spaces alone counts as empty.
  name = stored_site_name(name);
  if (name.empty()) return field_problem::empty;
  if (same_site_name(name, site_schema::system_section)) return field_problem::reserved;
  if (name.find_first_of("]\r\n") != std::string_view::npos) return field_problem::bad_character;
  // An invisible character would make the name look like another's.
  if (first_control_character(name) || first_invisible_character(name))
    return field_problem::control_character;
  // Receives the converted bytes, which are dropped: only whether the conversion succeeds matters
  // here.
  std::string encoded;
  if (shift_jis && !to_cp932(name, encoded)) return field_problem::not_encodable;
  return field_problem::none;
}

field_problem coordinate_problem(site_field field, std::string_view text) {
  if (only_blanks(text)) return field_problem::empty;
  double value = 0;
  if (!parse_decimal(text, value)) return field_problem::not_a_number;
  const coordinate_range range = range_of(field);
  // Both ends are allowed: a latitude of 90 passes, 90.5 is out of range.
  return value < range.min || value > range.max ? field_problem::out_of_range : field_problem::none;
}

std::string coordinate_file_text(std::string_view text) {
  double value = 0;
  // The result is not looked at, so the caller must have had none from the field's check for this
  // text.
  parse_decimal(text, value);
  return round_trip_text(value);
}

field_problem elevation_problem(std::string_view text) {
  if (only_blanks(text)) return field_problem::none;
  double value = 0;
  if (!parse_decimal(text, value)) return field_problem::not_a_number;
  return value < site_schema::elevation_min || value > site_schema::elevation_max
             ? field_problem::out_of_range
             : field_problem::none;
}

std::string elevation_file_text(std::string_view text) {
  // Blanks are caught here because a coordinate's text has no way to say that there is no height.
  return only_blanks(text) ? std::string() : coordinate_file_text(text);
}

field_problem zone_problem(std::string_view zone) {
  zone = trim(zone);
  if (zone.empty()) return field_problem::none;
  return almanac::is_zone_name(zone) ? field_problem::none : field_problem::unknown_zone;
}

std::string problem_text(site_field field, field_problem problem, std::string_view text) {
  if (problem == field_problem::none) return {};
  std::string words;
  for (const problem_words& row : problem_table) {
    if (row.field == field && row.problem == problem) words = row.words;
  }
  // Only the zone's problem makes use of the typed text; the other words are complete as the table
  // has them.
  if (problem != field_problem::unknown_zone) return words;
  const std::vector<std::string> nearest = almanac::nearest_zone_names(trim(text));
  if (nearest.empty()) return words;
  words += "（近い名前: ";
  for (std::size_t i = 0; i < nearest.size(); ++i) {
    // The separator goes before each name but the first, giving "A, B" for two.
    words += (i > 0 ? ", " : "") + nearest[i];
  }
  return words + "）";
}

}  // namespace tovalin
