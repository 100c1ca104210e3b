/*
 * Keeps the shared wording in one place: constant texts in two languages, and one table for the
 * names of the principal phases. The three phase functions all read that table through texts_of,
 * so a phase's full, short and machine names stand together in one row.
 */
#include "documents/conventions.h"

namespace tovalin::documents {

// Adjacent literals are joined without a space or a line break, so each English piece carries its
// own trailing space. The extern declaration in the header is what makes these constants visible
// to other files; a const alone would be local to this one.
const bilingual times_convention = {
    "時刻はタイムゾーンの地方時（秒未満は切り捨て）。各日を地方時 0 時から 30 分ごと（最後は翌日 0 "
    "時の 1 "
    "秒前）に調べ、1 秒まで二分して求める。23 時間・25 時間の日はその長さのまま調べる。",
    "Times are local to the zone, hh:nn:ss with the seconds truncated. Each day is sampled every "
    "half hour from its local midnight (the last sample one second before the next midnight) "
    "and bisected to one second; days of 23 or 25 hours are searched over their real length."};

const bilingual missing_convention = {
    "各現象はその日の最初のものだけを示す。ない日は --:--:--（CSV は空欄、JSON は null）。",
    "Only the first event of each kind in a day is given; a day without one shows --:--:-- "
    "(empty in CSV, null in JSON)."};

const bilingual positions_convention = {
    "位置はモデルの地心位置で、目標の高度に地平視差を含めて観測地から見た高度とする。方位角は北から"
    "東回りの度。",
    "Positions are the model's geocentric ones; target altitudes include the horizontal "
    "parallax, so that they hold as seen from the site. Azimuths in degrees from north through "
    "east."};

const bilingual repeated_hour_convention = {
    "時計を戻す日に二度ある時刻には、1 度目に a、2 度目に b を付ける（CSV と JSON は UTC "
    "との時差を添える）。",
    "In the hour repeated when the clocks go back, a marks a time on its first pass and b on its "
    "second (CSV and JSON give the UTC offset)."};

const bilingual window_convention = {
    "Asia/Tokyo の夜明け・日の出・日の入・日暮れ・月の出・月の入と方位は時計の窓の表示と同じ（tz "
    "データベースが夏時刻とする 1948〜1951 年の夏を除く）。",
    "For Asia/Tokyo, dawn, sunrise, sunset, dusk, moonrise, moonset and their bearings are "
    "exactly the clock window's (except in the daylight-saving summers of 1948 to 1951 that the "
    "tz database holds)."};

const bilingual date_heading = {"日付", "Date"};

namespace {

struct phase_names {
  const char* full_ja;
  const char* full_en;
  const char* short_en;
  const char* key;
};

// The rows must stand in the order of almanac::principal_phase, whose value is the index. A moved
// row would give wrong names wherever phases are written.
constexpr phase_names phase_texts[] = {
    {"朔", "new moon", "New", "new_moon"},
    {"上弦", "first quarter", "1st Q", "first_quarter"},
    {"望", "full moon", "Full", "full_moon"},
    {"下弦", "last quarter", "Last Q", "last_quarter"},
};

// There is no range check, so the phase must be one of the four enumerated values.
const phase_names& texts_of(almanac::principal_phase phase) {
  return phase_texts[static_cast<std::size_t>(phase)];
}

}  // namespace

const char* phase_name(almanac::principal_phase phase, language lang) {
  return lang == language::ja ? texts_of(phase).full_ja : texts_of(phase).full_en;
}

const char* phase_short_name(almanac::principal_phase phase, language lang) {
  // The Japanese names are one or two characters long and serve as their own short form.
  return lang == language::ja ? texts_of(phase).full_ja : texts_of(phase).short_en;
}

// The key takes no language, so programs reading it get the same word whichever language the
// document uses.
const char* phase_key(almanac::principal_phase phase) {
  return texts_of(phase).key;
}

}  // namespace tovalin::documents
