#pragma once
// A site's name as the sites file stores it, and the names a new or renamed
// site may not take: empty, SYSTEM, holding a character that acts on a
// terminal or reorders text instead of showing itself, or one that shows
// nothing, or one a reader would take for another site's.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovalin {

enum class site_name_fault {
  none,
  empty,                // nothing but spaces (U+3000 and U+00A0 among them)
  reserved,             // SYSTEM, in any width or ASCII case: the remembered site's section
  control_character,    // see is_control_character (text/names.h)
  invisible_character,  // see is_invisible_character: it would look like another name, or blank
  bad_character,        // ']': the header would end early
};

// The name as stored, and so as shown back: Unicode White_Space trimmed at
// both ends.
std::string_view stored_site_name(std::string_view typed);

// What stops a name, as typed, from being a site's name on its own.
site_name_fault site_name_problem(std::string_view typed);

// Words for a fault of the name, in English, the name escaped for a
// terminal ("[\e[31mred] holds a control character ..."). Empty for none.
std::string site_name_fault_text(site_name_fault fault, std::string_view typed);

// Whether a reader would take the two names for one: equal after fold_name
// (NFKC, spaces at the ends, ASCII case).
bool same_site_name(std::string_view a, std::string_view b);

// The first of names that a reader would take for name, or nullopt.
std::optional<std::string> lookalike_of(const std::vector<std::string>& names,
                                        std::string_view name);

}  // namespace tovalin
