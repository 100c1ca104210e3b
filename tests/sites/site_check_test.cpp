// The problems a person should hear of before trusting a sites file.

#include "sites/site_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tovalin {
namespace {

// Turns the issues check_sites() finds in a text into lines of the form "line: text", so that a
// test can compare a whole report at once. The text goes through ini_file::from_text() under a
// made-up name, so no disk file is needed. An issue tied to a line carries its number counted from
// 1; one about a value that is absent or unusable carries 0. The last two tests call check_sites()
// themselves to pass its second argument, the rule for time zones.
std::vector<std::string> issues_of(std::string_view bytes) {
  std::vector<std::string> texts;
  for (const site_issue& issue : check_sites(ini_file::from_text("t.ini", bytes))) {
    texts.push_back(std::to_string(issue.line) + ": " + issue.text);
  }
  return texts;
}

TEST(SiteCheck, ACleanFileHasNoProblems) {
  // Nothing here may raise a false alarm: a comment behind a value, a name outside ASCII, a time
  // zone with no rule given, and an INDEX of 0 with one site.
  EXPECT_TRUE(issues_of("; my sites\n[大阪]\nIDO=34.6937 ; north\nKEIDO=135.5023\nTZ=Asia/Tokyo\n"
                        "[SYSTEM]\nINDEX=0\n")
                  .empty());
  EXPECT_TRUE(issues_of("").empty());
}

TEST(SiteCheck, EachMisleadingLineIsNamedWithItsLine) {
  struct check_case {
    const char* file;
    std::vector<std::string> issues;
  };
  // One mistake can give two issues: IDOO is an unknown key and also leaves IDO missing. Values
  // that cannot be read fall back to 35.4878, but 200 is reported and used all the same. The
  // second [a] has no KEIDO, yet only the repetition is named, because that section is not read.
  // With a single site the positions run from 0 to 0, so INDEX=3 selects the first.
  const check_case cases[] = {
      {"[A]\nIDOO=1\nKEIDO=2\n",
       {"2: unknown key IDOO in [A] (did you mean IDO?)",
        "0: IDO of [A]: missing; the window uses 35.4878"}},
      {"[A]\nIDO=1\nKEIDO=2\nLATITUDE=3\n", {"4: unknown key LATITUDE in [A]"}},
      {"[A]\nIDO=abc\nKEIDO=200\n",
       {"0: IDO of [A]: not a number: \"abc\"; the window uses 35.4878",
        "0: KEIDO of [A]: out of range [-180, 180]: \"200\"; the window uses 200"}},
      {"[A]\nIDO=1\nKEIDO=2\n[a]\nIDO=3\n",
       {"4: [a] again (first at line 1): this one is never read"}},
      {"IDO=1\n[A]\nIDO=1\nKEIDO=2\n", {"1: key IDO outside any section"}},
      {"[A\nIDO=1\n", {"1: '[' without ']': the keys after it belong to no site"}},
      {"[A]\nIDO=1\nKEIDO=2\n[SYSTEM]\nINDEX=3\nINDEXX=0\n",
       {"6: unknown key INDEXX in [SYSTEM] (did you mean INDEX?)",
        "0: INDEX of [SYSTEM]: 3 is not a site's position (0 to 0): the window selects the first "
        "site"}},
      // A UTF-8 name pasted into a Shift_JIS file (\x91\xE5\x8D\xE3 is 大阪).
      {"[\x91\xE5\x8D\xE3]\nIDO=1\nKEIDO=2\n[\xE6\x9D\xB1]\nIDO=1\nKEIDO=2\n",
       {"4: UTF-8 text in a Shift_JIS file (mixed encodings): the window reads it as Shift_JIS"}},
  };
  // Comparing whole lists also fixes the order, with numbered issues before those at 0, and fails
  // on an issue too many.
  for (const check_case& c : cases) EXPECT_EQ(issues_of(c.file), c.issues) << c.file;
}

// Names the sites writer would refuse today, found in a file written before
// or by another program.
TEST(SiteCheck, NamesThatActOnATerminalOrPassForAnotherAreReported) {
  // Adjacent literals are split after \xae because a hex escape takes in all hex digits that
  // follow, and the b would become part of it. A trailing U+3000 and full-width letters survive
  // the trimming and folding of names, so these sections are distinct to the program although they
  // look the same.
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"[\x1b[31mred]\nIDO=1\nKEIDO=2\n",
       {"1: [\x1b[31mred] holds a control character: a terminal or a text of both directions would "
        "act on it instead of showing it"}},
      {"[a\xe2\x80\xae"
       "b]\nIDO=1\nKEIDO=2\n",  // U+202E RIGHT-TO-LEFT OVERRIDE
       {"1: [a\xe2\x80\xae"
        "b] holds a control character: a terminal or a text of both directions "
        "would act on it instead of showing it"}},
      {"[東京]\nIDO=1\nKEIDO=2\n[東京\xe3\x80\x80]\nIDO=1\nKEIDO=2\n",
       {"4: [東京\xe3\x80\x80] reads as [東京] (line 1): a reader would take one for the other"}},
      {"[\xef\xbc\xb3\xef\xbc\xb9\xef\xbc\xb3\xef\xbc\xb4\xef\xbc\xa5\xef\xbc\xad]\nIDO=1\nKEIDO="
       "2\n",
       {"1: [ＳＹＳＴＥＭ] reads as SYSTEM: a reader would take it for the section that remembers "
        "the window's site"}},
      {"[Osaka]\nIDO=1\nKEIDO=2\n[Osa\xe2\x80\x8bka]\nIDO=1\nKEIDO=2\n",  // U+200B
       {"4: [Osa\xe2\x80\x8bka] holds an invisible character: the name looks like another, or "
        "blank",
        "4: [Osa\xe2\x80\x8bka] reads as [Osaka] (line 1): a reader would take one for the other"}},
      {"[Osaka]\nIDO=1\nKEIDO=2\n[OSAKA]\nIDO=1\n",  // the window's own folding: one report
       {"4: [OSAKA] again (first at line 1): this one is never read"}},
  };
  for (const auto& [file, issues] : cases) EXPECT_EQ(issues_of(file), issues) << file;
}

