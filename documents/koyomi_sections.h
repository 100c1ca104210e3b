#pragma once
// The summary's sections as rows of text cells, shared by the text, the
// page and their tests: what each table shows is decided once.

#include <chrono>
#include <string>
#include <vector>

#include "calendar/koyomi.h"
#include "documents/quantities.h"

namespace tovalin::documents {

struct koyomi_section {
  std::string key;    // "holidays", "solar_terms", ...
  std::string title;  // "国民の祝日・休日" / "National holidays and days off"
  std::vector<std::string> headings;
  std::vector<bool> right_aligned;
  std::vector<std::vector<std::string>> rows;
  std::vector<bool> red_rows;  // holidays and Sundays, as calendars print them
};

// The title line: "2026年（丙午）暦要項" / "Calendar summary 2026 (hinoe-uma)".
std::string koyomi_title(const calendar::koyomi_year& year, language lang);

// The sections in the order of the national almanac.
std::vector<koyomi_section> koyomi_sections(const calendar::koyomi_year& year, language lang);

// The notes printed below the tables: time scale, rounding, definitions.
std::vector<std::string> koyomi_notes(language lang);

// "2026-03-20T23:45:47+09:00": the JST reading truncated to the second.
std::string iso_jst(calendar::instant t);
// "2026-03-20".
std::string iso_day(calendar::sys_days d);
// "YYYYMMDD".
std::string compact_day(calendar::sys_days d);

// "1月6日" / "Jan 6": the month and day of a JST date.
std::string month_day(calendar::sys_days d, language lang);
// "hh:mm": the JST reading of an instant rounded to the nearest minute.
std::string hour_minute(calendar::instant t);

// The instant rounded to the nearest minute, as the almanac prints times.
calendar::instant nearest_minute(calendar::instant t);

const char* name_in(const calendar::name_pair& name, language lang);

}  // namespace tovalin::documents
