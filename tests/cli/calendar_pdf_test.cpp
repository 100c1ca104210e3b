// The calendar's PDF comes from the page module, loaded only for it: the
// program itself links no Qt, and without the module it says what is
// missing and how to get HTML instead.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace tovalin {
namespace {

using testing::temp_working_dir;

// A shell command's status and standard output; its standard error goes to
// err_file.
testing::tool_result run_shell(const std::string& command, const std::string& err_file) {
  FILE* pipe = ::popen(("exec 2>" + err_file + "; " + command).c_str(), "r");
  std::string out;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  const int status = ::pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out, temp_working_dir::read(err_file)};
}

// Qt and GLib are loaded only by the commands that need them (the page module,
// the gazetteer), never at start-up.
TEST(CalendarPdf, TheProgramNeedsNoQtNorGlib) {
  temp_working_dir dir;
  const testing::tool_result r =
      run_shell(std::string("LC_ALL=C readelf -d ") + TOVALIN_CLI, "readelf-err.txt");
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream lines(r.out);
  int needed = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.find("(NEEDED)") == std::string::npos) continue;
    ++needed;
    for (const char* library : {"libQt", "libicu", "libglib", "libgio", "libgobject"}) {
      EXPECT_EQ(line.find(library), std::string::npos) << line;
    }
  }
  EXPECT_GT(needed, 0) << r.out;
}

TEST(CalendarPdf, WithoutTheModuleItIsNamedAndNothingIsWritten) {
  temp_working_dir dir;
  // The program alone in a folder: neither its build tree's module next to
  // it nor an installed one under ../lib.
  std::filesystem::create_directory("alone");
  std::filesystem::copy_file(TOVALIN_CLI, "alone/tovalin-cli");
  const std::string calendar =
      "LC_ALL=C.UTF-8 alone/tovalin-cli calendar --month 2027-01 --lat 35.3 --lon 139.5 ";
  const testing::tool_result pdf = run_shell(calendar + "-o cal.pdf", "pdf-err.txt");
  EXPECT_EQ(pdf.status, 1);
  EXPECT_NE(pdf.err.find("page module tovalin-pages.so is not installed"), std::string::npos)
      << pdf.err;
  EXPECT_NE(pdf.err.find((dir.path() / "alone/tovalin-pages.so").string()), std::string::npos)
      << pdf.err;
  EXPECT_NE(pdf.err.find("--format html writes the calendar as HTML"), std::string::npos)
      << pdf.err;
  EXPECT_FALSE(std::filesystem::exists("cal.pdf"));
  const testing::tool_result html =
      run_shell(calendar + "--format html -o cal.html", "html-err.txt");
  EXPECT_EQ(html.status, 0) << html.err;
  EXPECT_NE(temp_working_dir::read("cal.html").find("<section class=\"month\">"),
            std::string::npos);
}

}  // namespace
}  // namespace tovalin