// HYOUKOU is a known key; a bad value is reported, its absence is not.
TEST(SiteCheck, ElevationIsOptionalButChecked) {
  const std::vector<site_issue> issues =
      check_sites(ini_file::from_text("t.ini",
                                      "[A]\nIDO=1\nKEIDO=2\nHYOUKOU=40\n[B]\nIDO=1\nKEIDO=2\n"
                                      "HYOUKOU=high\n[C]\nIDO=1\nKEIDO=2\n"),
                  nullptr);
  // Fatal, because the next line indexes the list and would read past the end of an empty one.
  ASSERT_EQ(issues.size(), 1u);
  EXPECT_EQ(issues[0].text, "HYOUKOU of [B]: not a number: \"high\"; the alignments use 0");
}

TEST(SiteCheck, ZonesAreCheckedByTheGivenRule) {
  // A rule answers with an empty string for a zone it accepts and with the text of the problem
  // otherwise; check_sites() puts the key and the section in front of that text.
  const auto only_tokyo = [](std::string_view zone) {
    return zone == "Asia/Tokyo" ? std::string() : "unknown time zone " + std::string(zone);
  };
  const std::vector<site_issue> issues =
      check_sites(ini_file::from_text("t.ini",
                                      "[A]\nIDO=1\nKEIDO=2\nTZ=Asia/Tokyo\n[B]\nIDO=1\nKEIDO=2\n"
                                      "TZ=localtime\n[C]\nIDO=1\nKEIDO=2\n"),
                  only_tokyo);
  // Site C has no TZ and must give no issue, although this rule would object to an empty zone.
  ASSERT_EQ(issues.size(), 1u);
  EXPECT_EQ(issues[0].text, "TZ of [B]: unknown time zone localtime");
}

}  // namespace
}  // namespace tovalin
