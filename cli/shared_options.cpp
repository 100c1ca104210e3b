/*
 * Builds the rules that turn an option's text into a checked value in the caller's field. Each
 * builder returns a name, a flag and a lambda that parses, checks the range and writes, and throws
 * usage_error naming the option when the text does not fit. The lambdas hold references to the
 * target fields, so those fields must outlive the rules. Checks that involve more than one option
 * or the end of a span, such as check_coordinates and check_span_end, are separate functions to be
 * called once the values are known.
 */
#include "cli/shared_options.h"

#include <charconv>
#include <cstring>

#include "almanac/calendar.h"
#include "almanac/zone.h"
#include "cli/options.h"
#include "ephemeris/time_argument.h"

namespace tovalin::cli {

namespace {

// A decimal option's bounds, in its unit (degrees, metres).
struct decimal_range {
  // The name is the option as typed, reused in the error message. Both bounds are inclusive, and
  // being int they print without decimals.
  const char* name;
  int low;
  int high;
};

// Rules keep references to these ranges, so they have to stay objects of static lifetime and not
// become locals.
constexpr decimal_range latitude_range{"--lat", -90, 90};
constexpr decimal_range longitude_range{"--lon", -180, 180};
constexpr decimal_range elevation_range{"--elevation", -500, 9000};

constexpr int most_days = 36600;
constexpr int most_years = 200;
constexpr int most_alarm_minutes = 7 * 24 * 60;  // a week, as the window's reminders

// The units --alarm takes after its number, and minutes in one of each.
struct alarm_unit {
  const char* suffix;
  int minutes;
};
// No suffix is the ending of another, so at most one entry matches a text and the order of the
// table does not matter. Keep that true when adding a unit, or put the longer suffix first.
constexpr alarm_unit alarm_units[] = {{"m", 1},     {"分", 1},   {"h", 60},
                                      {"時間", 60}, {"d", 1440}, {"日", 1440}};

// The limits themselves are accepted: for --lat, 90 passes and 90.5 throws.
double decimal_in(const decimal_range& range, const std::string& text) {
  const std::optional<double> value = parse_number(text);
  if (!value || *value < range.low || *value > range.high) {
    throw usage_error(std::string(range.name) + ": expected a decimal number from " +
                      std::to_string(range.low) + " to " + std::to_string(range.high));
  }
  return *value;
}

// A number too large for int fails in parse_whole_number, so it gets the same range message as one
// that is merely out of bounds.
int whole_number_in(const char* name, const std::string& text, int low, int high) {
  int value = 0;
  if (!parse_whole_number(text, value) || value < low || value > high) {
    throw usage_error(std::string(name) + ": expected a whole number from " + std::to_string(low) +
                      " to " + std::to_string(high));
  }
  return value;
}

// typed may be null when the caller does not need the words. It is written after the range check,
// so refused text never gets there.
option_rule coordinate_option(const decimal_range& range, std::optional<double>& into,
                              std::string* typed) {
  return {range.name, true, [&range, &into, typed](const std::string& text) {
            into = decimal_in(range, text);
            if (typed != nullptr) *typed = text;
          }};
}

// Takes the text as it is, an empty one included; named_option is the variant that refuses empty
// text.
option_rule text_option(const char* name, std::optional<std::string>& into) {
  return {name, true, [&into](const std::string& text) { into = text; }};
}

// A value that must not be empty, with the words that say what it names.
option_rule named_option(const char* name, const char* expected, std::optional<std::string>& into) {
  return {name, true, [name, expected, &into](const std::string& text) {
            if (text.empty()) throw usage_error(std::string(name) + ": expected " + expected);
            into = text;
          }};
}

std::string format_choices() {
  const auto formats = documents::file_formats();
  std::string text;
  for (std::size_t i = 0; i < formats.size(); ++i) {
    // The last name is joined with " or " and the earlier ones with commas: three names give "a, b
    // or c", two give "a or b".
    if (i > 0) text += i + 1 == formats.size() ? " or " : ", ";
    text += formats[i].name;
  }
  return text;
}

std::optional<civil_date> parse_month(const std::string& text) {
  int year = 0, month = 0;
  // The fixed length demands both leading zeros and a four-digit year: "2024-05" passes, while
  // "2024-5" has six characters and is refused.
  if (text.size() != 7 || text[4] != '-') return std::nullopt;
  if (!parse_whole_number(text.substr(0, 4), year) || !parse_whole_number(text.substr(5), month)) {
    return std::nullopt;
  }
  // Only a rough lower bound for the year; month_option checks the month against the model's
  // dates. The day is set to 1 to make a full date.
  if (year < 1900 || month < 1 || month > 12) return std::nullopt;
  return civil_date{year, month, 1};
}

}  // namespace

bool parse_whole_number(const std::string& text, int& out) {
  // from_chars would accept a minus sign for an int, so signs are refused first.
  if (text.empty() || text[0] == '-' || text[0] == '+') return false;
  const char* last = text.data() + text.size();
  const auto [end, ec] = std::from_chars(text.data(), last, out);
  // Both tests are needed: the error code catches overflow and text without digits, and the end
  // pointer catches trailing characters. For "12x" the result is false although out already holds
  // 12, so callers must not use out after a failure.
  return ec == std::errc() && end == last;
}

option_rule latitude_option(std::optional<double>& into, std::string* typed) {
  return coordinate_option(latitude_range, into, typed);
}

option_rule longitude_option(std::optional<double>& into, std::string* typed) {
  return coordinate_option(longitude_range, into, typed);
}

option_rule elevation_option(double& metres) {
  return {elevation_range.name, true,
          [&metres](const std::string& text) { metres = decimal_in(elevation_range, text); }};
}

option_rule ini_option(std::optional<std::string>& into) {
  return text_option("--ini", into);
}

option_rule site_option(std::optional<std::string>& into) {
  return text_option("--site", into);
}

void check_coordinates(const std::optional<double>& latitude,
                       const std::optional<double>& longitude, const std::set<std::string>& given) {
  // Runs first, so the test below can look at the latitude alone and still cover both coordinates.
  if (latitude.has_value() != longitude.has_value()) {
    throw usage_error(latitude ? "--lon: missing (--lat needs it)"
                               : "--lat: missing (--lon needs it)");
  }
  // When both --ini and --site were given, the message names --ini.
  if (latitude && (given.count("--ini") != 0 || given.count("--site") != 0)) {
    throw usage_error(std::string(given.count("--ini") != 0 ? "--ini" : "--site") +
                      ": cannot be combined with --lat/--lon");
  }
}

option_rule format_option(documents::file_format& into) {
  return {"--format", true, [&into](const std::string& text) {
            const std::optional<documents::file_format> format = documents::format_named(text);
            if (!format) throw usage_error("--format: expected " + format_choices());
            into = *format;
          }};
}

option_rule lang_option(documents::language& into) {
  return {"--lang", true, [&into](const std::string& text) {
            // The match is exact, so "JA" is refused. After this test anything other than "ja" can
            // only be "en".
            if (text != "ja" && text != "en") throw usage_error("--lang: expected ja or en");
            into = text == "ja" ? documents::language::ja : documents::language::en;
          }};
}

// Checks only that the name is not empty. Whether the zone exists comes out later, when zone_named
// opens it.
option_rule tz_option(std::optional<std::string>& into) {
  return named_option("--tz", "a zone name such as Europe/London", into);
}

// Turns the almanac's unknown_zone into a usage_error that starts with where the name came from;
// other exceptions pass through unchanged.
almanac::time_zone zone_named(const std::string& name, const std::string& source) {
  try {
    return almanac::time_zone(name);
  } catch (const almanac::unknown_zone& e) {
    throw usage_error(source + ": " + e.what());
  }
}

option_rule output_option(std::optional<std::string>& into) {
  return named_option("-o", "a file name", into);
}

void check_model_date(const std::string& option, civil_date date) {
  if (!in_model_range(encode_date_time(date.year, date.month, date.day))) {
    throw usage_error(option + ": " + almanac::iso_date(date) + " is outside " +
                      model_dates_text());
  }
}

// Meant for the last day of a span whose start has been checked already, hence a message that
// speaks only of ending too late.
void check_span_end(const std::string& option, civil_date last) {
  if (!in_model_range(encode_date_time(last.year, last.month, last.day))) {
    throw usage_error(option + ": the span would end after " + almanac::iso_date(model_last_date) +
                      ", the last date the model holds for");
  }
}

option_rule from_option(std::optional<civil_date>& into) {
  return {"--from", true, [&into](const std::string& text) {
            // The field is assigned before it is checked, so after a throw it may be empty or hold
            // a date outside the model.
            into = parse_civil_date(text);
            if (!into) throw usage_error("--from: expected YYYY-MM-DD");
            check_model_date("--from", *into);
          }};
}

option_rule days_option(int& into) {
  return {"--days", true, [&into](const std::string& text) {
            into = whole_number_in("--days", text, 1, most_days);
          }};
}

option_rule month_option(std::optional<civil_date>& into) {
  return {"--month", true, [&into](const std::string& text) {
            into = parse_month(text);
            if (!into) throw usage_error("--month: expected YYYY-MM");
            const almanac::date_span month = almanac::month_span(into->year, into->month);
            // Both ends of the month must lie within the model's dates. parse_month accepts
            // 1900-02, for example, but its first day is before 1900-03-01, so it is refused here.
            if (!in_model_range(encode_date_time(into->year, into->month, 1)) ||
                !in_model_range(encode_date_time(into->year, into->month, month.days))) {
              throw usage_error("--month: " + text + " is outside " + model_dates_text());
            }
          }};
}

// first and last are copied into the rule, so the caller may pass temporaries; into is held by
// reference.
option_rule year_option(std::optional<int>& into, int first, int last) {
  return {"--year", true, [&into, first, last](const std::string& text) {
            int year = 0;
            if (!parse_whole_number(text, year) || year < first || year > last) {
              throw usage_error("--year: expected a year from " + std::to_string(first) + " to " +
                                std::to_string(last));
            }
            into = year;
          }};
}

option_rule alarm_option(std::optional<int>& minutes) {
  return {"--alarm", true, [&minutes](const std::string& text) {
            std::string number = text;
            int unit = 1;
            for (const alarm_unit& u : alarm_units) {
              // The text must be longer than the suffix, so a bare "h" stays whole and then fails
              // as a number. A text without a known suffix keeps unit 1, that is, minutes.
              if (text.size() > std::strlen(u.suffix) && text.ends_with(u.suffix)) {
                number = text.substr(0, text.size() - std::strlen(u.suffix));
                unit = u.minutes;
                break;
              }
            }
            int count = 0;
            // Dividing the limit instead of multiplying the count keeps the product below from
            // overflowing. For "7d" the unit is 1440 and 10080 / 1440 is 7, so 7 passes and gives
            // 10080 minutes, while "8d" is refused.
            if (!parse_whole_number(number, count) || count > most_alarm_minutes / unit) {
              throw usage_error(
                  "--alarm: expected a lead time from 0 to a week: minutes (10080 at most), "
                  "or hours or days with h or d after the number (168h, 7d)");
            }
            minutes = count * unit;
          }};
}

option_rule years_option(int& into) {
  return {"--years", true, [&into](const std::string& text) {
            into = whole_number_in("--years", text, 1, most_years);
          }};
}

}  // namespace tovalin::cli
