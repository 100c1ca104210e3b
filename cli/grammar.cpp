/*
 * Looks up each word among a command's rules and hands the matching rule its value, so options
 * take effect in the order typed and the first bad word ends the reading.
 */
#include "cli/grammar.h"

#include "cli/options.h"

namespace tovalin::cli {

void note_given(std::set<std::string>& given, const std::string& name) {
  if (!given.insert(name).second) throw usage_error(name + ": given more than once");
}

std::set<std::string> read_options(const std::vector<std::string>& words,
                                   const std::vector<option_rule>& rules,
                                   const std::function<std::string(const std::string&)>& unknown) {
  std::set<std::string> given;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    auto rule = rules.begin();
    while (rule != rules.end() && rule->name != word) ++rule;
    if (rule == rules.end()) throw usage_error(unknown(word));
    note_given(given, word);
    if (!rule->takes_value) {
      rule->apply("");
      continue;
    }
    // Only the first character of the next word counts: a lone "--next" or "--next --visible"
    // yields "".
    const bool follows = i + 1 < words.size() && words[i + 1].rfind('-', 0) != 0;
    if (rule->value_optional && !follows) {
      rule->apply("");
      continue;
    }
    // A required value may itself begin with '-', as in "--lat -35.5".
    if (i + 1 >= words.size()) throw usage_error(word + ": a value is missing");
    rule->apply(words[++i]);
  }
  return given;
}

}  // namespace tovalin::cli
