// The printed almanac: a self-contained page, one section per month and the
// chart for a year, weekends and today marked, texts escaped.

#include "documents/html.h"

#include <gtest/gtest.h>

#include "almanac/calendar.h"
#include "documents/conventions.h"
#include "support/text_count.h"

namespace tovalin::documents {
namespace {

using tovalin::testing::count_of;

std::vector<quantity> printed_columns() {
  const auto d = default_printed_quantities();
  return {d.begin(), d.end()};
}

document printed(const almanac::site& where, const char* zone, const almanac::date_span& dates,
                 language lang = language::ja) {
  return make_document(where, almanac::time_zone(zone), dates, printed_columns(), lang,
                       {.year_chart = true});
}

const almanac::site tromso{"Tromsø", 69.6492, 18.9553};

TEST(Html, YearPageIsSelfContainedWithTwelveMonthsAndTheChart) {
  std::vector<quantity> every;
  for (const quantity_row& row : quantity_table) every.push_back(row.id);
  const std::vector<document> docs = {
      printed(tromso, "Europe/Oslo", almanac::year_span(2026)),
      make_document(tromso, almanac::time_zone("Europe/Oslo"), almanac::year_span(2026), every,
                    language::en, {.year_chart = true})};
  const std::string page = render_html(docs, {});
  for (const char* fetches : {"<script", "http://", "https://", "src=", "url(", "@import", "<link",
                              "<img", "<iframe", "<object"}) {
    EXPECT_EQ(page.find(fetches), std::string::npos) << fetches;
  }
  EXPECT_TRUE(page.starts_with("<!DOCTYPE html>\n<html lang=\"ja\">"));
  EXPECT_NE(page.find("size: A4 portrait"), std::string::npos);
  // Every quantity does not fit upright at 7 pt: those months turn landscape.
  EXPECT_EQ(count_of(page, "<section class=\"page month\">"), 12);
  EXPECT_EQ(count_of(page, "<section class=\"page month wide\">"), 12);
  for (std::size_t at = page.find("<table style=\"font-size: "); at != std::string::npos;
       at = page.find("<table style=\"font-size: ", at + 1)) {
    EXPECT_GE(std::stod(page.substr(at + 25, 5)), 7.0) << page.substr(at, 40);
  }
  EXPECT_EQ(count_of(page, "<section class=\"page chart\">"), 2);
  EXPECT_EQ(count_of(page, "<svg class=\"chart\""), 2);
  EXPECT_EQ(count_of(page, "<tr class=\"today"), 0) << "no today without one given";
  // One row per day, each month's last day in its section.
  EXPECT_EQ(count_of(page, "<td class=\"date\">"), 2 * 365);
  const std::size_t january = page.find("2026年1月");
  const std::size_t february = page.find("2026年2月");
  const std::size_t last_of_january = page.find("2026-01-31");
  EXPECT_LT(january, last_of_january);
  EXPECT_LT(last_of_january, february);
}

TEST(Html, ShortRunsTakeOnePagePerMonthTouchedAndNoChart) {
  const std::vector<document> docs = {
      printed(tromso, "Europe/Oslo", {{2026, 1, 20}, 40}),
      printed({"Tokyo", 35.6895, 139.6917}, "Asia/Tokyo", almanac::month_span(2026, 3))};
  const std::string page = render_html(docs, {});
  EXPECT_EQ(count_of(page, "<section class=\"page month\">"), 3);
  EXPECT_EQ(count_of(page, "<section class=\"page chart\">"), 0);
  EXPECT_EQ(count_of(page, "<td class=\"date\">"), 40 + 31);
}

TEST(Html, WeekendsAndTodayAreMarked) {
  const std::vector<document> docs = {printed(tromso, "Europe/Oslo", almanac::month_span(2026, 3))};
  html_options options;
  // Saturday 14 March in Tromsø: 23:30 UTC on the 13th, Japan time 08:30.
  options.now = encode_date_time(2026, 3, 14, 8, 30);
  const std::string page = render_html(docs, options);
  // March 2026: Sundays 1, 8, 15, 22, 29, and Friday 20 shaded as one: the
  // default holiday column holds Japan's 春分の日 (NAOJ: the equinox on the
  // 20th, 23:46 JST); Saturdays 7, 14, 21, 28.
  EXPECT_EQ(count_of(page, "<tr class=\"sun\">"), 6);
  EXPECT_EQ(count_of(page, "<td class=\"calendar\">春分の日</td>"), 1);
  EXPECT_EQ(count_of(page, "<tr class=\"sat\">"), 3);
  EXPECT_EQ(count_of(page, "<tr class=\"sat today\"><td class=\"date\">2026-03-14 "), 1);
  EXPECT_EQ(count_of(page, "class=\"today-mark\""), 1);
  options.now = encode_date_time(2026, 4, 1, 12);
  EXPECT_EQ(count_of(render_html(docs, options), "class=\"today-mark\""), 0);
}

TEST(Html, SiteNamesAreEscapedAndTheZoneIsNamed) {
  const almanac::site odd{"<b>Bay</b> & \"Co\"", 51.5, -0.1};
  const std::vector<document> docs = {
      printed(odd, "Europe/London", almanac::month_span(2026, 3), language::en)};
  const std::string page = render_html(docs, {});
  EXPECT_EQ(page.find("<b>Bay</b>"), std::string::npos);
  EXPECT_NE(page.find("&lt;b&gt;Bay&lt;/b&gt; &amp; &quot;Co&quot; — March 2026"),
            std::string::npos);
  // The month of the clock change names both offsets.
  EXPECT_NE(page.find("Europe/London (GMT +00:00, BST +01:00)"), std::string::npos);
  EXPECT_TRUE(page.starts_with("<!DOCTYPE html>\n<html lang=\"en\">"));
}

TEST(Html, TimesInTheRepeatedHourCarryTheirPass) {
  // A made-up day whose sunrise falls in the second pass of the hour and
  // whose sunset is missing.
  document doc{tromso,
               almanac::time_zone("Europe/London"),
               {{2026, 10, 25}, 1},
               {quantity::sunrise, quantity::sunset},
               language::ja,
               {},
               std::nullopt};
  almanac::day_record r;
  r.day = almanac::time_zone("Europe/London").day({2026, 10, 25});
  almanac::found_event e;
  e.at.local = encode_date_time(2026, 10, 25, 1, 30, 5);
  e.at.pass = almanac::clock_pass::second;
  r.events[static_cast<std::size_t>(day_event::sunrise)] = e;
  doc.days = {r};
  const std::string page = render_html(std::span(&doc, 1), {});
  EXPECT_NE(page.find("<td>01:30:05<span class=\"mark\">b</span></td>"), std::string::npos);
  EXPECT_NE(page.find(repeated_hour_convention(language::ja)), std::string::npos);
  EXPECT_NE(page.find("<td class=\"none\">--:--:--</td>"), std::string::npos);
}

}  // namespace
}  // namespace tovalin::documents
