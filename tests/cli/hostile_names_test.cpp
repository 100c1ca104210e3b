// Names and zones as a hostile or careless user gives them: refused with a
// message that shows them escaped, stored as echoed, shown escaped in every
// human-readable output, neutralised in CSV, and reported by sites check
// when a file holds them already.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/cli_runner.h"
#include "support/raw_control.h"
#include "support/temp_dir.h"

namespace tovalin {
namespace {

using testing::has_raw_control;
using testing::run_tool;
using testing::temp_working_dir;
using testing::tool_result;

const std::string two_hostile_sites =
    "[大阪]\nIDO=34.6937\nKEIDO=135.5023\n[東京]\nIDO=35.6895\nKEIDO=139.6917\n";

// Each row: the name given to sites add, the status, and the header the file
// then holds ("" when refused: the file keeps its bytes) or a piece of the
// message.
struct add_case {
  const char* name;
  int status;
  const char* stored_or_message;
};

const add_case add_cases[] = {
    {"  lead\xe3\x80\x80", 0, "[lead]"},              // spaces around (U+3000 too) are not stored
    {"=HYPERLINK(\"x\")", 0, "[=HYPERLINK(\"x\")]"},  // a name like any other; CSV neutralises it
    {"\x1b[31mred", 2, "[\\e[31mred] holds a control character"},
    {"東京\r大阪", 2, "[東京\\r大阪] holds a control character"},
    {"tab\tname", 2, "[tab\\tname] holds a control character"},
    {"c1\xc2\x9b"
     "31m",
     2, "[c1\\u009b31m] holds a control character"},
    {"abc\xe2\x80\xae"
     "txt",
     2, "[abc\\u202etxt] holds a control character"},
    {"\xef\xbc\xb3\xef\xbc\xb9\xef\xbc\xb3\xef\xbc\xb4\xef\xbc\xa5\xef\xbc\xad", 2,
     "reads as SYSTEM"},                                          // ＳＹＳＴＥＭ
    {"東京\xe3\x80\x80", 2, "東京 is in ./Tovalin.ini already"},  // trailing U+3000
    {"\xef\xbc\xa1\xef\xbd\x82", 0, "[Ａｂ]"},                    // full width, no other like it
    {"ab", 2, "ab is in ./Tovalin.ini already as [Ａｂ]"},        // after the row above
    {"\xe3\x80\x80\xc2\xa0", 2, "the site's NAME is missing"},    // U+3000 and U+00A0 only
};

class HostileNames : public ::testing::Test {
 protected:
  HostileNames() { temp_working_dir::write("Tovalin.ini", two_hostile_sites); }
  static std::string file() { return temp_working_dir::read("Tovalin.ini"); }
  temp_working_dir dir;
};

TEST_F(HostileNames, AddStoresWhatItEchoesAndRefusesWhatWouldDeceive) {
  for (const add_case& c : add_cases) {
    SCOPED_TRACE(c.name);
    const std::string before = file();
    const tool_result r = run_tool({"sites", "add", c.name, "--lat", "1", "--lon", "2"});
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_FALSE(has_raw_control(r.out + r.err)) << r.out << r.err;
    if (c.status != 0) {
      EXPECT_EQ(file(), before);
      EXPECT_NE(r.err.find(c.stored_or_message), std::string::npos) << r.err;
      continue;
    }
    EXPECT_EQ(r.out, "added " + std::string(c.stored_or_message) + " in ./Tovalin.ini\n");
    EXPECT_NE(file().find(std::string("\n") + c.stored_or_message + "\n"), std::string::npos)
        << file();
  }
}

// A file written by hand or by another program: nothing reaches the terminal
// raw, sites check names every name and zone the almanac or a reader would
// trip on, and the site can still be removed.
TEST_F(HostileNames, AFileHoldingThemIsListedEscapedAndCheckedAndCanBeCleaned) {
  temp_working_dir::write(
      "Tovalin.ini",
      "[\x1b[31mred]\nIDO=1\nKEIDO=2\n[\xe2\x80\xae"
      "abc]\nIDO=1\nKEIDO=2\n"
      "[東京]\nIDO=1\nKEIDO=2\nTZ=localtime\n[東京\xe3\x80\x80]\nIDO=1\nKEIDO=2\n"
      "TZ=Mars/Olympus_Mons\n[Osaka]\nIDO=1\nKEIDO=2\nTZ=Japan\n");
  const tool_result list = run_tool({"sites", "list"});
  EXPECT_FALSE(has_raw_control(list.out)) << list.out;
  EXPECT_NE(list.out.find("\\e[31mred"), std::string::npos) << list.out;
  EXPECT_NE(list.out.find("\\u202eabc"), std::string::npos) << list.out;
  // JSON keeps the exact name, escaped as JSON escapes it.
  EXPECT_NE(run_tool({"sites", "list", "--json"}).out.find("\"\\u001b[31mred\""),
            std::string::npos);

  const tool_result check = run_tool({"sites", "check"});
  EXPECT_EQ(check.status, 1);
  EXPECT_FALSE(has_raw_control(check.out)) << check.out;
  for (const char* said :
       {"./Tovalin.ini:1: [\\e[31mred] holds a control character",
        "./Tovalin.ini:4: [\\u202eabc] holds a control character",
        "./Tovalin.ini:11: [東京\xe3\x80\x80] reads as [東京] (line 7)",
        "./Tovalin.ini: TZ of [東京]: unknown time zone localtime (nearest: ",
        "./Tovalin.ini: TZ of [東京\xe3\x80\x80]: unknown time zone Mars/Olympus_Mons"}) {
    EXPECT_NE(check.out.find(said), std::string::npos) << said << "\n" << check.out;
  }
  EXPECT_EQ(check.out.find("Japan"), std::string::npos) << "a link the database lists is good";

  const tool_result removed = run_tool({"sites", "remove", "\x1b[31mred"});
  EXPECT_EQ(removed.status, 0) << removed.err;
  EXPECT_EQ(removed.out, "removed [\\e[31mred] in ./Tovalin.ini\n");
  EXPECT_EQ(file().find('\x1b'), std::string::npos);
}

// Runs the real binary; args are shell-quoted by the caller.
tool_result run_real_binary(const std::string& args) {
  const std::string command = "exec 2>cli-stderr.txt; " + std::string(TOVALIN_CLI) + " " + args;
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int status = ::pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out,
          temp_working_dir::read("cli-stderr.txt")};
}

TEST_F(HostileNames, TheBinaryNeverPrintsThemRawAndNeutralisesCsvFormulas) {
  const tool_result refused =
      run_real_binary("sites add \"$(printf '\\033]0;pwned\\007')\" --lat 1 --lon 2");
  EXPECT_EQ(refused.status, 2);
  EXPECT_FALSE(has_raw_control(refused.err)) << refused.err;
  EXPECT_NE(refused.err.find("[\\e]0;pwned\\x07]"), std::string::npos) << refused.err;

  temp_working_dir::write(
      "Tovalin.ini",
      "[\x1b[2J\xe2\x80\xae]\nIDO=north\nKEIDO=135\n[=cmd|'/c calc'!A1]\nIDO=35\n"
      "KEIDO=135\n");
  const tool_result header =
      run_real_binary("almanac --site \"$(printf '\\033[2J\\342\\200\\256')\" --days 1");
  EXPECT_EQ(header.status, 0) << header.err;
  EXPECT_FALSE(has_raw_control(header.out + header.err)) << header.out;
  EXPECT_NE(header.out.find("\\e[2J\\u202e"), std::string::npos) << header.out;
  EXPECT_NE(header.err.find("[\\e[2J\\u202e]: not a number"), std::string::npos) << header.err;
  EXPECT_FALSE(has_raw_control(run_real_binary("sites list").out));

  const tool_result csv = run_real_binary("almanac --all-sites --days 1 --format csv");
  EXPECT_EQ(csv.status, 0) << csv.err;
  EXPECT_FALSE(has_raw_control(csv.err)) << csv.err;
  EXPECT_NE(csv.out.find("\n'=cmd|'/c calc'!A1,"), std::string::npos) << csv.out;

  const tool_result zone = run_real_binary("almanac --lat 35 --lon 135 --days 1 --tz localtime");
  EXPECT_NE(zone.status, 0);
  EXPECT_NE(zone.err.find("unknown time zone localtime (nearest: "), std::string::npos) << zone.err;
  const tool_result longest = run_real_binary(
      "almanac --lat 35 --lon 135 --days 1 --tz $(head -c 100000 /dev/zero | tr '\\0' x)");
  EXPECT_NE(longest.status, 0);
  EXPECT_NE(longest.err.find("longer than any time zone name"), std::string::npos)
      << longest.err.substr(0, 200);
}

}  // namespace
}  // namespace tovalin
