/*
 * Decides which typed texts may name a site and when two names count as the same one. The checks
 * work on the trimmed text, while comparisons fold both sides through fold_name. site_name_problem
 * gives the first fault it meets, and site_name_fault_text puts that fault in words for the same
 * typed text.
 */
#include "sites/site_name.h"

#include <algorithm>

#include "sites/site_schema.h"
#include "text/names.h"
#include "text/terminal_text.h"

namespace tovalin {

std::string_view stored_site_name(std::string_view typed) {
  return trim_spaces(typed);
}

site_name_fault site_name_problem(std::string_view typed) {
  const std::string_view name = stored_site_name(typed);
  if (name.empty()) return site_name_fault::empty;
  if (same_site_name(name, site_schema::system_section)) return site_name_fault::reserved;
  if (first_control_character(name)) return site_name_fault::control_character;
  if (first_invisible_character(name)) return site_name_fault::invisible_character;
  // The first fault found wins, so the order of the tests picks the message: a name with both a
  // control character and ']' is reported for the control character.
  if (name.find(']') != std::string_view::npos) return site_name_fault::bad_character;
  return site_name_fault::none;
}

std::string site_name_fault_text(site_name_fault fault, std::string_view typed) {
  const std::string shown = "[" + terminal_safe(stored_site_name(typed)) + "]";
  switch (fault) {
    case site_name_fault::none:
      return {};
    case site_name_fault::empty:
      return "a site's name cannot be empty or only spaces";
    case site_name_fault::reserved:
      return shown + " reads as SYSTEM, which cannot be a site's name";
    case site_name_fault::control_character:
      return shown + " holds a control character (shown escaped): a terminal or a text" +
             " of both directions would act on it instead of showing it";
    case site_name_fault::invisible_character:
      return shown + " holds an invisible character (shown escaped): the name would look like" +
             " another, or blank";
    case site_name_fault::bad_character:
      return "a site's name cannot hold ']'";
  }
  // Reached only by a value outside the enumerators, since each case above returns.
  return {};
}

bool same_site_name(std::string_view a, std::string_view b) {
  return fold_name(a) == fold_name(b);
}

std::optional<std::string> lookalike_of(const std::vector<std::string>& names,
                                        std::string_view name) {
  // Folded once, outside the search. The result is the list's own spelling of the name, not the
  // folded one.
  const std::string folded = fold_name(name);
  const auto at = std::find_if(names.begin(), names.end(),
                               [&folded](const std::string& n) { return fold_name(n) == folded; });
  if (at == names.end()) return std::nullopt;
  return *at;
}

}  // namespace tovalin
