#pragma once
// The seven periodic series of the sun and moon models: truncated series in
// the time argument T, geocentric, for the ecliptic and equinox of date. Each
// table is closed by the row {-1, -1, -1}; rows are summed in stored order.
//
// How far the truncation goes, against libnova's full theories from 1950 to
// 2050 (largest difference seen; the tests hold the bound in brackets):
//   sun's longitude            0.007 degrees (0.01)   tests/ephemeris/sun_test.cpp
//   moon's longitude           0.025 degrees (0.04)   tests/ephemeris/moon_test.cpp
//   moon's latitude            0.008 degrees (0.015)  tests/ephemeris/moon_test.cpp
//   moon's horizontal parallax 0.0013 degrees (0.003) tests/ephemeris/moon_test.cpp

#include "ephemeris/angles.h"

namespace tovalin {

extern const series_row sun_longitude_terms[];
extern const series_row sun_distance_terms[];
extern const series_row moon_latitude_argument_terms[];
extern const series_row moon_latitude_terms[];
extern const series_row moon_longitude_argument_terms[];
extern const series_row moon_longitude_terms[];
extern const series_row moon_parallax_terms[];

}  // namespace tovalin
