/*
 * Gives TT minus UT1 in seconds for a decimal year, from a constant, a yearly table, a cubic
 * bridge or a quadratic, depending on the year. Neighbouring pieces agree where they meet, so the
 * result has no jump there. decimal_year turns a Julian date into the argument that
 * delta_t_at_year takes.
 */
#include "precise/delta_t.h"

#include <array>
#include <cmath>

namespace tovalin::precise {

namespace {

// Delta T on 1 January of 1900, 1901, ... 2026, seconds. 1900-1973:
// McCarthy and Babcock (1986), the USNO's historic_deltat.data; 1974-2026:
// the USNO's deltat.data (IERS determinations), its row for 1 January.
constexpr int first_year = 1900;
// A new year needs another entry, a larger array size and a later delta_t_last_observed_year
// together; the cubic then starts from the new value by itself.
constexpr std::array<double, 127> observed = {
    -2.70,   -1.48,   -0.08,   1.26,    2.59,    3.92,    5.20,
    6.29,    7.68,    9.13,  // 1900-1909
    10.38,   11.64,   13.23,   14.69,   16.00,   17.19,   18.19,
    19.13,   20.14,   20.86,  // 1910-1919
    21.41,   22.06,   22.51,   23.01,   23.46,   23.63,   23.95,
    24.39,   24.34,   24.10,  // 1920-1929
    24.02,   23.98,   23.89,   23.93,   23.88,   23.91,   23.76,
    23.91,   23.96,   24.04,  // 1930-1939
    24.35,   24.82,   25.30,   25.77,   26.27,   26.76,   27.27,
    27.77,   28.25,   28.70,  // 1940-1949
    29.15,   29.57,   29.97,   30.36,   30.72,   31.07,   31.349,
    31.677,  32.166,  32.671,  // 1950-1959
    33.150,  33.584,  33.992,  34.466,  35.030,  35.738,  36.546,
    37.429,  38.291,  39.204,  // 1960-1969
    40.182,  41.170,  42.227,  43.373,  44.4841, 45.4761, 46.4567,
    47.5214, 48.5344, 49.5862,  // 1970-1979
    50.5387, 51.3808, 52.1668, 52.9565, 53.7882, 54.3427, 54.8713,
    55.3222, 55.8197, 56.3000,  // 1980-1989
    56.8553, 57.5653, 58.3092, 59.1218, 59.9845, 60.7853, 61.6287,
    62.2950, 62.9659, 63.4673,  // 1990-1999
    63.8285, 64.0908, 64.2998, 64.4734, 64.5736, 64.6876, 64.8452,
    65.1464, 65.4573, 65.7768,  // 2000-2009
    66.0699, 66.3246, 66.6030, 66.9069, 67.2810, 67.6439, 68.1024,
    68.5927, 68.9676, 69.2202,                                      // 2010-2019
    69.3612, 69.3594, 69.2945, 69.2039, 69.1752, 69.1377, 69.1099,  // 2020-2026
};
static_assert(first_year + observed.size() - 1 == delta_t_last_observed_year,
              "one observed value per year through the last observed year");

// Espenak and Meeus (2006), 2050-2150: the value and its slope (s/year).
double espenak_meeus(double year) {
  const double u = (year - 1820) / 100;
  return -20 + 32 * u * u - 0.5628 * (2150 - year);
}
// The derivative of espenak_meeus, 2.0348 at 2050. The two must change together, or the curve gets
// a kink at the join.
double espenak_meeus_slope(double year) {
  return 0.64 * (year - 1820) / 100 + 0.5628;
}

constexpr double prediction_joins = 2050;

// The cubic Hermite from the last observed value (slope 0) to the
// Espenak-Meeus curve at 2050.
double prediction(double year) {
  const double h = prediction_joins - delta_t_last_observed_year;
  const double s = (year - delta_t_last_observed_year) / h;  // [0, 1]
  const double p0 = observed.back();
  const double p1 = espenak_meeus(prediction_joins);
  // The Hermite form wants the slope per unit of s, not per year: 2.0348 times 24 years is about
  // 48.84.
  const double m1 = espenak_meeus_slope(prediction_joins) * h;
  const double s2 = s * s;
  const double s3 = s2 * s;
  return (2 * s3 - 3 * s2 + 1) * p0 + (-2 * s3 + 3 * s2) * p1 + (s3 - s2) * m1;
}

}  // namespace

double delta_t_at_year(double year) {
  // The negated test also holds for NaN, which therefore gives the first value.
  if (!(year > first_year)) return observed.front();
  if (year < delta_t_last_observed_year) {
    const double k = std::floor(year - first_year);
    const auto i = static_cast<std::size_t>(k);
    const double f = year - first_year - k;  // [0, 1)
    // 1950.5 gives i = 50 and f = 0.5, halfway from 29.15 to 29.57: 29.36. Below 2026 i is at most
    // 125, so i + 1 stays inside the table.
    return observed[i] + f * (observed[i + 1] - observed[i]);
  }
  if (year < prediction_joins) return prediction(year);
  return espenak_meeus(year);
}

double decimal_year(double jd) {
  return 2000 + (jd - 2451544.5) / 365.2425;
}

}  // namespace tovalin::precise
