#pragma once
// The command line's grammar: a command lists the options it takes as rules,
// and one reader applies them to the words, the same way for every command.

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace tovalin::cli {

// One option a command takes: its name as typed, whether a value follows it
// as the next word, and what the value (empty for a flag) does to the
// command's options. `apply` throws usage_error "NAME: expected ..." for a
// bad value.
struct option_rule {
  std::string name;
  bool takes_value = true;
  std::function<void(const std::string& value)> apply;
  // With takes_value: the value may be left out. The next word is the
  // value unless it begins with '-' or there is none; `apply` then gets "".
  bool value_optional = false;
};

// Reads the words as options by the rules, in order, and returns the
// names given. Throws usage_error "NAME: a value is missing" when the last
// word wants a value, "NAME: given more than once" for an option repeated
// (a repeat is refused rather than letting the last one win), and
// unknown(word) for a word no rule names.
std::set<std::string> read_options(const std::vector<std::string>& words,
                                   const std::vector<option_rule>& rules,
                                   const std::function<std::string(const std::string&)>& unknown);

// Records that the option `name` was given; throws usage_error "NAME: given
// more than once" when `given` holds it already. For a command that reads
// its words without read_options.
void note_given(std::set<std::string>& given, const std::string& name);

}  // namespace tovalin::cli
