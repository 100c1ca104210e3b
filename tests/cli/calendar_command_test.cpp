// tovalin-cli calendar: its arguments, the months of a year at the model's
// ends, and the page in either week.

#include <gtest/gtest.h>

#include "support/cli_runner.h"
#include "support/temp_dir.h"
#include "support/text_count.h"

namespace tovalin {
namespace {

using testing::count_of;
using testing::run_tool;

// Runs the tool's calendar command and checks which arguments it refuses, how the HTML month grid
// is laid out, how many months a year yields, and that a PDF reaches its file. The layout is
// judged by counting markup with count_of, so the tests depend on the exact class names and tags.
// The site below is shared by the runs that should succeed.
const std::vector<std::string> kamakura = {"--lat", "35.3192", "--lon", "139.5467"};

TEST(CalendarCommand, BadArgumentsExitWithTwo) {
  // The lone "calendar" fails because neither a month nor a year is given. 1900-02 and 2100-03 lie
  // just outside the months covered.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"calendar"},
           {"calendar", "--month", "2027-01", "--year", "2027"},
           {"calendar", "--month", "2027-13"},
           {"calendar", "--month", "1900-02"},
           {"calendar", "--month", "2100-03"},
           {"calendar", "--year", "1899"},
           {"calendar", "--month", "2027-01", "--week-start", "friday"},
           {"calendar", "--month", "2027-01", "--format", "text"},
           {"calendar", "--month", "2027-01", "--lat", "35"},
           {"calendar", "--month", "2027-01", "--tz", "Asia/Nowhere", "--lat", "35", "--lon",
            "139"},
           {"calendar", "--month", "2027-01", "--days", "3"},
       }) {
    const testing::tool_result r = run_tool(args);
    EXPECT_EQ(r.status, 2) << args.back() << ": " << r.err;
    // A refused command must print nothing to standard output, so a redirected file never holds
    // half a page.
    EXPECT_EQ(r.out, "");
  }
}

TEST(CalendarCommand, HtmlPageInEitherWeek) {
  const testing::tool_result sunday =
      run_tool(testing::with({"calendar", "--month", "2027-01", "--format", "html"}, kamakura));
  ASSERT_EQ(sunday.status, 0) << sunday.err;
  EXPECT_EQ(count_of(sunday.out, "<section class=\"month\">"), 1);
  EXPECT_NE(sunday.out.find("<tr><th class=\"holiday\">日</th><th class=\"\">月</th>"),
            std::string::npos);
  // January 2027 begins on a Friday: five empty cells before it, six weeks.
  EXPECT_EQ(count_of(sunday.out, "<td class=\"empty\">"), 5 + 6);
  const testing::tool_result monday = run_tool(testing::with(
      {"calendar", "--month", "2027-01", "--format", "html", "--week-start", "monday"}, kamakura));
  ASSERT_EQ(monday.status, 0) << monday.err;
  EXPECT_NE(monday.out.find("<tr><th class=\"\">月</th>"), std::string::npos);
  // With Monday first, Friday has 4 cells before it. 4 + 31 = 35 fills five weeks exactly, so none
  // follow.
  EXPECT_EQ(count_of(monday.out, "<td class=\"empty\">"), 4);
}

TEST(CalendarCommand, AYearIsTwelvePagesAndTheModelsEndsKeepTheirMonths) {
  // 1900 starts in March, so 12 - 2 = 10 months remain, and 2100 keeps January and February.
  for (const auto& [year, pages] :
       {std::pair{"2027", 12}, std::pair{"1900", 10}, std::pair{"2100", 2}}) {
    const testing::tool_result r =
        run_tool(testing::with({"calendar", "--year", year, "--format", "html"}, kamakura));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(count_of(r.out, "<section class=\"month\">"), pages) << year;
  }
}

TEST(CalendarCommand, PdfGoesToTheFileAsked) {
  testing::temp_working_dir dir;
  const testing::tool_result r =
      run_tool(testing::with({"calendar", "--month", "2027-01", "-o", "cal.pdf"}, kamakura));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::string pdf = testing::temp_working_dir::read("cal.pdf");
  EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
  // The newline in the pattern keeps /Type /Pages, the page tree's entry, out of the count.
  EXPECT_EQ(count_of(pdf, "/Type /Page\n"), 1);
}

}  // namespace
}  // namespace tovalin
