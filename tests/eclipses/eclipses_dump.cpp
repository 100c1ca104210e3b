// Every eclipse of 1900-03-01 to 2100-02-28, one line each, for the
// accuracy sweep (scripts/accuracy_eclipses.sh); not a test.
//   solar TYPE GREATEST_TT GAMMA MAGNITUDE
//   lunar TYPE GREATEST_TT GAMMA UMBRAL PENUMBRAL P1 P4

#include <cstdio>

#include "eclipses/lunar.h"
#include "eclipses/solar.h"
#include "precise/time_scales.h"

int main() {
  using namespace tovalin;
  const double from = precise::julian_date(1900, 3, 1);
  const double to = precise::julian_date(2100, 3, 1);
  for (const eclipses::solar_eclipse& e : eclipses::solar_eclipses(from, to))
    std::printf("solar %s %.7f %.5f %.5f\n", eclipses::solar_type_name(e.type), e.greatest_tt,
                e.gamma, e.magnitude);
  for (const eclipses::lunar_eclipse& e : eclipses::lunar_eclipses(from, to))
    std::printf("lunar %s %.7f %.5f %.5f %.5f %.7f %.7f\n", eclipses::lunar_type_name(e.type),
                e.greatest, e.gamma, e.umbral_magnitude, e.penumbral_magnitude, e.p1, e.p4);
}
