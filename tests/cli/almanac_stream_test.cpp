// --all-sites written one site at a time gives exactly the bytes of the
// format's writer given every document at once, its head written from the
// documents without their days (JSON's with the one day that decides its
// conventions): CSV's header, JSON's metadata of every site, iCalendar's
// holidays written once, the page's title.

#include "cli/almanac_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "cli/almanac.h"
#include "cli/options.h"
#include "ephemeris/datetime.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace tovalin {
namespace {

using testing::temp_working_dir;

// London turns its clocks back on 2024-10-27, so only its document shows a
// repeated hour: JSON's conventions must come from every site, not the
// first. 2024-11-03 is a holiday (文化の日), the same event at every site.
const char* const three_sites =
    "[SYSTEM]\nINDEX=0\n"
    "[Tokyo]\nIDO=35.68\nKEIDO=139.69\n"
    "[London]\nIDO=51.5\nKEIDO=-0.12\nTZ=Europe/London\n"
    "[Sapporo]\nIDO=43.06\nKEIDO=141.35\n";

// The document with no day, or for a head that reads days the one that
// decides its conventions: one showing a repeated hour, if any.
documents::document head_of(const documents::document& doc, bool with_days) {
  documents::document head{doc.where, doc.zone, doc.dates, doc.columns, doc.lang, {}, {}};
  if (!with_days) return head;
  for (const almanac::day_record& day : doc.days) {
    head.days = {day};
    if (documents::shows_repeated_hour(head)) return head;
  }
  head.days.clear();
  return head;
}

std::string streamed(const cli::options& o, const std::vector<documents::document>& docs,
                     const documents::render_context& context) {
  std::string out;
  cli::almanac_stream stream(o.format, context, [&out](std::string_view part) { out += part; });
  std::vector<documents::document> heads;
  for (const documents::document& doc : docs)
    heads.push_back(head_of(doc, stream.head_reads_days()));
  stream.begin(heads);
  for (const documents::document& doc : docs) stream.add(doc);
  stream.finish();
  return out;
}

TEST(AlmanacStream, EveryFormatStreamsTheWritersBytes) {
  const temp_working_dir dir;
  temp_working_dir::write("Tovalin.ini", three_sites);
  const std::vector<std::vector<std::string>> cases = {
      {"--format", "text"}, {"--format", "csv", "--bom"},
      {"--format", "json"}, {"--format", "ics", "--events", "phase,sunrise,holiday,solar_term"},
      {"--format", "html"},
  };
  for (const bool all_sites : {true, false}) {
    for (const std::vector<std::string>& format : cases) {
      std::vector<std::string> args = {"almanac", "--from", "2024-10-26", "--days", "9"};
      args.insert(args.end(), format.begin(), format.end());
      if (all_sites) args.push_back("--all-sites");
      const cli::options o = cli::parse_options(args);
      documents::render_context context;
      context.bom = o.bom;
      context.generator = "test";
      context.now = encode_date_time(2024, 10, 28, 12, 0, 0);
      context.site_column = o.all_sites;
      const std::vector<documents::document> docs = cli::almanac_documents(o, {}, *context.now);
      std::ostringstream whole;
      documents::writer_for(o.format)(docs, context, whole);
      const std::string stream = streamed(o, docs, context);
      const std::string expected = whole.str();
      const auto differ =
          std::mismatch(stream.begin(), stream.end(), expected.begin(), expected.end());
      EXPECT_TRUE(stream == expected)
          << format[1] << (all_sites ? " --all-sites" : "") << ": differs from byte "
          << (differ.first - stream.begin()) << " on, streamed \""
          << std::string(differ.first, std::min(differ.first + 80, stream.end())) << "\"";
    }
  }
}

// The tool writes JSON's header before any site's days, from the days
// beside each change of a zone's offset: it must state the repeated hour
// exactly when the whole document shows one, with one site or several, and
// otherwise give the writer's bytes.
TEST(AlmanacStream, TheToolsJsonHeaderStatesARepeatedHourExactlyWhenADayShowsOne) {
  const temp_working_dir dir;
  temp_working_dir::write("Tovalin.ini", three_sites);
  const struct {
    std::vector<std::string> words;
    bool repeated;
  } cases[] = {
      {{"--from", "2024-10-26", "--days", "9", "--all-sites"}, true},
      {{"--from", "2024-10-26", "--days", "9", "--site", "London"}, true},
      {{"--from", "2024-10-26", "--days", "9", "--site", "Tokyo"}, false},
      {{"--from", "2024-10-28", "--days", "5", "--all-sites"}, false},
      {{"--year", "2024", "--site", "London"}, true},
      {{"--year", "2024", "--site", "London", "--events", "sunrise,phase"}, false},
  };
  const std::string convention = "二度ある時刻";
  for (const auto& c : cases) {
    std::vector<std::string> args = {"almanac", "--format", "json"};
    args.insert(args.end(), c.words.begin(), c.words.end());
    SCOPED_TRACE(::testing::PrintToString(args));
    const testing::tool_result run = testing::run_tool(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.find(convention) != std::string::npos, c.repeated);
    const cli::options o = cli::parse_options(args);
    documents::render_context context;
    context.generator = run.out.substr(run.out.find("\"generator\": \"") + 14);
    context.generator.resize(context.generator.find('"'));
    context.site_column = o.all_sites;
    std::ostringstream whole;
    documents::writer_for(o.format)(
        cli::almanac_documents(o, {}, encode_date_time(2024, 10, 28, 12, 0, 0)), context, whole);
    EXPECT_TRUE(run.out == whole.str());
  }
}

}  // namespace
}  // namespace tovalin
