// The search against tests/data/pyephem_alignments.csv: PyEphem's bodies
// and GeographicLib's summit, with the same refraction, searched
// independently (make_pyephem_alignments.py). Every crossing within two
// diameters on either side is found on the other, its time within 10 s and
// its offset within 0.5'.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "geodesy/alignments.h"
#include "time/instant.h"

namespace tovalin::geodesy {
namespace {

// One crossing from the CSV. The body and time pick the partner in the search's result, and the
// rest is compared with it or decides whether a missing partner is acceptable.
struct reference_row {
  std::string body;
  double unix_s = 0;
  std::string event;
  double offset_arcmin = 0;
  double offset_diameters = 0;
};

// "2027-01-23T07:46:37.3Z" as seconds since 1970.
double unix_seconds(const std::string& text) {
  // Fields are cut at fixed columns, so the text must keep this exact layout. The four characters
  // from column 17 give "37.3", which leaves out the Z.
  const int y = std::stoi(text.substr(0, 4)), mo = std::stoi(text.substr(5, 2)),
            d = std::stoi(text.substr(8, 2));
  const double seconds = std::stoi(text.substr(11, 2)) * 3600.0 +
                         std::stoi(text.substr(14, 2)) * 60.0 + std::stod(text.substr(17, 4));
  const time::sys_days day = std::chrono::year{y} / mo / d;
  return day.time_since_epoch().count() * 86400.0 + seconds;
}

std::map<std::string, std::vector<reference_row>> read_reference() {
  std::ifstream in(TOVALIN_SOURCE_DIR "/tests/data/pyephem_alignments.csv");
  std::map<std::string, std::vector<reference_row>> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#' || line.rfind("case,", 0) == 0) continue;
    std::vector<std::string> f;
    std::stringstream fields(line);
    for (std::string x; std::getline(fields, x, ',');) f.push_back(x);
    // Rows are grouped by the case name in column 0. Columns 4 and 5 are not used, and a row needs
    // at least eight fields.
    rows[f[0]].push_back({f[1], unix_seconds(f[2]), f[3], std::stod(f[6]), std::stod(f[7])});
  }
  return rows;
}

TEST(PyEphemAlignments, TimesWithin10SecondsAndOffsetsWithinHalfAnArcminute) {
  const std::map<std::string, std::vector<reference_row>> reference = read_reference();
  // A CSV that cannot be opened gives an empty map, and the loop below would then pass without
  // checking anything.
  ASSERT_EQ(reference.size(), 3u);
  const std::map<std::string, point> sites = {
      {"sunshine60", {35.72911, 139.71947, 251}},
      {"takaosan", {35.62512, 139.24361, 599}},
      {"jogashima", {35.13590, 139.61720, 30}},
  };
  for (const auto& [name, rows] : reference) {
    SCOPED_TRACE(name);
    alignment_request r;
    r.observer = sites.at(name);
    r.summit = {35.36083333333333, 138.7275, 3776};
    r.from = {2027, 1, 1};
    r.to = {2028, 1, 1};
    r.near_diameters = 2.5;
    const alignment_search s = search_alignments(r);
    std::size_t matched = 0;
    for (const reference_row& ref : rows) {
      const alignment* ours = nullptr;
      for (const alignment& a : s.found) {
        const bool same_body = (a.which == body::sun) == (ref.body == "sun");
        // The window is far wider than the 10 s tolerance, so a crossing 60 s off is still paired
        // and fails on its time instead of counting as missing.
        if (same_body && std::abs(time::unix_ms_of(a.at) / 1000.0 - ref.unix_s) < 600) ours = &a;
      }
      // A row at the edge of the kept band may fall outside the other's.
      if (ours == nullptr) {
        // A row at 2.4 diameters may go unmatched, but one at 1.0 fails here.
        EXPECT_GT(std::abs(ref.offset_diameters), 2.3) << ref.body << " " << ref.unix_s;
        continue;
      }
      ++matched;
      EXPECT_NEAR(time::unix_ms_of(ours->at) / 1000.0, ref.unix_s, 10) << ref.body;
      EXPECT_NEAR(ours->offset_arcmin, ref.offset_arcmin, 0.5) << ref.body << " " << ref.unix_s;
      // Sets and passes alike must pair with an event other than "rise".
      EXPECT_EQ(ours->kind == crossing_kind::rise, ref.event == "rise");
    }
    std::size_t ours_within_2 = 0;
    for (const alignment& a : s.found) ours_within_2 += std::abs(a.offset_diameters) <= 2.3;
    // The other direction, by count: with 19 rows matched, 20 crossings of ours within 2.3
    // diameters would fail.
    EXPECT_GE(matched, ours_within_2);
    EXPECT_GT(matched, 10u);
  }
}

}  // namespace
}  // namespace tovalin::geodesy
