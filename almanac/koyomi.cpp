/*
 * Joins the calendar's part and the moon's part of one year.
 */
#include "almanac/koyomi.h"

namespace tovalin::almanac {

koyomi_record make_koyomi_record(int year, const std::optional<eclipse_site>& site) {
  return {calendar::make_koyomi(year), koyomi_moon_of(year, site)};
}

}  // namespace tovalin::almanac
