/*
 * Turns a computed year into tables of text cells, with a title and notes, in Japanese or English.
 * koyomi_sections calls one builder per table; each builder sets the headings and alignment, then
 * pushes a row and a red flag for each entry, so rows and red_rows stay the same length. Instants
 * are rounded to the minute before they are split into a JST date and a time, while entries that
 * are already days go directly to the date formatters. The functions keep no state, so they can be
 * called in any order.
 */
#include "documents/koyomi_sections.h"

#include "calendar/stem_branch.h"
#include "documents/figure_text.h"
#include "text/date_text.h"

namespace tovalin::documents {

namespace {

using calendar::instant;
using calendar::sys_days;

constexpr bilingual holidays_title = {"国民の祝日・休日", "National holidays and days off"};
constexpr bilingual terms_title = {"二十四節気", "The 24 solar terms"};
constexpr bilingual seasonal_title = {"雑節", "Seasonal days"};
constexpr bilingual phases_title = {"朔弦望", "Principal phases of the moon"};
constexpr bilingual viewing_title = {"月見", "Moon viewing"};
constexpr bilingual lunisolar_heading = {"旧暦", "Lunisolar date"};
constexpr bilingual sun_title = {"東京の日出入", "Sunrise and sunset in Tokyo"};
constexpr bilingual date_heading = {"月日", "Date"};
constexpr bilingual weekday_heading = {"曜", "Day"};
constexpr bilingual name_heading = {"名称", "Name"};
constexpr bilingual longitude_heading = {"太陽黄経", "Sun's longitude"};
constexpr bilingual time_heading = {"時刻", "Time"};
constexpr bilingual sunrise_heading = {"日の出", "Sunrise"};
constexpr bilingual sunset_heading = {"日の入り", "Sunset"};

// c_encoding counts from Sunday as 0 to Saturday as 6, and that number is what weekday_name
// receives. 2026-03-20, a Friday, passes 5.
const char* weekday_of(sys_days d, language lang) {
  return weekday_name(static_cast<int>(std::chrono::weekday{d}.c_encoding()), lang);
}

// The date and time columns of an instant rounded to the minute.
std::vector<std::string> when(instant t, language lang) {
  // Rounding comes before the date is taken, so that both cells move together at midnight:
  // 23:59:40 on March 20 gives March 21 and 00:00. With the date taken from t, the row would read
  // March 20, 00:00, a day early. hour_minute rounds again, which leaves a whole minute unchanged.
  const instant rounded = nearest_minute(t);
  return {month_day(calendar::jst_date(rounded), lang), hour_minute(rounded)};
}

std::string degrees(int longitude) {
  return std::to_string(longitude) + "°";
}

koyomi_section holidays_section(const calendar::koyomi_year& y, language lang) {
  // The values follow the field order of koyomi_section: key, title, headings, right_aligned, then
  // empty rows and red_rows. right_aligned needs one entry per heading, and each row one cell per
  // heading.
  koyomi_section s{"holidays",
                   holidays_title(lang),
                   {date_heading(lang), weekday_heading(lang), name_heading(lang)},
                   {false, false, false},
                   {},
                   {}};
  for (const calendar::holiday& h : y.holidays) {
    s.rows.push_back({month_day(h.date, lang), weekday_of(h.date, lang), name_in(h.name, lang)});
    // Each entry here is a day off, so its row is red; the other builders push false to keep one
    // flag per row.
    s.red_rows.push_back(true);
  }
  return s;
}

koyomi_section terms_section(const calendar::koyomi_year& y, language lang) {
  koyomi_section s{
      "solar_terms",
      terms_title(lang),
      {name_heading(lang), longitude_heading(lang), date_heading(lang), time_heading(lang)},
      {false, true, false, true},
      {},
      {}};
  for (const calendar::solar_term& t : y.solar_terms) {
    // The entry carries no name of its own here: the longitude is the key by which solar_term_at
    // finds it.
    std::vector<std::string> row = {name_in(calendar::solar_term_at(t.longitude).name, lang),
                                    degrees(t.longitude)};
    // The loop keeps the temporary vector from when alive, so its cells can be moved out. They
    // arrive as date, then time, which is the order of the last two headings.
    for (std::string& cell : when(t.at, lang)) row.push_back(std::move(cell));
    s.rows.push_back(std::move(row));
    s.red_rows.push_back(false);
  }
  return s;
}

koyomi_section seasonal_section(const calendar::koyomi_year& y, language lang) {
  koyomi_section s{
      "seasonal_days",
      seasonal_title(lang),
      {name_heading(lang), longitude_heading(lang), date_heading(lang), time_heading(lang)},
      {false, true, false, true},
      {},
      {}};
  for (const calendar::seasonal_day& d : y.seasonal_days) {
    // A seasonal day without a longitude still gets a cell, an empty one, so that the date and
    // time don't slide one column to the left.
    std::vector<std::string> row = {name_in(calendar::seasonal_name(d.kind), lang),
                                    d.longitude ? degrees(*d.longitude) : ""};
    // With an instant, the date cell comes from the rounded instant and not from d.date, so that
    // it agrees with the time beside it. Without one, only the date is known and the time cell
    // stays empty.
    if (d.at) {
      for (std::string& cell : when(*d.at, lang)) row.push_back(std::move(cell));
    } else {
      row.push_back(month_day(d.date, lang));
      row.push_back("");
    }
    s.rows.push_back(std::move(row));
    s.red_rows.push_back(false);
  }
  return s;
}

koyomi_section viewing_section(const calendar::koyomi_year& y, language lang) {
  koyomi_section s{
      "moon_viewing",
      viewing_title(lang),
      {name_heading(lang), date_heading(lang), weekday_heading(lang), lunisolar_heading(lang)},
      {false, false, false, false},
      {},
      {}};
  for (const calendar::moon_viewing_day& d : y.moon_viewing) {
    // Month 8, day 15 of the lunisolar calendar reads 8月15日 in Japanese and 8/15 in English, month
    // first in both.
    const std::string old_date =
        lang == language::ja
            ? std::to_string(d.lunisolar.month) + "月" + std::to_string(d.lunisolar.day) + "日"
            : std::to_string(d.lunisolar.month) + "/" + std::to_string(d.lunisolar.day);
    s.rows.push_back({name_in(calendar::moon_viewing_name(d.kind), lang), month_day(d.date, lang),
                      weekday_of(d.date, lang), old_date});
    s.red_rows.push_back(false);
  }
  return s;
}

koyomi_section phases_section(const calendar::koyomi_year& y, language lang) {
  koyomi_section s{"phases",
                   phases_title(lang),
                   {name_heading(lang), date_heading(lang), time_heading(lang)},
                   {false, false, true},
                   {},
                   {}};
  for (const calendar::lunar_phase& p : y.phases) {
    std::vector<std::string> row = {name_in(calendar::phase_name(p.quarter), lang)};
    // The name and the two cells from when make up the three columns.
    for (std::string& cell : when(p.at, lang)) row.push_back(std::move(cell));
    s.rows.push_back(std::move(row));
    s.red_rows.push_back(false);
  }
  return s;
}

koyomi_section sun_section(const calendar::koyomi_year& y, language lang) {
  koyomi_section s{"tokyo_sun",
                   sun_title(lang),
                   {date_heading(lang), sunrise_heading(lang), sunset_heading(lang)},
                   {false, true, true},
                   {},
                   {}};
  for (const calendar::tokyo_sun_day& d : y.tokyo_sun) {
    // A day without a sunrise or sunset shows dashes of the same width as hh:mm, which keeps the
    // column even. The two are tested separately, so one may be missing while the other is
    // printed.
    s.rows.push_back({month_day(d.date, lang), d.sunrise ? hour_minute(*d.sunrise) : "--:--",
                      d.sunset ? hour_minute(*d.sunset) : "--:--"});
    s.red_rows.push_back(false);
  }
  return s;
}

}  // namespace

// Hands back the pointer held in the pair without copying the text, so the result is good only as
// long as that text lives. Any language other than ja gets the English name.
const char* name_in(const calendar::name_pair& name, language lang) {
  return lang == language::ja ? name.ja : name.en;
}

std::string koyomi_title(const calendar::koyomi_year& y, language lang) {
  // Both languages print this name; the English title puts its reading in front of it.
  const std::string sign = calendar::stem_branch_name(y.stem_branch);
  if (lang == language::ja) return std::to_string(y.year) + "年（" + sign + "）暦要項";
  return "Calendar summary " + std::to_string(y.year) + " (" +
         calendar::stem_branch_reading(y.stem_branch) + ", " + sign + ")";
}

// The order of this list is the order in which the tables appear, since koyomi_all_sections keeps
// it and adds the moon's sections after it.
std::vector<koyomi_section> koyomi_sections(const calendar::koyomi_year& y, language lang) {
  return {holidays_section(y, lang), terms_section(y, lang),  seasonal_section(y, lang),
          viewing_section(y, lang),  phases_section(y, lang), sun_section(y, lang)};
}

// The notes describe how the cells were made, so a change to the rounding in nearest_minute or to
// the time zone has to be carried into both languages. Adjacent literals with no comma between
// them join into one note; each language has four.
std::vector<std::string> koyomi_notes(language lang) {
  if (lang == language::ja) {
    return {
        "時刻は日本標準時（UTC+9）、分未満は四捨五入。",
        "二十四節気・雑節の太陽黄経は視黄経（定気法）。朔弦望は月と太陽の視黄経の差が 0°・90°・"
        "180°・270° となる時刻。",
        "春分の日・秋分の日は計算した春分・秋分の日付。政府は毎年2月に翌年の日付を官報で公表する。"
        "それより先の年は計算による予測。",
        "日出入は旧東京天文台（東経 139°44′28.8869″、北緯 35°39′29.1572″、標高 0 m）で太陽の上辺"
        "が地平線に接する時刻（大気差 35′08″）。",
    };
  }
  return {
      "Times are Japan Standard Time (UTC+9), rounded to the nearest minute.",
      "Solar terms and seasonal days: the sun's apparent longitude of date (a multiple of 15° for "
      "a term). Phases: the moon's apparent longitude minus the sun's is 0°, 90°, 180° or 270°.",
      "The equinox days are the dates of the computed equinoxes. The government announces them "
      "each February for the next year; later years are the computed prediction.",
      "Sunrise and sunset: the sun's upper limb on the horizon (refraction 35′08″) at the old "
      "Tokyo Astronomical Observatory, 139°44′28.8869″E 35°39′29.1572″N, height 0 m.",
  };
}

std::string iso_jst(instant t) {
  // Adding the offset first makes the UTC-based arithmetic below yield JST fields. floor goes
  // toward the earlier second even before 1970, so local - day is never negative: 14:45:47.9 UTC
  // becomes 23:45:47.
  const auto local = std::chrono::floor<std::chrono::seconds>(t + calendar::japan_offset);
  const auto day = std::chrono::floor<std::chrono::days>(local);
  const std::chrono::hh_mm_ss<std::chrono::seconds> hms{local - day};
  const civil_date d = time::to_civil_date(day);
  // The printed offset is in seconds and comes from japan_offset_ms, while the shift above used
  // japan_offset; the two must stand for the same offset or the text would name another instant.
  return iso_8601(
      {d.year, d.month, d.day, static_cast<int>(hms.hours().count()),
       static_cast<int>(hms.minutes().count()), static_cast<int>(hms.seconds().count()), 0},
      static_cast<std::int32_t>(japan_offset_ms / 1000));
}

std::string iso_day(sys_days d) {
  return iso_date(time::to_civil_date(d));
}

// Makes no time zone conversion: the caller must already have the JST day, as when gets it from
// jst_date. The year is left out.
std::string month_day(sys_days d, language lang) {
  const civil_date c = time::to_civil_date(d);
  if (lang == language::ja) return month_day_ja(c.month, c.day);
  return std::string(month_short_name(c.month, lang)) + " " + std::to_string(c.day);
}

// Accepts an unrounded instant. The result wraps to 00:00 at the end of a day without saying so,
// so a caller that also prints the date must take it from the rounded instant, as when does.
std::string hour_minute(instant t) {
  const auto local = nearest_minute(t) + calendar::japan_offset;
  const std::chrono::hh_mm_ss<std::chrono::milliseconds> hms{
      local - std::chrono::floor<std::chrono::days>(local)};
  return hh_mm(static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()));
}

std::string compact_day(sys_days d) {
  std::string text = iso_day(d);
  // The later hyphen goes first, because erasing index 4 would move the other one to index 6:
  // 2026-03-20, then 2026-0320, then 20260320. The positions hold for years of four digits.
  text.erase(7, 1);
  text.erase(4, 1);
  return text;
}

instant nearest_minute(instant t) {
  // An exact half minute goes to the even minute: 10:00:30 gives 10:00 and 10:01:30 gives 10:02.
  return std::chrono::round<std::chrono::minutes>(t);
}

}  // namespace tovalin::documents
