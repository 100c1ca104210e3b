#pragma once
// The five fields of a site as a person types them into the sites editor:
// what is wrong with each, in words to show beside the field, and the text
// the sites file gets for a good value.

#include <string>
#include <string_view>

namespace tovalin {

// elevation: the site's height in metres (HYOUKOU=), empty when it has none.
enum class site_field { name, latitude, longitude, zone, elevation };
inline constexpr int site_field_count = 5;

enum class field_problem {
  none,
  empty,              // a name or a coordinate left empty, or only spaces
  reserved,           // SYSTEM in any width or case: the section remembering the window's site
  bad_character,      // ']' or a line break in a name: the header would not read back
  control_character,  // a character that acts instead of showing (is_control_character)
  not_encodable,      // a character the file's Shift_JIS cannot hold
  duplicate,          // another site's name, as a reader would take it (same_site_name)
  not_a_number,
  out_of_range,  // latitude outside [-90, 90], longitude outside [-180, 180] degrees,
                 // elevation outside [-500, 9000] metres
  unknown_zone,  // not a name of the tz database
};

// The problem of a name on its own, spaces around it ignored (every Unicode
// space: they are not stored); a name that another site has is the
// editor's to find. shift_jis: the file is Shift_JIS.
field_problem name_problem(std::string_view name, bool shift_jis);

// The problem of a latitude or longitude as typed: degrees with a full stop
// or a comma, full-width digits allowed, within the field's range.
field_problem coordinate_problem(site_field field, std::string_view text);

// The text the sites file gets for a coordinate without a problem: the
// shortest text with a full stop that reads back as the same number
// ("３５，５０" gives "35.5").
std::string coordinate_file_text(std::string_view text);

// The problem of a height as typed: none when empty (the site has none,
// 0 m), else metres as a coordinate is typed, within [-500, 9000]. The file
// gets it as a coordinate, an empty text removing the key.
field_problem elevation_problem(std::string_view text);
std::string elevation_file_text(std::string_view text);

// The problem of a time zone as typed: none when empty (the site has none)
// or a name of the tz database, blanks around it ignored.
field_problem zone_problem(std::string_view zone);

// Words for the problem of the field holding text, to show beside it;
// empty for none.
std::string problem_text(site_field field, field_problem problem, std::string_view text);

}  // namespace tovalin
