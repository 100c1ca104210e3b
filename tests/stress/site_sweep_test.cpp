// Every kind of site on every kind of date: a grid of sites from pole to pole
// and round the date line (every 15 degrees of latitude, every 30 of
// longitude, the poles and both sides of the date line included), on days
// from 1900 to 2100 at any time of day. However extreme, every label must
// hold a finite number, a clock time or a bearing text in range, the new
// moons must bracket the clock, and each daily event must be a real crossing
// or, in polar day and night, "00:00:00" with the bearing at date-time 0.
//
// The full cross product (169 sites x 2412 months) is too slow to run on
// every build, so it is sampled three ways: every month at a few sites at the
// poles, the date line and in between; every site on a few dates (solstices,
// equinoxes and both ends of the range); and a seeded random sample of the
// rest.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "stress/model_checks.h"
#include "text/label_format.h"
#include "text/number_text.h"

namespace tovalin::stress {
namespace {

struct grid_site {
  int latitude;   // degrees north
  int longitude;  // degrees east
};

std::vector<grid_site> grid() {
  std::vector<grid_site> sites;
  for (int latitude = -90; latitude <= 90; latitude += 15) {
    for (int longitude = -180; longitude <= 180; longitude += 30) {
      sites.push_back({latitude, longitude});
    }
  }
  return sites;
}

std::string site_name(const grid_site& s) {
  char name[32];
  std::snprintf(name, sizeof name, "%+d/%+d", s.latitude, s.longitude);
  return name;
}

std::string sites_file(const std::vector<grid_site>& sites) {
  std::string text;
  for (const grid_site& s : sites) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about
    // "literal" + std::string in Release builds.
    text.append("[").append(site_name(s)).append("]\nIDO=").append(std::to_string(s.latitude));
    text.append("\nKEIDO=").append(std::to_string(s.longitude)).append("\n");
  }
  return text + "[SYSTEM]\nINDEX=0\n";
}

struct moment {
  int year, month, day, hour, minute, second, millisecond;
};

// A day of the month and a time of day: often the first or last day, midnight
// or the last millisecond of the day, otherwise anything.
moment some_moment(int year, int month, std::mt19937_64& random) {
  moment m{year, month, 1, 0, 0, 0, 0};
  const int last_day = static_cast<int>(static_cast<unsigned>(
      std::chrono::year_month_day_last{std::chrono::year{year} / month / std::chrono::last}.day()));
  switch (random() % 4) {
    case 0:
      m.day = 1;
      break;
    case 1:
      m.day = last_day;
      break;
    default:
      m.day = 1 + static_cast<int>(random() % last_day);
  }
  switch (random() % 6) {
    case 0:
      break;  // midnight
    case 1:
      m.hour = 23, m.minute = 59, m.second = 59, m.millisecond = 999;
      break;
    default:
      m.hour = static_cast<int>(random() % 24);
      m.minute = static_cast<int>(random() % 60);
      m.second = static_cast<int>(random() % 60);
      m.millisecond = static_cast<int>(random() % 1000);
  }
  return m;
}

class SiteSweep : public ::testing::Test {
 protected:
  SiteSweep() : sites_(grid()), run_(sites_file(sites_), date_time_of_local_ms(0)) {}

  int index_of(int latitude, int longitude) const {
    for (std::size_t i = 0; i < sites_.size(); ++i) {
      if (sites_[i].latitude == latitude && sites_[i].longitude == longitude) {
        return static_cast<int>(i);
      }
    }
    ADD_FAILURE() << latitude << "/" << longitude << " is not on the grid";
    return 0;
  }

  // Shows the site at the moment and checks the whole window. False once a
  // few cases have failed, to end the sweep.
  bool sweep(int index, const moment& m) {
    ++cases_;
    const std::int64_t local_ms =
        local_ms_of(m.year, m.month, m.day, m.hour, m.minute, m.second, m.millisecond);
    // The clock's reading as the platform builds one from calendar fields.
    const TDateTime now =
        encode_date_time(m.year, m.month, m.day, m.hour, m.minute, m.second, m.millisecond);
    run_.select_site(now, index);
    TForm1& f = run_.form();
    const grid_site& s = sites_[static_cast<std::size_t>(index)];
    std::string failure;
    if (!run_.errors().empty()) {
      failure = "error shown: " + run_.errors().front();
    } else if (f.BashoSelect.text() != site_name(s) ||
               f.IDO.caption() != locale_fixed(s.latitude, 6, 3) ||
               f.KEIDO.caption() != locale_fixed(s.longitude, 6, 3)) {
      failure =
          "site shown: " + f.BashoSelect.text() + " " + f.IDO.caption() + " " + f.KEIDO.caption();
    } else {
      failure = check_label_texts(f, "Tovalin :" + expected_date_time(local_ms));
      if (failure.empty()) failure = check_new_moons(f, now, checked_new_moons_);
      if (failure.empty()) failure = check_daily_events(f, now, s.latitude, s.longitude, &events_);
    }
    if (failure.empty()) return true;
    ADD_FAILURE() << site_name(s) << " " << expected_date_time(local_ms) << ": " << failure;
    return ++failures_ < 5;
  }

  void TearDown() override {
    std::printf("%s: %d cases, %ld events checked as crossings, %ld days without the event\n",
                ::testing::UnitTest::GetInstance()->current_test_info()->name(), cases_,
                events_.crossings, events_.missing);
    RecordProperty("cases", std::to_string(cases_));
  }

  const std::vector<grid_site> sites_;
  model_run run_;
  std::mt19937_64 random_{19000101};
  int cases_ = 0;
  int failures_ = 0;
  std::string checked_new_moons_;
  event_tally events_;
};

TEST_F(SiteSweep, EveryMonthFrom1900To2100AtThePolesTheDateLineAndBetween) {
  const int sites[] = {
      index_of(90, 0),   index_of(-90, -180), index_of(75, 180),
      index_of(45, 150), index_of(0, -180),   index_of(-60, 30),
  };
  // Sanitized builds take every second month.
  const int month_step = sanitized_build ? 2 : 1;
  for (int k = 0; k < 201 * 12; k += month_step) {
    const moment m = some_moment(1900 + k / 12, 1 + k % 12, random_);
    for (const int site : sites) {
      if (!sweep(site, m)) return;
    }
  }
}

TEST_F(SiteSweep, EverySiteAtSolsticesEquinoxesAndBothEndsOfTheRange) {
  const moment moments[] = {
      {1900, 1, 1, 0, 0, 0, 0},       {1900, 6, 21, 12, 0, 0, 0},      {1950, 3, 21, 6, 30, 0, 0},
      {2000, 6, 21, 3, 0, 0, 0},      {2000, 12, 21, 21, 0, 0, 0},     {2025, 9, 23, 15, 19, 0, 0},
      {2100, 6, 21, 23, 59, 59, 999}, {2100, 12, 31, 23, 59, 59, 999},
  };
  for (const moment& m : moments) {
    for (std::size_t site = 0; site < sites_.size(); ++site) {
      if (!sweep(static_cast<int>(site), m)) return;
    }
  }
}

TEST_F(SiteSweep, RandomSitesOnRandomDays) {
  const int count = sanitized_build ? 1500 : 4000;
  for (int i = 0; i < count; ++i) {
    const int site = static_cast<int>(random_() % sites_.size());
    const int month_index = static_cast<int>(random_() % (201 * 12));
    if (!sweep(site, some_moment(1900 + month_index / 12, 1 + month_index % 12, random_))) return;
  }
}

}  // namespace
}  // namespace tovalin::stress
