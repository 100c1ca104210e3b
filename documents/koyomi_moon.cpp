/*
 * Turns the computed eclipses and full moons of a year into two tables of finished text in one
 * language, with the notes that explain them. An eclipse gives a row for the whole Earth and, when
 * the summary has a site, a second row for that site right below it. The rows are lists of cells
 * matched to the headings by position alone, so a new column must be added to the headings, the
 * alignment flags and each row builder together. Nothing is escaped here; that is left to whoever
 * writes the sections out.
 */
#include "documents/koyomi_moon.h"

#include "documents/figure_text.h"
#include "text/number_text.h"

namespace tovalin::documents {

namespace {

constexpr bilingual eclipses_title = {"日食・月食", "Eclipses"};
constexpr bilingual full_moons_title = {"最も近い満月・最も遠い満月",
                                        "The nearest and the farthest full moon"};
constexpr bilingual nearest = {"最も近い満月", "Nearest full moon"};
constexpr bilingual farthest = {"最も遠い満月", "Farthest full moon"};
constexpr bilingual name_column = {"名称", "Name"};
constexpr bilingual date_column = {"月日", "Date"};
constexpr bilingual time_column = {"時刻", "Time"};
constexpr bilingual distance_heading = {"距離 (km)", "Distance (km)"};
constexpr bilingual start_heading = {"食の始め", "Begins"};
constexpr bilingual maximum_heading = {"食の最大", "Greatest"};
constexpr bilingual end_heading = {"食の終わり", "Ends"};
constexpr bilingual magnitude_heading = {"食分", "Magnitude"};
constexpr bilingual where_heading = {"地点", "Where"};
constexpr bilingual whole_earth = {"地球全体", "Whole Earth"};
constexpr bilingual not_visible = {"見えない", "not visible"};
// Differs from not_visible: this one is for a site where the eclipse has no maximum at all, the
// other for one that takes place but cannot be seen there.
constexpr bilingual none_here = {"起こらない", "none"};
constexpr bilingual japan_heading = {"日本から", "From Japan"};
constexpr bilingual seen_in = {"見える", "seen"};

// "見える（北海道・本州）" / "seen (Hokkaido, Honshu)", "見えない" / "not
// visible"; empty when not asked.
std::string japan_text(const eclipse_entry& e, language lang) {
  // An unset list means the question was not asked and gives an empty cell; a list that is set but
  // empty means seen nowhere in Japan.
  if (!e.seen_in_japan) return "";
  if (e.seen_in_japan->empty()) return not_visible(lang);
  static const struct {
    const char* ja;
    const char* en;
  } names[] = {{"北海道", "Hokkaido"},
               {"本州", "Honshu"},
               {"四国", "Shikoku"},
               {"九州", "Kyushu"},
               {"沖縄", "Okinawa"}};
  std::string regions;
  // The regions arrive under their Japanese names in either language, so the lookup compares with
  // the ja column and then picks the wording. Their order is that of the eclipse's list, not of
  // the table, and a name outside the table adds nothing.
  for (const std::string& r : *e.seen_in_japan)
    for (const auto& n : names)
      if (r == n.ja)
        regions += (regions.empty()        ? ""
                    : lang == language::ja ? "・"
                                           : ", ") +
                   std::string(lang == language::ja ? n.ja : n.en);
  return std::string(seen_in(lang)) +
         (lang == language::ja ? "（" + regions + "）" : " (" + regions + ")");
}

// "3月3日" / "Mar 3" of a JST reading.
std::string date_of(const almanac::zoned_instant& at, language lang) {
  return month_day(time::to_sys_days(almanac::local_date(at)), lang);
}

// "hh:mm" of a JST reading rounded to the minute.
std::string clock_of_jst(const almanac::zoned_instant& at) {
  // The clock reading is turned back into an instant because hour_minute works on instants. The
  // reading must be in JST: one of another zone would be taken for Japan's time and come out
  // shifted.
  return hour_minute(time::from_japan_time(at.clock));
}

// Accepts null, so that a contact that was not found becomes an empty cell.
std::string time_of(const eclipse_moment* m) {
  return m ? clock_of_jst(m->at) : "";
}

// Returns a pointer into the eclipse's own contacts, valid only while the eclipse lives and the
// list is unchanged, or null when no contact has that name.
const eclipse_moment* contact(const eclipse_entry& e, const char* name) {
  for (const eclipse_moment& m : e.contacts)
    if (m.name == name) return &m;
  return nullptr;
}

// The whole Earth's row: a lunar eclipse's umbral (or penumbral) contacts
// and magnitude, a solar eclipse's greatest eclipse and magnitude.
std::vector<std::string> global_row(const eclipse_entry& e, language lang) {
  // Three shared cells here and five more in either branch below make the eight columns of
  // eclipses_section.
  std::vector<std::string> row{eclipse_title(e, lang), date_of(e.greatest, lang),
                               whole_earth(lang)};
  // Begin and end stay blank for a solar eclipse, as they depend on the place; the site's row
  // gives them. The Japanese table shows the fraction of the diameter, or the plain magnitude when
  // that is missing, and the English one shows the magnitude.
  if (e.solar) {
    // 食分 as the national observatory counts it, also in annularity.
    row.insert(
        row.end(),
        {"", clock_of_jst(e.greatest), "",
         dot_decimals(
             lang == language::ja ? e.diameter_fraction.value_or(e.magnitude) : e.magnitude, 3),
         japan_text(e, lang)});
    return row;
  }
  // A penumbral eclipse never touches the umbra, so its row takes P1, P4 and the penumbral
  // magnitude in place of U1, U4 and the umbral one. That magnitude is read without a check and
  // must be set for this type.
  const bool penumbral = e.type == "penumbral";
  row.insert(row.end(), {time_of(contact(e, penumbral ? "P1" : "U1")), clock_of_jst(e.greatest),
                         time_of(contact(e, penumbral ? "P4" : "U4")),
                         dot_decimals(penumbral ? *e.penumbral_magnitude : e.magnitude, 3),
                         japan_text(e, lang)});
  return row;
}

// A site without a name is shown by its coordinates: latitude 35.5 and longitude 139.25 give
// "35.5000, 139.2500".
std::vector<std::string> local_row(const eclipse_entry& e, const eclipse_site& s, language lang) {
  std::string where =
      s.name.empty() ? dot_decimals(s.latitude, 4) + ", " + dot_decimals(s.longitude, 4) : s.name;
  const almanac::eclipse_outline o = almanac::outline_of(e);
  // The order of the two tests matters: an eclipse that does not reach the site must say "none",
  // not "not visible". Both early rows still have eight cells, with the wording in the "Begins"
  // column.
  if (!o.maximum) return {"", "", where, none_here(lang), "", "", "", ""};
  if (!o.visible) return {"", "", where, not_visible(lang), "", "", "", ""};
  // Follows the same choice by language as the whole Earth's row, so that the two magnitudes can
  // be compared. Testing e.solar first means e.local is not read for a lunar eclipse; a solar one
  // that gets this far must have it.
  const double magnitude = e.solar && lang == language::ja && e.local->diameter_fraction
                               ? *e.local->diameter_fraction
                               : o.magnitude;
  // Name and date are blank because the row above holds them, and so is the last cell, since the
  // verdict on Japan does not depend on the site.
  return {"",
          "",
          where,
          time_of(o.start),
          time_of(o.maximum),
          time_of(o.end),
          dot_decimals(magnitude, 3),
          ""};
}

koyomi_section eclipses_section(const koyomi_moon& m, language lang) {
  koyomi_section s{
      "eclipses",
      eclipses_title(lang),
      {name_column(lang), date_column(lang), where_heading(lang), start_heading(lang),
       maximum_heading(lang), end_heading(lang), magnitude_heading(lang), japan_heading(lang)},
      {false, false, false, true, true, true, true, false},
      {},
      {}};
  // Each row pushed needs its own entry in red_rows, because the page writer looks the colour up
  // by row number. A year without eclipses leaves a table with headings and no rows.
  for (const eclipse_entry& e : m.eclipses) {
    s.rows.push_back(global_row(e, lang));
    s.red_rows.push_back(false);
    if (!m.site) continue;
    s.rows.push_back(local_row(e, *m.site, lang));
    s.red_rows.push_back(false);
  }
  return s;
}

koyomi_section full_moons_section(const koyomi_moon& m, language lang) {
  koyomi_section s{
      "full_moons",
      full_moons_title(lang),
      {name_column(lang), date_column(lang), time_column(lang), distance_heading(lang)},
      {false, false, true, true},
      {},
      {}};
  // Pairs each label with a pointer to its event, so one loop body serves both without copying the
  // events. The pointers lead into m, which outlives the loop.
  for (const auto& [name, a] : {std::pair{nearest(lang), &m.nearest_full_moon},
                                std::pair{farthest(lang), &m.farthest_full_moon}}) {
    s.rows.push_back(
        {name, date_of(a->at, lang), clock_of_jst(a->at), dot_decimals(a->distance_km, 0)});
    s.red_rows.push_back(false);
  }
  return s;
}

}  // namespace

std::vector<koyomi_section> koyomi_moon_sections(const koyomi_moon& moon, language lang) {
  return {eclipses_section(moon, lang), full_moons_section(moon, lang)};
}

// Fixed text that does not depend on the year's data, so it also mentions a site when none was
// given. It describes the choices made in global_row and local_row and has to change with them.
// The Japanese notes alone explain the fraction of the diameter, as only the Japanese table shows
// it.
std::vector<std::string> koyomi_moon_notes(language lang) {
  if (lang == language::ja) {
    return {
        "日食は地球全体での食の最大の時刻と食分、地点を指定すればその地点（標高 0 m）の第1接触・食"
        "の最大・第4接触と食分。月食は本影食の始め・食の最大・本影食の終わりと本影食分（半影月食は"
        "半影食）。地球の影はダンジョンの方法で拡大。",
        "日食の食分は太陽の直径のうち月に隠される割合（両者の中心を結ぶ線に沿って測り、金環食・皆既"
        "食の"
        "間も同じ。国立天文台の暦と同じ定義）。「日本から」は北海道・本州・四国・九州・沖縄の 14 "
        "地点"
        "（海面、大気差なし）のどこかで食の一部が地平線より上にあるかどうか。",
        "満月の距離は地球の中心から月の中心まで（km、精密暦 ERFA）。",
    };
  }
  return {
      "Solar eclipses: the whole Earth's greatest eclipse and magnitude, and at a site given "
      "(height "
      "0 m) its first contact, maximum, last contact and magnitude. Lunar eclipses: the umbral "
      "contacts and greatest eclipse with the umbral magnitude (penumbral ones for a penumbral "
      "eclipse); the Earth's shadow enlarged by Danjon's rule.",
      "From Japan: whether some of the eclipse is above the horizon at one of 14 places of "
      "Hokkaido, Honshu, Shikoku, Kyushu and Okinawa (sea level, no refraction).",
      "Full moons' distances: the Earth's centre to the moon's, km (precise ephemeris, ERFA).",
  };
}

}  // namespace tovalin::documents
