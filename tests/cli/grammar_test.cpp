// The command line's one grammar: a shared option is refused with the same
// message by every command that takes it, and a repeated option is refused
// rather than the last one winning.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cli_runner.h"

namespace tovalin {
namespace {

using testing::run_tool;
using testing::tool_result;
using testing::with;
using words = std::vector<std::string>;

// Each command with the arguments it needs besides the option tried.
const words panel = {"panel"};
const words raw = {"raw"};
const words almanac = {"almanac"};
// The year is part of the base words, so adding --year 2026 to them is how the repeated-option
// test gives koyomi the option twice. A row that tries another year must spell its whole command
// line out instead of starting from this.
const words koyomi = {"koyomi", "--year", "2026"};
const words eclipses = {"eclipses"};
const words calendar = {"calendar", "--month", "2027-01"};
const words sites_add = {"sites", "add", "X"};

// The whole of standard error for a refused command line: program name, message, pointer to --help
// and one newline. For "--lang: expected ja or en" it gives "tovalin-cli: --lang: expected ja or
// en (see tovalin-cli --help)". It is compared for equality, so a changed prefix or tail fails
// each refusal row here at once.
std::string usage_line(const std::string& message) {
  return "tovalin-cli: " + message + " (see tovalin-cli --help)\n";
}

// A refusal is status 2, exactly one usage line on standard error and nothing on standard output,
// so output begun before the mistake was noticed fails too. The checks are EXPECTs: one failing
// row does not hide the rows after it.
void expect_refused(const words& args, const std::string& message) {
  const tool_result r = run_tool(args);
  // The tables call this from a loop, where the line of a failure is the same for each row; the
  // printed arguments tell which command line failed.
  const std::string shown = ::testing::PrintToString(args);
  EXPECT_EQ(r.status, 2) << shown;
  EXPECT_EQ(r.err, usage_line(message)) << shown;
  EXPECT_EQ(r.out, "") << shown;
}

// Each row is a cross product: its mistake is tried on each command it lists, and one message must
// come back from them all. The first row alone makes seven runs.
TEST(Grammar, ASharedOptionsMistakeGetsOneMessageFromEveryCommandThatTakesIt) {
  const struct {
    // The mistake must be the only thing wrong with the command line, since the message is matched
    // whole. That is why a bad --lat comes with a good --lon: alone it would also lack its
    // partner.
    words mistake;
    // Listing a command claims that it gives this very message. The lists differ from row to row,
    // so check a command's own answer before adding it to one.
    std::vector<words> commands;
    // The bare message; usage_line puts the program name before it and the --help pointer after
    // it.
    const char* message;
  } cases[] = {
      {{"--lat", "91", "--lon", "0"},
       {panel, raw, almanac, koyomi, eclipses, calendar, sites_add},
       "--lat: expected a decimal number from -90 to 90"},
      // A comma is not a decimal point, whatever the locale.
      {{"--lat", "34,5", "--lon", "0"},
       {panel, raw, almanac, koyomi, eclipses, calendar, sites_add},
       "--lat: expected a decimal number from -90 to 90"},
      {{"--lat", "0", "--lon", "-180.5"},
       {panel, raw, almanac, koyomi, eclipses, calendar, sites_add},
       "--lon: expected a decimal number from -180 to 180"},
      {{"--lat", "35"},
       {panel, raw, almanac, koyomi, eclipses, calendar},
       "--lon: missing (--lat needs it)"},
      {{"--lat", "35", "--lon", "139", "--site", "x"},
       {panel, raw, almanac, eclipses, calendar},
       "--site: cannot be combined with --lat/--lon"},
      {{"--elevation", "9000.5"},
       {eclipses},
       "--elevation: expected a decimal number from -500 to 9000"},
      {{"--format", "pdf"},
       {almanac, koyomi, eclipses},
       "--format: expected text, csv, json, ics or html"},
      {{"--format"}, {almanac, koyomi, eclipses}, "--format: a value is missing"},
      {{"--lang", "fr"}, {almanac, koyomi, eclipses}, "--lang: expected ja or en"},
      {{"--tz", ""},
       {almanac, eclipses, calendar},
       "--tz: expected a zone name such as Europe/London"},
      {{"-o", ""}, {almanac, koyomi, eclipses, calendar}, "-o: expected a file name"},
      {{"--from", "2026-02-30"}, {almanac, eclipses}, "--from: expected YYYY-MM-DD"},
  };
  for (const auto& c : cases) {
    for (const words& command : c.commands) expect_refused(with(command, c.mistake), c.message);
  }
}

// --year is one rule; its range is the command's: the years the koyomi's
// tables and the almanac's model hold whole, or any year the eclipses'
// span may clip.
TEST(Grammar, YearIsRefusedOutsideTheCommandsYearsInOneWording) {
  // These rows hold whole command lines. The koyomi row does not use the koyomi words, because
  // they carry a --year already and the second one would be refused as a repeat before its value
  // could matter to this test.
  const struct {
    words args;
    const char* message;
  } cases[] = {
      {{"almanac", "--year", "2100"}, "--year: expected a year from 1901 to 2099"},
      {{"almanac", "--year", "1900"}, "--year: expected a year from 1901 to 2099"},
      {{"koyomi", "--year", "20x6"}, "--year: expected a year from 1901 to 2099"},
      // 1900 and 2100 reach outside the model's dates, for every command.
      {{"eclipses", "--year", "1900"}, "--year: expected a year from 1901 to 2099"},
      {{"eclipses", "--year", "+2026"}, "--year: expected a year from 1901 to 2099"},
  };
  for (const auto& c : cases) expect_refused(c.args, c.message);
}

// The rows cover a repeat with another value (--tab sun, then moon), with the same value (--format
// csv twice), of a flag that takes no value (--json), and one that is not adjacent (--lat, --lon,
// --lat).
TEST(Grammar, ARepeatedOptionIsRefusedByEveryCommandEvenWithTheSameValue) {
  const struct {
    words args;
    // The option as the user typed it, which is how the message must name it: "-o" gives "-o:
    // given more than once".
    const char* option;
  } cases[] = {
      {with(panel, {"--tab", "sun", "--tab", "moon"}), "--tab"},
      {with(panel, {"--json", "--json"}), "--json"},
      {with(raw, {"--lat", "1", "--lon", "2", "--lat", "1"}), "--lat"},
      {with(almanac, {"--format", "csv", "--format", "csv"}), "--format"},
      {with(almanac, {"--format", "csv", "--bom", "--bom"}), "--bom"},
      {with(almanac, {"-o", "a.txt", "-o", "b.txt"}), "-o"},
      {with(koyomi, {"--year", "2026"}), "--year"},
      {with(koyomi, {"--lang", "en", "--lang", "ja"}), "--lang"},
      {with(eclipses, {"--global", "--global"}), "--global"},
      {with(eclipses, {"--tz", "UTC", "--tz", "Asia/Tokyo"}), "--tz"},
      {with(calendar, {"--week-start", "monday", "--week-start", "monday"}), "--week-start"},
      {with(sites_add, {"--lat", "1", "--lon", "2", "--lon", "3"}), "--lon"},
      {{"sites", "list", "--ini", "a.ini", "--ini", "b.ini"}, "--ini"},
      {{"sites", "find", "Sendai", "--limit", "3", "--limit", "4"}, "--limit"},
  };
  for (const auto& c : cases)
    expect_refused(c.args, std::string(c.option) + ": given more than once");
}

// A row passes only if no option depends on the one before it. In each row another option stands
// between --lat and --lon, and most rows give --lon first, so the pair can be judged only once the
// whole line has been read. The almanac row also has -0.0015, a value that starts like an option.
TEST(Grammar, SharedOptionsCombineInAnyOrder) {
  const words cases[] = {
      {"panel", "--tab", "moon", "--lon", "139.7414", "--at", "2026-03-20 12:00:00", "--lat",
       "35.6581", "--json"},
      {"almanac", "--lang", "en", "--lon", "-0.0015", "--days", "2", "--from", "2026-06-20",
       "--format", "csv", "--lat", "51.4779", "--tz", "Europe/London", "--bom"},
      {"koyomi", "--lon", "139.7414", "--format", "ics", "--year", "2026", "--lat", "35.6581",
       "--lang", "en"},
      {"eclipses", "--kind", "solar", "--elevation", "40", "--tz", "UTC", "--lat", "35.6581",
       "--year", "2026", "--lon", "139.7414", "--format", "json", "--lang", "en"},
      {"calendar", "--lon", "139.5467", "--week-start", "monday", "--format", "html", "--tz",
       "Asia/Tokyo", "--month", "2027-01", "--lat", "35.3192"},
  };
  for (const words& args : cases) {
    // Only success, a silent standard error and some output are checked; what the output says is
    // not.
    const tool_result r = run_tool(args);
    EXPECT_EQ(r.status, 0) << ::testing::PrintToString(args) << ": " << r.err;
    EXPECT_EQ(r.err, "") << args[0];
    EXPECT_NE(r.out, "") << args[0];
  }
}

// --help asks for the usage wherever it stands among a command's options.
TEST(Grammar, HelpAmongTheOptionsGivesTheUsage) {
  // The expected text comes from the tool itself, so the usage may be reworded without touching
  // this test.
  const tool_result usage = run_tool({"--help"});
  // Two of these lines would not do without --help: panel has --lat but no --lon, and that pair's
  // rule must not speak first. The last element names its type because a braced list in a
  // range-for needs elements of one type to deduce from.
  for (const words& args :
       {with(panel, {"--lat", "1", "--help"}), with(almanac, {"--days", "1", "--help"}),
        with(koyomi, {"--help"}), with(eclipses, {"--global", "--help"}),
        words{"sites", "list", "--help"}}) {
    const tool_result r = run_tool(args);
    EXPECT_EQ(r.status, 0) << args[0];
    EXPECT_EQ(r.out, usage.out) << args[0];
  }
}

}  // namespace
}  // namespace tovalin
