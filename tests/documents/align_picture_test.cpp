// The picture of a crossing of a summit: the disc where the offset puts it,
// its path a minute a step at the sky's turning rate, the horizon where
// the summit's apparent elevation puts it, and the labels inside the frame
// and clear of each other.
//
// The sites: サンシャイン60's deck (251 m), from which Mt Fuji stands 1.7
// degrees high, and 高尾山 (600 m), 3.1 degrees; 山中湖 at its foot (1000 m), from
// which it stands far above the horizon; and Mt Fuji's summit looking at a
// lower point 100 km away, below the horizontal plane.

#include "documents/align_picture.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/picture_labels_check.h"

namespace tovalin::documents {
namespace {

const almanac::alignment_target fuji{"富士山<剣ヶ峯>", 35.36083333333333, 138.7275, 3776, true};
// A point 1000 m high, 100 km east of Mt Fuji's summit.
const almanac::alignment_target below_fuji{"", 35.3, 139.82, 1000, false};

almanac::alignment_span year_of(const almanac::alignment_site& site,
                                const almanac::alignment_target& target, bool sun, bool moon) {
  almanac::alignment_request r;
  r.site = site;
  r.target = target;
  r.from = {2027, 1, 1};
  r.to = {2028, 1, 1};
  r.sun = sun;
  r.moon = moon;
  return almanac::alignments_in(r);
}

const geodesy::alignment& first_aligned(const almanac::alignment_span& span) {
  for (const geodesy::alignment& a : span.search.found)
    if (a.aligned) return a;
  ADD_FAILURE() << "no alignment";
  return span.search.found.at(0);
}

TEST(AlignPicture, TheDiscThePathAndTheHorizonStandWhereTheSkyPutsThem) {
  // The sites as numbers: GCC 12 at -O3 takes the strings of a local table
  // of sites for uninitialised (-Wmaybe-uninitialized).
  const struct {
    const char* name;
    double latitude, longitude, height;  // the site's
    const almanac::alignment_target* target;
    bool sun;
    int horizon;  // in the frame 0, under it 1 (all sky), above it -1
  } cases[] = {
      {"Sunshine 60, sun", 35.72911, 139.71947, 251, &fuji, true, 0},
      {"Sunshine 60, moon", 35.72911, 139.71947, 251, &fuji, false, 0},
      {"Takao, sun", 35.62512, 139.24361, 600, &fuji, true, 1},
      {"Yamanakako, sun", 35.4170, 138.8750, 1000, &fuji, true, 1},
      {"from the summit, sun", 35.36083333333333, 138.7275, 3776, &below_fuji, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const almanac::alignment_span span =
        year_of({"", c.latitude, c.longitude, c.height}, *c.target, c.sun, !c.sun);
    const geodesy::alignment& a = first_aligned(span);
    const almanac::alignment_track track = almanac::track_of(span, a);
    const align_picture p = make_align_picture(span, a, track);
    const double elevation = span.search.view.apparent_elevation;

    // The disc at the crossing: on the summit's elevation, the offset off.
    EXPECT_NEAR(p.disc.x, a.offset_arcmin / 60, 1e-9);
    EXPECT_NEAR(p.disc.y, 0, 0.005);  // the crossing found to the second
    EXPECT_NEAR(p.disc.radius, a.place.semidiameter, 1e-12);
    EXPECT_LE(std::abs(p.disc.x) + p.disc.radius, p.extent);

    // The path: the crossing among whole minutes, the centre moving about
    // 15 degrees an hour times the cosine of the declination (0.2 to 0.26
    // degrees a minute for both bodies).
    ASSERT_GE(p.path.size(), 5u);
    int crossings = 0;
    for (std::size_t i = 0; i < p.path.size(); ++i) {
      const picture_circle& q = p.path[i];
      EXPECT_LE(std::abs(q.x), p.extent);
      EXPECT_LE(std::abs(q.y), p.extent);
      // The track evaluates the ephemeris directly, the search its
      // interpolation: within 0.02".
      if (std::hypot(q.x - p.disc.x, q.y - p.disc.y) < 1e-4) ++crossings;
      if (i + 1 < p.path.size() && q.label.size() == 5 && p.path[i + 1].label.size() == 5) {
        const double step = std::hypot(p.path[i + 1].x - q.x, p.path[i + 1].y - q.y);
        EXPECT_GT(step, 0.2) << q.label;
        EXPECT_LT(step, 0.26) << q.label;
      }
      // Setting: later is lower; rising: higher.
      if (i > 0 && a.kind != geodesy::crossing_kind::pass) {
        EXPECT_EQ(q.y > p.path[i - 1].y, a.kind == geodesy::crossing_kind::set) << q.label;
      }
    }
    EXPECT_EQ(crossings, 1);

    // The horizon at apparent altitude 0, the ground beneath it.
    EXPECT_DOUBLE_EQ(p.horizon_y, elevation);
    EXPECT_EQ(std::abs(elevation) < p.extent ? 0 : elevation > 0 ? 1 : -1, c.horizon) << elevation;
    if (c.name == std::string("from the summit, sun")) {
      EXPECT_LT(elevation, 0);
    }
    if (std::abs(elevation) < p.extent) {
      ASSERT_EQ(p.horizon.size(), 2u);
      EXPECT_DOUBLE_EQ(p.horizon[0][1], elevation);
      EXPECT_DOUBLE_EQ(p.horizon[1][1], elevation);
      ASSERT_EQ(p.ground.size(), 4u);
      EXPECT_DOUBLE_EQ(p.ground[0][1], elevation);  // its top edge
      EXPECT_DOUBLE_EQ(p.ground[2][1], p.extent);   // down to the frame's foot
    } else if (elevation >= p.extent) {
      EXPECT_TRUE(p.ground.empty());  // far above the horizon: all sky
      EXPECT_TRUE(p.horizon.empty());
    } else {
      EXPECT_TRUE(p.below_horizon);
      EXPECT_TRUE(p.horizon.empty());
    }
    // Near the horizon it is in the frame.
    if (std::abs(elevation) <= 2.5) {
      EXPECT_EQ(p.horizon.size(), 2u);
    }

    // The labels: the crossing's time with its seconds and the summit's
    // name first, every one inside the frame and clear of the others.
    ASSERT_GE(p.labels.size(), 3u);
    EXPECT_EQ(p.labels[0].text.size(), 8u);  // hh:mm:ss
    EXPECT_EQ(p.labels[1].text, c.target->name.empty() ? "山頂" : "富士山");
    testing::expect_labels_inside_and_apart(p.labels, p.extent);
  }
}

// The sky's colour by the sun's altitude at the crossing, the title's mark
// and the lines' figures.
TEST(AlignPicture, TheSkyAndTheLinesSayWhatIsDrawn) {
  const almanac::alignment_site sunshine{"", 35.72911, 139.71947, 251};
  const almanac::alignment_span sun = year_of(sunshine, fuji, true, false);
  const geodesy::alignment& a = first_aligned(sun);
  const align_picture day = make_align_picture(sun, a, almanac::track_of(sun, a));
  EXPECT_EQ(day.sky, sky_kind::day);
  EXPECT_TRUE(day.sun);
  EXPECT_NE(day.title.find("ダイヤモンド"), std::string::npos) << day.title;
  EXPECT_NE(day.orientation.find("245.9°"), std::string::npos) << day.orientation;

  // The moon on Mt Fuji at 05:35 on 2027-07-20, full, after sunrise, and
  // at 00:10 on 2027-10-10 (PyEphem's list, docs/diamond-fuji.md).
  const almanac::alignment_span moon = year_of(sunshine, fuji, false, true);
  int seen = 0;
  for (const geodesy::alignment& m : moon.search.found) {
    const civil_date date = almanac::local_date(m.at);
    if (!m.aligned || (date != civil_date{2027, 7, 20} && date != civil_date{2027, 10, 10}))
      continue;
    ++seen;
    const align_picture p = make_align_picture(moon, m, almanac::track_of(moon, m));
    EXPECT_FALSE(p.sun);
    const bool july = date.month == 7;
    EXPECT_EQ(p.sky, july ? sky_kind::day : sky_kind::night);
    EXPECT_EQ(p.title.find("パール") != std::string::npos, july) << p.title;
    EXPECT_EQ(p.illuminated > 0.95, july);
    // The bright limb toward the sun: up over the sky to the sun risen in
    // the east-north-east in July, down to it far below the horizon at
    // midnight in October.
    EXPECT_NEAR(std::hypot(p.toward_sun[0], p.toward_sun[1]), 1, 1e-12);
    EXPECT_EQ(p.toward_sun[1] < 0, july) << p.toward_sun[1];
    bool lit = false;
    for (const std::string& line : p.lines)
      lit = lit || line.find(july ? "輝面比 0.98" : "輝面比 0.69") == 0;
    EXPECT_TRUE(lit);
  }
  EXPECT_EQ(seen, 2);
}

}  // namespace
}  // namespace tovalin::documents
