#pragma once
// Delta T = TT - UT1, the stated model.
//
//  1900.0 to 2026.0   observed values at the start of each year, linearly
//                     interpolated: 1900 to 1973 the half-yearly table of
//                     McCarthy and Babcock (1986) as the USNO keeps it
//                     (historic_deltat.data), 1974 to 2026 the USNO's monthly
//                     determinations from IERS data (deltat.data), 1 January.
//  2026.0 to 2050.0   a prediction: the cubic that leaves the last observed
//                     value level (the Earth's rotation has kept Delta T near
//                     69 s since 2019) and joins the Espenak-Meeus
//                     polynomial of 2050-2150 with its value and slope.
//  2050.0 on          Espenak and Meeus (NASA, 2006):
//                     -20 + 32 u^2 - 0.5628 (2150 - y), u = (y - 1820) / 100.
//  before 1900.0      the first observed value (the calendar starts 1900-03-01).
//
// The prediction is uncertain by seconds within a decade and by tens of
// seconds by 2100; every instant after 2026 moves with it one for one in UT.

namespace tovalin::precise {

// Delta T in seconds at a decimal year (2026.0 is 2026-01-01 00:00), any
// finite value; continuous, about -2.7 s in 1900, 69.1 s in 2026, 203 s
// in 2100.
double delta_t_at_year(double year);

// The decimal year of a Julian date: 2000 + (jd - 2451544.5) / 365.2425,
// within a day of the calendar's year fraction.
double decimal_year(double jd);

// The last year whose 1 January holds an observed value.
inline constexpr int delta_t_last_observed_year = 2026;

}  // namespace tovalin::precise
