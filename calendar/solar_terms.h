#pragma once
// The 24 solar terms (二十四節気) by the 定気法: the instants at which the
// sun's apparent longitude of date (precise/positions.h) is a multiple of
// 15 degrees. Those at multiples of 30 are the principal terms (中気),
// which number the lunisolar months.

#include <span>
#include <vector>

#include "calendar/instants.h"
#include "calendar/names.h"

namespace tovalin::calendar {

struct solar_term_info {
  int longitude;  // degrees, a multiple of 15 in [0, 345]
  name_pair name;
  bool principal;  // 中気 (a multiple of 30), else 節気
};

// The 24 terms in the order of the year, from 小寒 (285) to 冬至 (270).
std::span<const solar_term_info, 24> solar_term_table();

// The term at a longitude: a multiple of 15 in [0, 360).
const solar_term_info& solar_term_at(int longitude);

struct solar_term {
  int longitude;  // degrees, a multiple of 15 in [0, 345]
  instant at;
};

// The instant within 10 days of `guess` at which the sun's apparent
// longitude reaches `longitude` (degrees, any value; modulo 360); to a few
// milliseconds of the ephemeris. Throws std::runtime_error if the search
// fails, which the sun's steady motion excludes.
instant sun_reaches(double longitude, instant guess);

// The 24 terms whose JST dates lie in `year` (there are always 24 of them,
// 小寒 early in January to 冬至 late in December), in that order. Years 1900
// to 2100; outside the model's dates the result is an extrapolation.
std::vector<solar_term> solar_terms_of_year(int year);

// The term of that longitude (a multiple of 15) whose JST date lies in year.
instant solar_term_in_year(int year, int longitude);

}  // namespace tovalin::calendar
