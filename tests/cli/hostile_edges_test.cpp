// The real binary tried as a hostile or careless user would at the edges
// of every command: -o aimed at any sites file under any spelling, messages
// fed terminal controls and huge inputs, site names with invisible
// characters, dates outside the model's or skipped by a zone. Each row sets
// up a folder that holds the user's sites, runs one command line, and checks
// the status, a piece of the message and the bytes of the files after.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/cli_runner.h"
#include "support/raw_control.h"
#include "support/temp_dir.h"

namespace tovalin {
namespace {

using testing::has_raw_control;
using testing::run_tool_line;
using testing::temp_working_dir;
using testing::tool_result;

const std::string users_sites =
    "; the club's sites\n[Osaka]\nIDO=34.6937\nKEIDO=135.5023\n[SYSTEM]\nINDEX=0\n";
const std::string launcher_sites = "[Sapporo]\nIDO=43.06\nKEIDO=141.35\n";

// A literal's every byte, NULs included.
template <std::size_t n>
std::string all_bytes(const char (&text)[n]) {
  // n counts the literal's closing NUL, hence n - 1: "A\0B" has n = 4 and gives three bytes.
  // Building the string from the pointer alone would stop at the first NUL and give "A".
  return {text, n - 1};
}

// An aggregate filled by position, so the order of the members is the order in each row. The last
// three have defaults and may be left off; a row that needs check but no files writes {} in the
// place of files.
struct edge_case {
  const char* name;
  std::function<void()> setup;  // after ./Tovalin.ini holds users_sites
  // Being a shell line, it can set variables, build huge arguments with head and tr, and run the
  // binary more than once.
  std::string line;             // a shell line; $CLI is the binary
  // The status of the whole shell line. Rows that run two commands and must see both exit with s1
  // * 10 + s2, so 22 means that each was refused with 2.
  int status;
  std::string message = {};  // a piece of standard error; "" for none expected
  // Files and the bytes they must hold after; ./Tovalin.ini is always
  // checked, against users_sites unless listed here.
  std::vector<std::pair<std::string, std::string>> files = {};
  // The default does nothing, so the loop can call check for each row; calling an empty
  // std::function would throw.
  std::function<void(const tool_result&)> check = [](const tool_result&) {};
};

// The tail shared by the -o refusals. It is a plain pointer, so one side of a + must be a
// std::string before it can be joined.
const char* const refusal = "; write to another file, or to standard output with -o -";

// Builds the part after "cannot write NAME: ". For the working folder it gives "it is
// ./Tovalin.ini, the working folder's sites file; write to another file, ..." with the path as the
// tool names it, not as the user spelled it. That lets rows using .. or a link expect the same
// text.
std::string kept(const std::string& path, const std::string& what) {
  return "it is " + path + ", " + what + refusal;
}

// Rows don't depend on each other: each gets its own folder and a fresh ./Tovalin.ini, so they can
// be added, moved or removed freely.
std::vector<edge_case> cases() {
  const std::string working = kept("./Tovalin.ini", "the working folder's sites file");
  // The name goes between single quotes, so the shell passes its bytes on unchanged; a name that
  // holds a single quote itself would end the quoting early.
  const auto add_with_name = [](const std::string& name) {
    return "$CLI sites add '" + name + "' --lat 1 --lon 1";
  };
  const std::string invisible = "holds an invisible character";
  // Starts with a space because it follows the date refused. The rows try the nearest values
  // outside: 1900-02-28 is the day before the first date held, and 2100-03 is the month after the
  // last.
  const std::string outside = " is outside 1900-03-01 to 2100-02-28, the dates the model holds for";
  // Ends in "--format " for the row to add the format. Three days from 2011-12-29 would be the
  // 29th, 30th and 31st, and Samoa had no 30th, having moved across the date line.
  const std::string apia =
      "$CLI almanac --lat -13.83 --lon -171.76 --tz Pacific/Apia --from 2011-12-29 --days 3 "
      "--events sunrise,sunset,day_length --format ";
  // The date is sought with and without hyphens. The last check is needed because empty output
  // would pass the first two; it also shows that the span goes on after the gap.
  const auto no_skipped_date = [](const tool_result& r) {
    EXPECT_EQ(r.out.find("2011-12-30"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("20111230"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("2011-12-31"), std::string::npos) << r.out;
  };
  return {
      // -o never replaces a sites file, read by the command or not.
      {"koyomi over the working folder's file", [] {}, "$CLI koyomi --year 2026 -o Tovalin.ini", 2,
       "cannot write Tovalin.ini: " + working},
      {"global eclipses over it", [] {}, "$CLI eclipses --global --year 2026 -o Tovalin.ini", 2,
       working},
      {"a site's eclipses over it", [] {},
       "$CLI eclipses --lat 35 --lon 139 --year 2026 -o Tovalin.ini", 2, working},
      {"an almanac by coordinates over it", [] {},
       "$CLI almanac --lat 35 --lon 139 --days 2 -o Tovalin.ini", 2, working},
      {"the launcher's file, with none in the folder",
       [] {
         // With the folder's own file gone, only the launcher's file is left to protect. The empty
         // entry for Tovalin.ini in this row's files then requires that the run did not create
         // one.
         std::filesystem::remove("Tovalin.ini");
         std::filesystem::create_directories("data/tovalin");
         temp_working_dir::write("data/tovalin/Tovalin.ini", launcher_sites);
       },
       "XDG_DATA_HOME=$PWD/data $CLI koyomi --year 2026 -o \"$PWD/data/tovalin/Tovalin.ini\"",
       2,
       "the sites file the launcher keeps" + std::string(refusal),
       {{"Tovalin.ini", ""}, {"data/tovalin/Tovalin.ini", launcher_sites}}},
      {"through .. and /proc/self/cwd", [] { std::filesystem::create_directory("sub"); },
       "$CLI koyomi --year 2026 -o sub/../Tovalin.ini; s1=$?; "
       "$CLI koyomi --year 2026 -o /proc/self/cwd/Tovalin.ini; s2=$?; exit $((s1 * 10 + s2))",
       22, working},
      {"through a symbolic link and a hard link",
       [] {
         // A symbolic link can be followed to its target, but a hard link is simply a second name
         // for the same file, so comparing resolved paths would miss it. Writing through either
         // would change the user's sites, which the loop compares afterwards.
         std::filesystem::create_symlink("Tovalin.ini", "soft.txt");
         std::filesystem::create_hard_link("Tovalin.ini", "hard.txt");
       },
       "$CLI koyomi --year 2026 -o soft.txt; s1=$?; "
       "$CLI almanac --lat 35 --lon 139 --days 1 -o hard.txt; s2=$?; exit $((s1 * 10 + s2))",
       22, working},
      {"any other file that reads as a sites file",
       [] { temp_working_dir::write("club.ini", "[Kyoto]\r\nido = 35.0\r\n"); },
       "$CLI koyomi --year 2026 -o club.ini",
       2,
       "cannot write club.ini: it holds sites (it reads as a sites file)" + std::string(refusal),
       {{"club.ini", "[Kyoto]\r\nido = 35.0\r\n"}}},
      {"an earlier output is replaced as before",
       [] { temp_working_dir::write("out.txt", "[a heading]\nold text\n"); },
       "$CLI koyomi --year 2026 -o out.txt",
       0,
       "",
       {},
       [](const tool_result&) {
         // The old file starts with a bracketed heading but has no keys under it, unlike club.ini
         // above, so it must not count as a sites file. The old text has no 2026 in it, so finding
         // one shows that it was replaced.
         EXPECT_NE(temp_working_dir::read("out.txt").find("2026"), std::string::npos);
       }},
      // Messages escape what a terminal would act on and quote a bounded part.
      {"a query of terminal controls",
       [] {},
       "$CLI sites find 'zz\x1b]0;PWN\a\x1b[2J\r\xff'",
       1,
       "no place matches \"zz\\e]0;PWN\\x07\\e[2J\\r\\xff\"",
       {},
       [](const tool_result& r) { EXPECT_FALSE(has_raw_control(r.err)) << r.err; }},
      {"sites add --find with controls",
       [] {},
       "$CLI sites add Home --find '\x1b[31mzz\x01'",
       2,
       "no place matches \"\\e[31mzz\\x01\"; give the site's --lat and --lon instead",
       {},
       [](const tool_result& r) { EXPECT_FALSE(has_raw_control(r.err)) << r.err; }},
      {"a 120 KB query",
       [] {},
       "$CLI sites find \"zz$(head -c 120000 /dev/zero | tr '\\0' q)\"",
       1,
       "q\xe2\x80\xa6\" (120002 bytes)",
       {},
       [](const tool_result& r) { EXPECT_LT(r.err.size(), 300u) << r.err.size(); }},
      {"a 120 KB site name",
       [] {},
       "big=\"$(head -c 120000 /dev/zero | tr '\\0' q)\"; $CLI almanac --site \"$big\"; s1=$?; "
       "$CLI sites remove \"$big\"; s2=$?; exit $((s1 * 10 + s2))",
       22,
       "q\xe2\x80\xa6 (120000 bytes) is not in ./Tovalin.ini",
       {},
       [](const tool_result& r) { EXPECT_LT(r.err.size(), 400u) << r.err.size(); }},
      {"an empty query", [] {}, "$CLI sites find ''", 2, "sites find: the site's NAME is missing"},
      {"a blank query", [] {}, "$CLI sites find ' \xe3\x80\x80'", 2,
       "sites find: the site's NAME is missing"},
      {"a blank query after --find", [] {}, "$CLI sites add Home --find ' '", 2,
       "--find: the QUERY is missing"},
      // File formats: HTML drops C0 controls, CSV never carries NUL.
      {"HTML of a name with controls",
       [] {
         // This replaces the usual sites file, so the row must list the new bytes under files. Two
         // commands are joined by a plain semicolon and the status is the second's; a complaint
         // from the first still shows, because standard error must be empty.
         temp_working_dir::write("Tovalin.ini",
                                 std::string("[Os\x01\x1b[2Jaka]\nIDO=34.69\nKEIDO=135.5\n"));
       },
       "$CLI almanac --days 1 --format html; $CLI eclipses --year 2026 --format html",
       0,
       "",
       {{"Tovalin.ini", "[Os\x01\x1b[2Jaka]\nIDO=34.69\nKEIDO=135.5\n"}},
       [](const tool_result& r) {
         // Standard output holds both pages here, so this covers the almanac's and the eclipses'.
         EXPECT_FALSE(has_raw_control(r.out));
         // Only the control bytes go: 0x01 and ESC vanish, while the printable "[2J" that followed
         // ESC stays in the title.
         EXPECT_NE(r.out.find("<title>Tovalin \xe6\x9a\xa6 \xe2\x80\x94 Os[2Jaka</title>"),
                   std::string::npos);
       }},
      {"CSV of a name with a NUL",
       [] {
         // Without all_bytes the file would end after "[A" and hold no site at all.
         temp_working_dir::write("Tovalin.ini", all_bytes("[A\0B]\nIDO=34.69\nKEIDO=135.5\n"));
       },
       "$CLI almanac --all-sites --days 1 --format csv",
       0,
       "",
       {{"Tovalin.ini", all_bytes("[A\0B]\nIDO=34.69\nKEIDO=135.5\n")}},
       [](const tool_result& r) {
         // The character form of find matters: "\0" passed as a C string is empty, and an empty
         // string is found at position 0 of any output.
         EXPECT_EQ(r.out.find('\0'), std::string::npos);
         // The NUL is dropped and its neighbours join, so the name's field reads AB.
         EXPECT_NE(r.out.find("AB,"), std::string::npos) << r.out;
       }},
      {"a zone name with a NUL in it",
       [] {
         // Read as a C string, the zone would end at the NUL and pass as Asia/Tokyo. The expected
         // message shows the whole value with the NUL as \x00, so the name must be judged at its
         // full length.
         temp_working_dir::write(
             "Tovalin.ini", all_bytes("[X]\nIDO=35\nKEIDO=139\nTZ=Asia/Tokyo\0../../etc/passwd\n"));
       },
       "$CLI almanac --days 1",
       2,
       "unknown time zone Asia/Tokyo\\x00../../etc/passwd",
       {{"Tovalin.ini", all_bytes("[X]\nIDO=35\nKEIDO=139\nTZ=Asia/Tokyo\0../../etc/passwd\n")}}},
      // Invisible characters in names.
      {"a zero-width space beside [Osaka]", [] {}, add_with_name("Osa\xe2\x80\x8bka"), 2,
       invisible},
      {"a byte-order mark", [] {}, add_with_name("Osa\xef\xbb\xbfka"), 2, invisible},
      {"a Mongolian vowel separator", [] {}, add_with_name("Osa\xe1\xa0\x8eka"), 2, invisible},
      {"a combining grapheme joiner", [] {}, add_with_name("Osa\xcd\x8fka"), 2, invisible},
      {"a tag character", [] {}, add_with_name("Osaka\xf3\xa0\x81\x81"), 2,
       "[Osaka\\ue0041] " + invisible},
      {"a Hangul filler alone", [] {}, add_with_name("\xe1\x85\xa0"), 2, "[\\u1160] " + invisible},
      {"sites check finds them in a file",
       [] {
         // The added name differs from [Osaka] only by a zero-width space, so the one header must
         // give two findings: the invisible character itself, and the likeness to the earlier
         // name.
         temp_working_dir::write("Tovalin.ini",
                                 users_sites + "[Osa\xe2\x80\x8bka]\nIDO=1\nKEIDO=1\n");
       },
       "$CLI sites check",
       1,
       "",
       {{"Tovalin.ini", users_sites + "[Osa\xe2\x80\x8bka]\nIDO=1\nKEIDO=1\n"}},
       [](const tool_result& r) {
         // Findings are the command's result and go to standard output; the row's empty message
         // requires standard error to stay silent although the status is 1.
         EXPECT_NE(r.out.find(":7: [Osa\\u200bka] holds an invisible character"), std::string::npos)
             << r.out;
         EXPECT_NE(r.out.find(":7: [Osa\\u200bka] reads as [Osaka] (line 2)"), std::string::npos)
             << r.out;
       }},
      // One range, one message, for every command.
      {"eclipses from before the model", [] {}, "$CLI eclipses --global --from 1900-02-28", 2,
       "--from: 1900-02-28" + outside},
      {"the almanac from before the model", [] {}, "$CLI almanac --from 1900-02-28 --days 1", 2,
       "--from: 1900-02-28" + outside},
      {"a month outside the model", [] {}, "$CLI almanac --month 2100-03", 2,
       "--month: 2100-03" + outside},
      {"eclipses ending after the model", [] {},
       "$CLI eclipses --global --from 2095-01-01 --years 10", 2,
       "--years: the span would end after 2100-02-28, the last date the model holds for"},
      {"the almanac ending after the model", [] {},
       "$CLI almanac --from 2100-02-01 --days 30 --lat 35 --lon 139", 2,
       "--days: the span would end after 2100-02-28, the last date the model holds for"},
      {"a year partly outside the model", [] {}, "$CLI eclipses --global --year 1900", 2,
       "--year: expected a year from 1901 to 2099"},
      // A date the zone skipped has no row, in any format of rows (iCalendar
      // has none: its events are the days' times).
      {"Samoa's skipped day, JSON", [] {}, apia + "json", 0, "", {}, no_skipped_date},
      {"Samoa's skipped day, CSV", [] {}, apia + "csv", 0, "", {}, no_skipped_date},
      {"Samoa's skipped day, text", [] {}, apia + "text", 0, "", {}, no_skipped_date},
      {"Samoa's skipped day, HTML", [] {}, apia + "html", 0, "", {}, no_skipped_date},
  };
}

// For each row the order is fixed: folder, usual sites file, setup, run, then the checks. They are
// EXPECTs, so a wrong status still lets the message and the files be compared, and later rows
// still run.
TEST(HostileEdges, EveryCaseGivesItsStatusItsMessageAndLeavesTheFilesAsExpected) {
  for (const edge_case& c : cases()) {
    SCOPED_TRACE(c.name);
    // Made anew for each row and kept to the end of the loop body, because the file checks and
    // c.check read by relative path after the run.
    const temp_working_dir dir;
    // Written before setup, which may then remove it, link to it or overwrite it.
    temp_working_dir::write("Tovalin.ini", users_sites);
    c.setup();
    const tool_result r = run_tool_line(c.line);
    EXPECT_EQ(r.status, c.status) << r.err;
    // An empty message needs its own branch: searching for "" succeeds in any text, so a stray
    // warning would pass.
    if (c.message.empty()) {
      EXPECT_EQ(r.err, "");
    } else {
      EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // Notes whether the row speaks for ./Tovalin.ini itself; if not, the usual bytes are checked
    // after the loop.
    bool sites_listed = false;
    for (const auto& [path, bytes] : c.files) {
      sites_listed = sites_listed || path == "Tovalin.ini";
      // Empty bytes mean that the file must not exist, but only for Tovalin.ini. For another path
      // they are compared as contents.
      if (bytes.empty() && path == "Tovalin.ini") {
        EXPECT_FALSE(std::filesystem::exists(path));
      } else {
        EXPECT_EQ(temp_working_dir::read(path), bytes) << path;
      }
    }
    // Compares bytes, so even a rewrite that kept the sites but lost the leading comment would
    // fail.
    if (!sites_listed) {
      EXPECT_EQ(temp_working_dir::read("Tovalin.ini"), users_sites);
    }
    c.check(r);
  }
}

}  // namespace
}  // namespace tovalin
