// tovalin-cli: the clock window's figures without a screen.

#include <clocale>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/clock.h"
#include "cli/almanac.h"
#include "cli/options.h"
#include "cli/raw.h"
#include "cli/session.h"

namespace {

using namespace tovalin;
using namespace tovalin::cli;

constexpr int usage_status = 2;

void print_pairs(const std::vector<std::pair<std::string, std::string>>& pairs, bool json) {
  if (!json) {
    for (const auto& [name, text] : pairs) std::cout << name << '\t' << text << '\n';
    return;
  }
  std::cout << "{";
  const char* separator = "\n  ";
  for (const auto& [name, text] : pairs) {
    std::cout << separator << json_string(name) << ": " << text;
    separator = ",\n  ";
  }
  std::cout << "\n}\n";
}

int run(const options& o) {
  switch (o.what) {
    case command::help:
      std::cout << usage_text;
      return 0;
    case command::version:
      std::cout << "tovalin-cli " << TOVALIN_VERSION << '\n';
      return 0;
    case command::panel: {
      const auto form = start_window(o, o.at.value_or(japan_clock_now()));
      auto texts = window_texts(*form);
      if (o.json) {
        for (auto& entry : texts) entry.second = json_string(entry.second);
      }
      print_pairs(texts, o.json);
      return 0;
    }
    case command::raw: {
      const TDateTime now = o.at.value_or(japan_clock_now());
      const auto form = start_window(o, now);
      std::vector<std::pair<std::string, std::string>> lines;
      for (const auto& [name, value] : raw_figures(now, form->FLatitude, form->FLongitude)) {
        lines.emplace_back(name, exact_text(value));
      }
      print_pairs(lines, o.json);
      return 0;
    }
    case command::almanac:
      return run_almanac(o, std::cout);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Labels follow the user's locale, as in the window; arguments do not.
  std::setlocale(LC_ALL, "");
  try {
    return run(parse_options(std::vector<std::string>(argv + 1, argv + argc)));
  } catch (const usage_error& e) {
    std::cerr << "tovalin-cli: " << e.what() << " (see tovalin-cli --help)\n";
    return usage_status;
  } catch (const std::exception& e) {
    std::cerr << "tovalin-cli: " << e.what() << '\n';
    return 1;
  }
}
