// The almanac's columns as data (documents/quantities.h).

#include "documents/quantities.h"

namespace tovalin::documents {

namespace {

using enum quantity;
using kind = quantity_kind;
using ev = day_event;

}  // namespace

// Definitions follow the model: sun and moon positions are geocentric, and
// every target altitude carries the body's horizontal parallax, so that it
// holds as seen from the site.
constexpr std::array<quantity_row, 35> quantity_table = {{
    {dawn,
     "dawn",
     kind::event_time,
     ev::dawn,
     {"dawn", nullptr},
     {"夜明け", "Dawn"},
     {"夜明け: 太陽の中心が高度 −7°21′40″ を昇る時刻（観測地から見た高度、大気差なし）。",
      "Dawn: the sun's centre rises through −7°21′40″ (seen from the site, no refraction)."}},
    {sunrise,
     "sunrise",
     kind::event_time,
     ev::sunrise,
     {"sunrise", nullptr},
     {"日の出", "Sunrise"},
     {"日の出: 太陽の上縁が地平線に昇る時刻（大気差 35′08″）。",
      "Sunrise: the sun's upper limb rises through the horizon, with 35′08″ of refraction."}},
    {sunrise_bearing,
     "sunrise_bearing",
     kind::bearing,
     ev::sunrise,
     {"sunrise_bearing", "sunrise_azimuth"},
     {"方位", "Bearing"},
     {"方位: "
      "日の出・日の入・月の出・月の入の時刻の方位角（北から東回りの度）と、時計の窓の方位の表記。",
      "Bearing: the azimuth at sunrise, sunset, moonrise or moonset (degrees from north through "
      "east), with the clock window's bearing text."}},
    {sunset,
     "sunset",
     kind::event_time,
     ev::sunset,
     {"sunset", nullptr},
     {"日の入", "Sunset"},
     {"日の入: 太陽の上縁が地平線に沈む時刻（大気差 35′08″）。",
      "Sunset: the sun's upper limb sets through the horizon, with 35′08″ of refraction."}},
    {sunset_bearing,
     "sunset_bearing",
     kind::bearing,
     ev::sunset,
     {"sunset_bearing", "sunset_azimuth"},
     {"方位", "Bearing"},
     {"方位: "
      "日の出・日の入・月の出・月の入の時刻の方位角（北から東回りの度）と、時計の窓の方位の表記。",
      "Bearing: the azimuth at sunrise, sunset, moonrise or moonset (degrees from north through "
      "east), with the clock window's bearing text."}},
    {dusk,
     "dusk",
     kind::event_time,
     ev::dusk,
     {"dusk", nullptr},
     {"日暮れ", "Dusk"},
     {"日暮れ: 太陽の中心が高度 −7°21′40″ に沈む時刻（観測地から見た高度、大気差なし）。",
      "Dusk: the sun's centre sets through −7°21′40″ (seen from the site, no refraction)."}},
    {moonrise,
     "moonrise",
     kind::event_time,
     ev::moonrise,
     {"moonrise", nullptr},
     {"月の出", "Moonrise"},
     {"月の出: 月の中心が地平線に昇る時刻（大気差 35′08″）。",
      "Moonrise: the moon's centre rises through the horizon, with 35′08″ of refraction."}},
    {moonrise_bearing,
     "moonrise_bearing",
     kind::bearing,
     ev::moonrise,
     {"moonrise_bearing", "moonrise_azimuth"},
     {"方位", "Bearing"},
     {"方位: "
      "日の出・日の入・月の出・月の入の時刻の方位角（北から東回りの度）と、時計の窓の方位の表記。",
      "Bearing: the azimuth at sunrise, sunset, moonrise or moonset (degrees from north through "
      "east), with the clock window's bearing text."}},
    {moonset,
     "moonset",
     kind::event_time,
     ev::moonset,
     {"moonset", nullptr},
     {"月の入", "Moonset"},
     {"月の入: 月の中心が地平線に沈む時刻（大気差 35′08″）。",
      "Moonset: the moon's centre sets through the horizon, with 35′08″ of refraction."}},
    {moonset_bearing,
     "moonset_bearing",
     kind::bearing,
     ev::moonset,
     {"moonset_bearing", "moonset_azimuth"},
     {"方位", "Bearing"},
     {"方位: "
      "日の出・日の入・月の出・月の入の時刻の方位角（北から東回りの度）と、時計の窓の方位の表記。",
      "Bearing: the azimuth at sunrise, sunset, moonrise or moonset (degrees from north through "
      "east), with the clock window's bearing text."}},
    {moon_age,
     "moon_age",
     kind::moon_age,
     ev::moonrise,
     {"moon_age_noon", nullptr},
     {"月齢", "Moon age"},
     {"月齢: 地方時 12 "
      "時の正午月齢（直前の朔からの日数。時計の窓のモデルにより、その朔は月相の朔と "
      "2 分以内で合う）。",
      "Moon age: days since the last new moon, at 12:00 local time, on the clock window's model "
      "(its new moons lie within two minutes of the phase column's)."}},
    {new_moon,
     "new_moon",
     kind::new_moon,
     ev::moonrise,
     {"new_moon", nullptr},
     {"新月", "New moon"},
     {"新月: その日の朔の時刻（月相と同じ精密な朔）。",
      "New moon: the time of the day's new moon (the phase column's)."}},
    {civil_dawn,
     "civil_dawn",
     kind::event_time,
     ev::civil_dawn,
     {"civil_dawn", nullptr},
     {"市民薄明始", "Civil dawn"},
     {"市民薄明: 太陽の中心が高度 −6° "
      "を昇る（始）・に沈む（終）時刻（観測地から見た高度、大気差なし）。",
      "Civil twilight: the sun's centre at −6° rising (dawn) and setting (dusk), seen from the "
      "site, no refraction."}},
    {civil_dusk,
     "civil_dusk",
     kind::event_time,
     ev::civil_dusk,
     {"civil_dusk", nullptr},
     {"市民薄明終", "Civil dusk"},
     {"市民薄明: 太陽の中心が高度 −6° "
      "を昇る（始）・に沈む（終）時刻（観測地から見た高度、大気差なし）。",
      "Civil twilight: the sun's centre at −6° rising (dawn) and setting (dusk), seen from the "
      "site, no refraction."}},
    {nautical_dawn,
     "nautical_dawn",
     kind::event_time,
     ev::nautical_dawn,
     {"nautical_dawn", nullptr},
     {"航海薄明始", "Naut. dawn"},
     {"航海薄明: 太陽の中心が高度 −12° "
      "を昇る（始）・に沈む（終）時刻（観測地から見た高度、大気差なし）。",
      "Nautical twilight: the sun's centre at −12° rising (dawn) and setting (dusk), seen from the "
      "site, no refraction."}},
    {nautical_dusk,
     "nautical_dusk",
     kind::event_time,
     ev::nautical_dusk,
     {"nautical_dusk", nullptr},
     {"航海薄明終", "Naut. dusk"},
     {"航海薄明: 太陽の中心が高度 −12° "
      "を昇る（始）・に沈む（終）時刻（観測地から見た高度、大気差なし）。",
      "Nautical twilight: the sun's centre at −12° rising (dawn) and setting (dusk), seen from the "
      "site, no refraction."}},
    {astronomical_dawn,
     "astronomical_dawn",
     kind::event_time,
     ev::astronomical_dawn,
     {"astronomical_dawn", nullptr},
     {"天文薄明始", "Astr. dawn"},
     {"天文薄明: 太陽の中心が高度 −18° "
      "を昇る（始）・に沈む（終）時刻（観測地から見た高度、大気差なし）。",
      "Astronomical twilight: the sun's centre at −18° rising (dawn) and setting (dusk), seen "
      "from the site, no refraction."}},
    {astronomical_dusk,
     "astronomical_dusk",
     kind::event_time,
     ev::astronomical_dusk,
     {"astronomical_dusk", nullptr},
     {"天文薄明終", "Astr. dusk"},
     {"天文薄明: 太陽の中心が高度 −18° "
      "を昇る（始）・に沈む（終）時刻（観測地から見た高度、大気差なし）。",
      "Astronomical twilight: the sun's centre at −18° rising (dawn) and setting (dusk), seen "
      "from the site, no refraction."}},
    {solar_transit,
     "solar_transit",
     kind::event_time,
     ev::solar_transit,
     {"solar_transit", nullptr},
     {"南中", "Transit"},
     {"南中: 太陽が子午線を通る（時角が 0 を増す向きに通る、上方通過）時刻。",
      "Transit: the sun crosses the meridian (hour angle rising through 0, upper culmination)."}},
    {solar_transit_altitude,
     "solar_transit_altitude",
     kind::transit_altitude,
     ev::solar_transit,
     {"solar_transit_altitude", nullptr},
     {"南中高度", "Altitude"},
     {"南中高度: 南中時の太陽の中心の高度（度、大気差なし）。",
      "Transit altitude: the altitude of the sun's centre at transit, degrees, without "
      "refraction."}},
    {moon_transit,
     "moon_transit",
     kind::event_time,
     ev::moon_transit,
     {"moon_transit", nullptr},
     {"月の南中", "Moon transit"},
     {"月の南中: 月が子午線を通る（上方通過）時刻。月の南中のない日もある。",
      "Moon transit: the moon crosses the meridian (upper culmination); some days have none."}},
    {day_length,
     "day_length",
     kind::day_length,
     ev::sunrise,
     {"day_length", nullptr},
     {"昼の長さ", "Daylight"},
     {"昼の長さ: "
      "その日のうちに太陽の中心が日の出の高度より上にある時間の合計。日の出と日の入をすべて数え、"
      "白夜は 24:00:00、極夜は 00:00:00。",
      "Day length: the time the sun's centre spends above its sunrise altitude during the local "
      "day, every rise and set counted: 24:00:00 in polar day, 00:00:00 in polar night."}},
    {illumination,
     "illumination",
     kind::illumination,
     ev::moonrise,
     {"illumination", "waxing"},
     {"輝面比", "Illum."},
     {"輝面比: 地方時 12 時の月の輝いて見える面積の割合 (1 − cos E) / 2（E は離角）。離角が 180° "
      "未満なら満ちていく月。",
      "Illumination: the illuminated fraction of the moon's disk at 12:00 local time, "
      "(1 − cos E) / 2 from the elongation E; waxing while E is below 180°."}},
    {phase,
     "phase",
     kind::phase,
     ev::moonrise,
     {"phase", "phase_time"},
     {"月相", "Phase"},
     {"月相: その日の朔・上弦・望・下弦の時刻。離角（月の視黄経 − 太陽の視黄経）が "
      "0°・90°・180°・270° "
      "になる時刻を秒まで、精密暦（ERFA）で求める。旧暦の月はこの朔の日に始まる。",
      "Phase: the day's new moon, first quarter, full moon or last quarter, when the elongation "
      "(the moon's apparent longitude minus the sun's) is 0°, 90°, 180° or 270°, to the second, "
      "from the precise ephemeris (ERFA); the lunisolar months begin on the days of these new "
      "moons."}},
    {holiday,
     "holiday",
     kind::holiday,
     ev::sunrise,
     {"holiday", nullptr},
     {"祝日", "Holiday"},
     {"祝日: "
      "日本時間で同じ日付の国民の祝日・休日（振替休日・国民の休日を含む）。その日の祝日法による。",
      "Holiday: Japan's national holiday or day off (substitute and citizens' holidays included) "
      "of the same date in Japan time (JST), by the law of that date."}},
    {solar_term,
     "solar_term",
     kind::solar_term,
     ev::sunrise,
     {"solar_term", nullptr},
     {"節気", "Solar term"},
     {"二十四節気: 日本時間で同じ日付に太陽の視黄経が 15° "
      "の倍数になる節気と、その時刻（このタイムゾーンの時刻。精密暦による）。",
      "Solar term: the term whose instant (the sun's apparent longitude a multiple of 15°, from "
      "the precise ephemeris) falls on the same date in Japan time (JST), with that instant on "
      "this zone's clock."}},
    {seasonal_day,
     "seasonal_day",
     kind::seasonal_days,
     ev::sunrise,
     {"seasonal_days", nullptr},
     {"雑節", "Seasonal day"},
     {"雑節: "
      "日本時間で同じ日付の節分・彼岸・社日・八十八夜・入梅・半夏生・土用・二百十日・二百二十日。",
      "Seasonal days: setsubun, higan, shanichi, the 88th night, nyūbai, hangeshō, doyō and the "
      "210th and 220th days falling on the same date in Japan time (JST)."}},
    {lunisolar,
     "lunisolar",
     kind::lunisolar,
     ev::sunrise,
     {"lunisolar", nullptr},
     {"旧暦", "Lunisolar"},
     {"旧暦: 日本時間で同じ日付の旧暦の月日。月は朔の日（JST）に始まり、冬至を含む月が 11 "
      "月、中気のない月が閏月。",
      "Lunisolar date (L marks a leap month) of the same date in Japan time (JST): a month begins "
      "on the JST date of its new moon; the month holding the winter solstice is the 11th, one "
      "without a principal term is leap."}},
    {rokuyo,
     "rokuyo",
     kind::rokuyo,
     ev::sunrise,
     {"rokuyo", nullptr},
     {"六曜", "Rokuyō"},
     {"六曜: 旧暦の月と日の和を 6 で割った余り（0 大安、1 赤口、2 先勝、3 友引、4 先負、5 仏滅）。",
      "Rokuyō: the lunisolar month plus day, modulo 6 (0 Taian, 1 Shakkō, 2 Senshō, 3 Tomobiki, "
      "4 Senbu, 5 Butsumetsu)."}},
    {stem_branch,
     "stem_branch",
     kind::stem_branch,
     ev::sunrise,
     {"stem_branch", nullptr},
     {"干支", "Day sign"},
     {"日の干支: 日本時間で同じ日付の六十干支（2024-01-01 が甲子）。",
      "Day sign: the sexagenary stem and branch of the same date in Japan time (JST), read in "
      "Japanese (2024-01-01 is kinoe-ne)."}},
    {moon_distance,
     "moon_distance",
     kind::moon_distance,
     ev::moonrise,
     {"moon_distance", nullptr},
     {"月の距離", "Moon dist."},
     {"月の距離: 地方時 12 時の地球の中心から月の中心までの距離（km。精密暦 ERFA による）。",
      "Moon distance: from the Earth's centre to the moon's at 12:00 local time, km (the precise "
      "ephemeris, ERFA)."}},
    {moon_diameter,
     "moon_diameter",
     kind::moon_diameter,
     ev::moonrise,
     {"moon_diameter", nullptr},
     {"視直径", "Moon diam."},
     {"月の視直径: 地方時 12 時に地球の中心から見た月の視直径（分角、29.4′ から 33.5′）。",
      "Moon diameter: the moon's apparent diameter seen from the Earth's centre at 12:00 local "
      "time, arcminutes (29.4′ to 33.5′)."}},
    {perigee,
     "perigee",
     kind::apsis,
     ev::moonrise,
     {"perigee", "perigee_distance"},
     {"近地点", "Perigee"},
     {"近地点・遠地点: 月の地心距離が極小・極大になる時刻と、その距離（km）。",
      "Perigee and apogee: the moon's geocentric distance least and greatest, the time and the "
      "distance in km."}},
    {apogee,
     "apogee",
     kind::apsis,
     ev::moonrise,
     {"apogee", "apogee_distance"},
     {"遠地点", "Apogee"},
     {"近地点・遠地点: 月の地心距離が極小・極大になる時刻と、その距離（km）。",
      "Perigee and apogee: the moon's geocentric distance least and greatest, the time and the "
      "distance in km."}},
    {eclipse,
     "eclipse",
     kind::eclipse,
     ev::moonrise,
     {"eclipse", nullptr},
     {"日食・月食", "Eclipse"},
     {"日食・月食: 食の最大がその日にある食の種類と、観測地（標高 0 m）での食の始め・最大・終わりの"
      "時刻と食分（日食は第1接触・食の最大・第4接触と太陽の直径の欠ける割合、月食は本影食の始め・"
      "最大・終わりと本影食分、半影月食は半影食の始め・最大・終わりと半影食分）。食のあいだ太陽・"
      "月が地平線の下なら「見えない」。",
      "Eclipse: the eclipse whose greatest eclipse falls on the day, with its start, maximum and "
      "end at the site (height 0 m) and its magnitude there (solar: first contact, maximum, last "
      "contact and the fraction of the sun's diameter covered; lunar: the umbral contacts and the "
      "umbral magnitude, or for a penumbral eclipse the penumbral ones); \"not visible\" when the "
      "body stays below the horizon."}},
}};

namespace {

// Proves at compile time that row i of quantity_table describes the quantity whose value is i. The
// enumeration gives no explicit values, so its members count up from 0 in written order: dawn is
// 0, sunrise 1, and so on to eclipse at 34, which makes 35 rows. A new quantity therefore needs
// its row at the same position as its enumerator, and the array size has to grow both here and in
// the header's extern declaration. The function can stand only after the table, because it reads
// the finished constexpr array.
constexpr bool rows_follow_the_enumeration() {
  // The loop runs over the array's declared size, not over the rows actually written. That also
  // catches a size raised without a row to match: with 36 elements and 35 rows, the last element
  // is zero-filled, its id reads as dawn (0), and the comparison 0 against 35 fails. The opposite
  // slip, more rows than the declared size, does not get this far, since the initializer itself
  // then fails to compile.
  for (std::size_t i = 0; i < quantity_table.size(); ++i) {
    // quantity is a scoped enumeration and does not convert to a number by itself, so the cast
    // makes it comparable with the unsigned index. The first mismatch settles the answer. If the
    // perigee and apogee rows changed places, index 32 would hold apogee, whose value is 33, and
    // the check would return false. A row copied from its neighbour with the id left unchanged
    // fails in the same way, which matters here because many neighbouring rows look alike.
    if (static_cast<std::size_t>(quantity_table[i].id) != i) return false;
  }
  // Reached only when each id equals its position. Ids are then also unique, since two rows with
  // the same id cannot both sit at the index of that value. The check covers the id alone: the
  // name, kind, event, keys and texts of a row are not compared with anything, so a wrong event
  // beside a right id still compiles and has to be caught by reading the row.
  return true;
}
// Stops the build when a row is out of place, at no cost at run time. The assertion belongs in
// this file because the header only declares the table extern, so other files cannot evaluate its
// contents while compiling. What it protects is the lookup by quantity: were the sunrise and
// sunset rows exchanged, asking for sunrise would yield the row with the heading "Sunset" and the
// event sunset, and the text, CSV and JSON cells, which take kind and event from that row, would
// all show the wrong time.
static_assert(rows_follow_the_enumeration(), "quantity_info indexes the table by the quantity");

}  // namespace

}  // namespace tovalin::documents
