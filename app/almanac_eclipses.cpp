/*
 * Finds eclipses for a site and shapes them for the window: a whole year's list, and the nearest
 * eclipse the site sees before or after a date. Each search fills an eclipse_request that runs
 * from a first day, held to the model's start, up to but not including an end day. listed() turns
 * a year's entries into display texts, and mark_eclipse_days carries them onto the table's rows.
 * The two caches keep one result each and search again when the site, the zone, or the date or
 * year differs.
 */
#include "app/almanac_eclipses.h"

#include <algorithm>

#include "almanac/calendar.h"
#include "almanac/eclipse_span.h"
#include "documents/figure_text.h"
#include "ephemeris/time_argument.h"
#include "text/date_text.h"

namespace tovalin {

namespace {

const documents::eclipse_moment* moment_named(const std::vector<documents::eclipse_moment>& list,
                                              const char* name) {
  for (const documents::eclipse_moment& m : list)
    if (m.name == name) return &m;
  return nullptr;
}

std::string minutes_of(const documents::eclipse_moment* m) {
  return m != nullptr ? documents::clock_text(m->at).substr(0, 5) : "--:--";
}

std::string date_text_of(civil_date d) {
  return month_day_ja(d.month, d.day) + "（" +
         documents::weekday_name(almanac::weekday(d), documents::language::ja) + "）";
}

// The contacts the list shows: beginning, maximum, end.
struct shown_contacts {
  const char* begins;
  const char* maximum;
  const char* ends;
};

// A partial or total lunar eclipse is timed from U1 to U4, the moon's whole passage through the
// umbra, so a total one includes its partial phases; a penumbral one never reaches the umbra and
// runs from P1 to P4.
shown_contacts contacts_of(const documents::eclipse_entry& e) {
  if (e.solar) return {"C1", "max", "C4"};
  if (e.type == "penumbral") return {"P1", "greatest", "P4"};
  return {"U1", "greatest", "U4"};
}

almanac_eclipse listed(documents::eclipse_entry entry, const documents::eclipse_site& site) {
  almanac_eclipse out;
  out.kind = documents::eclipse_title(entry, documents::language::ja);
  const shown_contacts shown = contacts_of(entry);
  if (entry.local) {
    const auto& moments = entry.local->moments;
    out.begins = minutes_of(moment_named(moments, shown.begins));
    out.maximum = minutes_of(moment_named(moments, shown.maximum));
    out.ends = minutes_of(moment_named(moments, shown.ends));
    out.visible = entry.local->visible;
    out.visible_text = out.visible ? "見える" : "見えない";
    const documents::eclipse_moment* max = moment_named(moments, shown.maximum);
    // The site's own maximum decides the date, since it can fall on the other side of midnight
    // from the greatest eclipse.
    out.date = almanac::local_date(max != nullptr ? max->at : entry.greatest);
  } else {
    out.begins = out.maximum = out.ends = minutes_of(nullptr);
    out.visible_text = "起こらない";
    out.date = almanac::local_date(entry.greatest);
  }
  out.date_text = date_text_of(out.date);
  out.picture = documents::make_eclipse_picture(entry, site);
  // Moved last, because moments refers into entry and the picture is made from it.
  out.entry = std::move(entry);
  return out;
}

civil_date next_day(civil_date d) {
  return civil_from_days(days_from_civil(d.year, d.month, d.day) + 1);
}

}  // namespace

almanac_eclipses year_eclipses(const almanac::site& where, const almanac::time_zone& zone,
                               int year) {
  const documents::eclipse_site site{where.name, where.latitude, where.longitude, 0};
  documents::eclipse_request request;
  request.site = site;
  request.zone = zone;
  // The model's range cuts 1900 and 2100 short.
  request.from = std::max(civil_date{year, 1, 1}, model_first_date, [](civil_date a, civil_date b) {
    return days_from_civil(a.year, a.month, a.day) < days_from_civil(b.year, b.month, b.day);
  });
  // The end is exclusive, hence January 1 of the next year, or 2100-03-01 in the last year, where
  // the model stops after 2100-02-28.
  request.to =
      year == model_last_date.year ? next_day(model_last_date) : civil_date{year + 1, 1, 1};
  almanac_eclipses out;
  out.year = year;
  out.title = documents::site_title(where, documents::language::ja) + " — " + std::to_string(year) +
              "年の日食・月食";
  for (documents::eclipse_entry& e : almanac::eclipses_in(request).eclipses)
    out.eclipses.push_back(listed(std::move(e), site));
  return out;
}

namespace {

documents::eclipse_request seen_request(const almanac::site& where,
                                        const almanac::time_zone& zone) {
  documents::eclipse_request r;
  r.site = documents::eclipse_site{where.name, where.latitude, where.longitude, 0};
  r.zone = zone;
  r.seen_only = true;
  r.penumbral = false;
  return r;
}

bool earlier_date(civil_date a, civil_date b) {
  return days_from_civil(a.year, a.month, a.day) < days_from_civil(b.year, b.month, b.day);
}

}  // namespace

std::optional<documents::eclipse_entry> next_seen_eclipse(const almanac::site& where,
                                                          const almanac::time_zone& zone,
                                                          civil_date from) {
  documents::eclipse_request r = seen_request(where, zone);
  // A date before the range starts the search at its first day; one after the range is not earlier
  // than r.to, which leaves nothing to search.
  r.from = earlier_date(from, model_first_date) ? model_first_date : from;
  r.to = next_day(model_last_date);
  if (!earlier_date(r.from, r.to)) return std::nullopt;
  r.next = 1;
  std::vector<documents::eclipse_entry> found = almanac::eclipses_in(r).eclipses;
  if (found.empty()) return std::nullopt;
  return std::move(found.front());
}

// Each window ends where the later one began, so no day is skipped or searched twice, and the last
// entry of the first window with a hit is the nearest. until itself is left out, as the end is
// exclusive. The loop stops once r.from has been held at the model's first date.
std::optional<documents::eclipse_entry> previous_seen_eclipse(const almanac::site& where,
                                                              const almanac::time_zone& zone,
                                                              civil_date until) {
  documents::eclipse_request r = seen_request(where, zone);
  // A year at a time backwards: a site sees an eclipse every year or two.
  for (civil_date end = until; earlier_date(model_first_date, end);) {
    // Capping the day at 28 keeps the date valid a year back: 2024-02-29 gives 2023-02-28, and
    // 2024-03-31 gives 2023-03-28, a slightly longer window.
    const civil_date start{end.year - 1, end.month, std::min(end.day, 28)};
    r.from = earlier_date(start, model_first_date) ? model_first_date : start;
    r.to = end;
    std::vector<documents::eclipse_entry> found = almanac::eclipses_in(r).eclipses;
    if (!found.empty()) return std::move(found.back());
    end = r.from;
  }
  return std::nullopt;
}

eclipse_soon next_eclipse_soon(const almanac::site& where, const almanac::time_zone& zone,
                               civil_date today) {
  if (earlier_date(today, model_first_date) || earlier_date(model_last_date, today)) return {};
  const std::optional<documents::eclipse_entry> e = next_seen_eclipse(where, zone, today);
  if (!e) return {};
  const civil_date day = almanac::local_date(e->greatest);
  // A gap of 31 days still counts: on March 1, an eclipse on April 1 is named and one on April 2
  // is not.
  if (days_from_civil(day.year, day.month, day.day) -
          days_from_civil(today.year, today.month, today.day) >
      31)
    return {};
  return {day, "日食・月食 " + date_text_of(day) +
                   documents::eclipse_title(*e, documents::language::ja)};
}

std::string eclipse_soon_text(const almanac::site& where, const almanac::time_zone& zone,
                              civil_date today) {
  return next_eclipse_soon(where, zone, today).text;
}

const eclipse_soon& eclipse_soon_cache::get(const almanac::site& where,
                                            const almanac::time_zone& zone, civil_date today) {
  // filled_ keeps the initial key from matching before anything was computed. The returned
  // reference is to the single stored result, so the next call with another key overwrites it.
  const bool same = filled_ && where.name == where_.name && where.latitude == where_.latitude &&
                    where.longitude == where_.longitude && zone.name() == zone_ && today == today_;
  if (!same) {
    soon_ = next_eclipse_soon(where, zone, today);
    where_ = where;
    zone_ = zone.name();
    today_ = today;
    filled_ = true;
  }
  return soon_;
}

const almanac_eclipses& eclipse_year_cache::get(const almanac::site& where,
                                                const almanac::time_zone& zone, int year) {
  // The year of the key is eclipses_.year itself, which year_eclipses sets. The new list is
  // computed before anything is stored, so a search that throws leaves the old key and list
  // matching.
  const bool same = filled_ && where.name == where_.name && where.latitude == where_.latitude &&
                    where.longitude == where_.longitude && zone.name() == zone_ &&
                    year == eclipses_.year;
  if (!same) {
    eclipses_ = year_eclipses(where, zone, year);
    where_ = where;
    zone_ = zone.name();
    filled_ = true;
  }
  return eclipses_;
}

// Adds to the texts already there, so it must run once on freshly made rows; a second run would
// repeat the names. 朔 becomes 朔 食, while a row with no phase text gets the eclipse's whole name.
void mark_eclipse_days(std::span<almanac_row> rows, const almanac_eclipses& year) {
  for (const almanac_eclipse& e : year.eclipses) {
    for (almanac_row& row : rows) {
      if (row.date != e.date) continue;
      row.eclipse = row.eclipse.empty() ? e.kind : row.eclipse + "・" + e.kind;
      // 食 after 朔 is the sun's, after 望 the moon's: short enough for the
      // phase's column; the whole name is the date's tooltip.
      row.phase_text = row.phase_text.empty() ? e.kind : row.phase_text + " 食";
    }
  }
}

}  // namespace tovalin
