#pragma once
// The seven periodic series of the sun and moon models. Each table is closed
// by the row {-1, -1, -1}; rows are summed in stored order.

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
