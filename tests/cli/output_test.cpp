// -o tried as a careless or hostile user would, with the real binary: each
// row sets up a folder, runs a command line, and checks the status and
// what the files hold after.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "support/cannot_run.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace tovalin {
namespace {

using testing::temp_working_dir;
using testing::tool_result;

// Rows compare the file with this text byte for byte after the run, so the comment line in it
// would reveal a rewrite that kept only sections and keys.
const std::string sites_file =
    "[SYSTEM]\nINDEX=0\n; the club's sites, kept for years\n[Tokyo]\nIDO=35.6895\nKEIDO=139.6917\n";

// Takes a whole shell line instead of a list of words, because the rows put pipes, redirections,
// background jobs and traps around the command.
const auto run_line = testing::run_tool_line;

// Looks at the names directly in the working folder and not below it, so it has to run while the
// row's temporary folder is still current.
bool no_temporary_file() {
  for (const auto& e : std::filesystem::directory_iterator(".")) {
    if (e.path().filename().string().find(".tmp-") != std::string::npos) return false;
  }
  return true;
}

// These arguments must stay the same as those of the run that gives `expected` in the test below;
// a change to one alone breaks each row that compares the two.
std::string almanac_of(const std::string& where) {
  return "$CLI almanac --from 2024-01-01 --days 2 --lat 35 --lon 135 -o " + where;
}

// One row: setup fills an empty folder, line runs in it, and check looks at what is left there.
// The std::function members let a row's lambda capture the test's own strings.
struct hostile_case {
  const char* name;
  bool needs_root;
  std::function<void()> setup;
  // The shell's exit status is what gets compared, so a line of several commands has to end with
  // the tool's own, as "wait $!" and "exit $status" do.
  std::string line;
  int status;
  std::function<void(const tool_result&)> check;
};

// Rows expect 2 where -o leads to the file the command reads, 1 where the target is refused or the
// write fails, and 0 where the bytes arrive.
TEST(OutputFile, HostileTargetsAreWrittenIntoRefusedOrReplacedAsTheShellWould) {
  // The reference is the same almanac on plain standard output, taken in a folder of its own that
  // is gone before the first row makes its folder.
  const std::string expected = [] {
    const temp_working_dir dir;
    return run_line("$CLI almanac --from 2024-01-01 --days 2 --lat 35 --lon 135").out;
  }();
  // An empty reference would let a row pass although the command wrote nothing.
  ASSERT_FALSE(expected.empty());
  // The 2,200 semicolons make one long comment line, which takes the file past the 1,024 bytes
  // allowed in the last row.
  const std::string big_sites = sites_file + std::string(2200, ';') + "\n";
  const hostile_case cases[] = {
      {"the sites file the command reads", false,
       [] { temp_working_dir::write("Tovalin.ini", sites_file); },
       "$CLI almanac --days 2 -o Tovalin.ini", 2,
       [](const tool_result& r) {
         EXPECT_EQ(temp_working_dir::read("Tovalin.ini"), sites_file);
         EXPECT_NE(r.err.find("which the command reads"), std::string::npos) << r.err;
       }},
      {"the sites file through a link", false,
       [] {
         temp_working_dir::write("Tovalin.ini", sites_file);
         // The name given to -o differs from that of the sites file, so the clash shows only when
         // the link is followed.
         std::filesystem::create_symlink("Tovalin.ini", "out.txt");
       },
       "$CLI eclipses --from 2024-01-01 --years 1 -o out.txt", 2,
       [](const tool_result&) { EXPECT_EQ(temp_working_dir::read("Tovalin.ini"), sites_file); }},
      {"a FIFO: the reader gets the bytes", false, [] { ::mkfifo("fifo", 0600); },
       almanac_of("fifo") + " & cat fifo; wait $!", 0,
       [&expected](const tool_result& r) {
         // The writer runs in the background because opening a FIFO for writing waits for a
         // reader. "wait $!" then returns the writer's status and not cat's.
         EXPECT_EQ(r.out, expected);
         EXPECT_TRUE(std::filesystem::is_fifo("fifo"));
       }},
      {"/dev/stdout", false, [] {}, almanac_of("/dev/stdout") + " | cat", 0,
       [&expected](const tool_result& r) { EXPECT_EQ(r.out, expected); }},
      {"/dev/stdout redirected to a file is appended to", false, [] {},
       "echo first >out.txt; " + almanac_of("/dev/stdout") + " >>out.txt", 0,
       [&expected](const tool_result&) {
         // The line already in the file must survive: opening the target afresh with truncation,
         // or renaming a new file over it, would lose "first".
         EXPECT_EQ(temp_working_dir::read("out.txt"), "first\n" + expected);
       }},
      {"- is standard output", false, [] {}, almanac_of("-"), 0,
       [&expected](const tool_result& r) {
         EXPECT_EQ(r.out, expected);
         EXPECT_FALSE(std::filesystem::exists("-"));
       }},
      {"/dev/null stays the device, even for root", false, [] {}, almanac_of("/dev/null"), 0,
       [](const tool_result&) {
         // Root may replace entries in /dev, so a rename over the target would leave a regular
         // file where the device was.
         struct stat info {};
         // In a lambda, a failed ASSERT leaves only the lambda; the loop still does its last check
         // and goes on to the next row.
         ASSERT_EQ(::stat("/dev/null", &info), 0);
         EXPECT_TRUE(S_ISCHR(info.st_mode));
       }},
      {"a read-only file", false,
       [] {
         temp_working_dir::write("out.txt", "old");
         ::chmod("out.txt", 0444);
       },
       almanac_of("out.txt"), 1,
       [](const tool_result& r) {
         // The mode alone does not ensure this: a rename needs write permission on the folder, not
         // on the file, and root passes the permission check altogether.
         EXPECT_EQ(temp_working_dir::read("out.txt"), "old");
         EXPECT_NE(r.err.find("read-only file"), std::string::npos) << r.err;
       }},
      {"a symbolic link stays, its target is replaced", false,
       [] {
         temp_working_dir::write("real.txt", "old");
         std::filesystem::create_symlink("real.txt", "out.txt");
       },
       almanac_of("out.txt"), 0,
       [&expected](const tool_result&) {
         // A rename onto out.txt itself would turn the link into a regular file and leave "old" in
         // real.txt.
         EXPECT_TRUE(std::filesystem::is_symlink("out.txt"));
         EXPECT_EQ(temp_working_dir::read("real.txt"), expected);
       }},
      {"another user's file keeps its owner and mode", true,
       [] {
         temp_working_dir::write("out.txt", "old");
         ::chown("out.txt", 12345, 12345);
         ::chmod("out.txt", 0600);
       },
       almanac_of("out.txt"), 0,
       [&expected](const tool_result&) {
         struct stat info {};
         ASSERT_EQ(::stat("out.txt", &info), 0);
         // A new file made by root belongs to uid 0, so a replacement has to be given the old
         // file's owner and mode.
         EXPECT_EQ(info.st_uid, 12345u);
         EXPECT_EQ(info.st_mode & 07777, 0600u);
         EXPECT_EQ(temp_working_dir::read("out.txt"), expected);
       }},
      {"another user's link in a sticky folder", true,
       [] {
         ::chmod(".", 01777);
         temp_working_dir::write("victim", "root's own");
         // The link belongs to uid 65534 (lchown changes the link, not its target) while victim is
         // root's, in a folder with mode 01777.
         std::filesystem::create_symlink(std::filesystem::absolute("victim"), "out.txt");
         ::lchown("out.txt", 65534, 65534);
       },
       almanac_of("out.txt"), 1,
       [](const tool_result&) { EXPECT_EQ(temp_working_dir::read("victim"), "root's own"); }},
      {"a device that fails every write", false, [] {}, "$CLI koyomi --year 2026 -o /dev/full", 1,
       [](const tool_result& r) {
         EXPECT_NE(r.err.find("cannot write /dev/full: No space left on device"), std::string::npos)
             << r.err;
       }},
      {"another process's open file through /proc", false,
       [] { temp_working_dir::write("held.txt", "old"); },
       "sleep 60 3>>held.txt & holder=$!; until [ -e /proc/$holder/fd/3 ]; do sleep 0.01; done; " +
           almanac_of("/proc/$holder/fd/3") + "; status=$?; kill $holder; exit $status",
       1,
       [](const tool_result& r) {
         // The line waits for descriptor 3 to appear because the background job opens it after the
         // fork. The status is saved before kill, whose own status would otherwise replace it.
         EXPECT_EQ(temp_working_dir::read("held.txt"), "old");
         EXPECT_NE(r.err.find("another process's open file"), std::string::npos) << r.err;
       }},
      // A full disk as a file-size limit gives it (1,024 bytes; SIGXFSZ
      // ignored, so that the write fails instead of killing the writer).
      {"a full disk under -o", false, [] { temp_working_dir::write("out.txt", "old"); },
       "ulimit -f 2; trap '' XFSZ; $CLI almanac --days 60 --lat 35 --lon 135 -o out.txt", 1,
       [](const tool_result&) { EXPECT_EQ(temp_working_dir::read("out.txt"), "old"); }},
      {"a full disk under the sites writer", false,
       [&big_sites] { temp_working_dir::write("Tovalin.ini", big_sites); },
       "ulimit -f 2; trap '' XFSZ; $CLI sites add Osaka --lat 34.69 --lon 135.5", 1,
       [&big_sites](const tool_result&) {
         // The file is already longer than the limit, so a complete rewrite cannot fit, and
         // writing in place would have cut it short.
         EXPECT_EQ(temp_working_dir::read("Tovalin.ini"), big_sites);
       }},
  };
  for (const hostile_case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needs_root && ::geteuid() != 0) {
      // Without root the row is skipped silently, unless the run demands every check; then the
      // skip counts as a failure.
      if (::tovalin::testing::every_check_required()) ADD_FAILURE() << c.name << ": needs root";
      continue;
    }
    // Made before setup, which uses relative names, and kept until the checks at the end of the
    // loop body are done.
    const temp_working_dir dir;
    c.setup();
    const tool_result r = run_line(c.line);
    EXPECT_EQ(r.status, c.status) << r.err;
    c.check(r);
    EXPECT_TRUE(no_temporary_file());
  }
}

}  // namespace
}  // namespace tovalin
