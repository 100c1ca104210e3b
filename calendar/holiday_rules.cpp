// The rules of the Act on National Holidays (昭和23年法律第178号) and its
// amendments, and the special acts, each row with the dates it held.

#include <array>

#include "calendar/holidays.h"

namespace tovalin::calendar {

namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::year;
using kind = holiday_rule_kind;

constexpr year_month_day ymd(int y, unsigned m, unsigned d) {
  return {year{y}, month{m}, day{d}};
}

// The act in force from 1948-07-20; the last date of the model's calendar.
constexpr year_month_day enacted = ymd(1948, 7, 20);
constexpr year_month_day open_end = ymd(2100, 12, 31);

constexpr name_pair coming_of_age = {"成人の日", "Coming of Age Day"};
constexpr name_pair emperors_birthday = {"天皇誕生日", "The Emperor's Birthday"};
constexpr name_pair greenery = {"みどりの日", "Greenery Day"};
constexpr name_pair marine = {"海の日", "Marine Day"};
constexpr name_pair mountain = {"山の日", "Mountain Day"};
constexpr name_pair respect_for_aged = {"敬老の日", "Respect for the Aged Day"};
constexpr name_pair sports = {"スポーツの日", "Sports Day"};
constexpr name_pair enthronement = {"即位礼正殿の儀", "The Enthronement Ceremony"};

constexpr std::array rules = {
    holiday_rule{{"元日", "New Year's Day"}, kind::fixed_date, 1, 1, enacted, open_end},
    // The Monday rules: 成人の日 and 体育の日 from 2000 (平成10年法律第141号),
    // 海の日 and 敬老の日 from 2003 (平成13年法律第59号).
    holiday_rule{coming_of_age, kind::fixed_date, 1, 15, enacted, ymd(1999, 12, 31)},
    holiday_rule{coming_of_age, kind::nth_monday, 1, 2, ymd(2000, 1, 1), open_end},
    // 昭和41年法律第86号; the date set by cabinet order for 1967 on.
    holiday_rule{{"建国記念の日", "National Foundation Day"},
                 kind::fixed_date,
                 2,
                 11,
                 ymd(1967, 1, 1),
                 open_end},
    // 平成元年法律第5号 (1989-02-17): the birthday moves with the reign;
    // 平成29年法律第63号: none in 2019, 23 February from 2020.
    holiday_rule{emperors_birthday, kind::fixed_date, 4, 29, enacted, ymd(1989, 2, 16)},
    holiday_rule{emperors_birthday, kind::fixed_date, 12, 23, ymd(1989, 2, 17), ymd(2018, 12, 31)},
    holiday_rule{emperors_birthday, kind::fixed_date, 2, 23, ymd(2020, 1, 1), open_end},
    holiday_rule{{"春分の日", "Vernal Equinox Day"}, kind::vernal_equinox, 3, 0, enacted, open_end},
    // 29 April: みどりの日 from 1989, 昭和の日 from 2007, when みどりの日
    // moved to 4 May (平成17年法律第43号).
    holiday_rule{greenery, kind::fixed_date, 4, 29, ymd(1989, 2, 17), ymd(2006, 12, 31)},
    holiday_rule{{"昭和の日", "Shōwa Day"}, kind::fixed_date, 4, 29, ymd(2007, 1, 1), open_end},
    holiday_rule{
        {"憲法記念日", "Constitution Memorial Day"}, kind::fixed_date, 5, 3, enacted, open_end},
    holiday_rule{greenery, kind::fixed_date, 5, 4, ymd(2007, 1, 1), open_end},
    holiday_rule{{"こどもの日", "Children's Day"}, kind::fixed_date, 5, 5, enacted, open_end},
    // 平成7年法律第22号; the third Monday from 2003; moved in 2020 and 2021
    // by the Olympic acts (平成30年法律第57号, 令和2年法律第68号).
    holiday_rule{marine, kind::fixed_date, 7, 20, ymd(1996, 1, 1), ymd(2002, 12, 31)},
    holiday_rule{marine, kind::nth_monday, 7, 3, ymd(2003, 1, 1), ymd(2019, 12, 31)},
    holiday_rule{marine, kind::nth_monday, 7, 3, ymd(2022, 1, 1), open_end},
    // 平成26年法律第43号.
    holiday_rule{mountain, kind::fixed_date, 8, 11, ymd(2016, 1, 1), ymd(2019, 12, 31)},
    holiday_rule{mountain, kind::fixed_date, 8, 11, ymd(2022, 1, 1), open_end},
    holiday_rule{respect_for_aged, kind::fixed_date, 9, 15, ymd(1966, 6, 25), ymd(2002, 12, 31)},
    holiday_rule{respect_for_aged, kind::nth_monday, 9, 3, ymd(2003, 1, 1), open_end},
    holiday_rule{
        {"秋分の日", "Autumnal Equinox Day"}, kind::autumnal_equinox, 9, 0, enacted, open_end},
    // 体育の日 from 1966, renamed スポーツの日 from 2020 (平成30年法律第57号).
    holiday_rule{{"体育の日", "Health and Sports Day"},
                 kind::fixed_date,
                 10,
                 10,
                 ymd(1966, 6, 25),
                 ymd(1999, 12, 31)},
    holiday_rule{{"体育の日", "Health and Sports Day"},
                 kind::nth_monday,
                 10,
                 2,
                 ymd(2000, 1, 1),
                 ymd(2019, 12, 31)},
    holiday_rule{sports, kind::nth_monday, 10, 2, ymd(2022, 1, 1), open_end},
    holiday_rule{{"文化の日", "Culture Day"}, kind::fixed_date, 11, 3, enacted, open_end},
    holiday_rule{
        {"勤労感謝の日", "Labour Thanksgiving Day"}, kind::fixed_date, 11, 23, enacted, open_end},
};

constexpr std::array exceptions = {
    // Special acts, one day each.
    holiday_exception{ymd(1959, 4, 10),
                      {"皇太子明仁親王の結婚の儀", "The Wedding of Crown Prince Akihito"},
                      holiday_kind::special},
    holiday_exception{ymd(1989, 2, 24),
                      {"昭和天皇の大喪の礼", "The State Funeral of Emperor Shōwa"},
                      holiday_kind::special},
    holiday_exception{ymd(1990, 11, 12), enthronement, holiday_kind::special},
    holiday_exception{ymd(1993, 6, 9),
                      {"皇太子徳仁親王の結婚の儀", "The Wedding of Crown Prince Naruhito"},
                      holiday_kind::special},
    // 平成30年法律第99号: these two count as holidays for the other rules,
    // so that 30 April and 2 May 2019 became 国民の休日.
    holiday_exception{
        ymd(2019, 5, 1), {"天皇の即位の日", "The Emperor's Accession"}, holiday_kind::special},
    holiday_exception{ymd(2019, 10, 22), enthronement, holiday_kind::special},
    // The Olympic years.
    holiday_exception{ymd(2020, 7, 23), marine, holiday_kind::national},
    holiday_exception{ymd(2020, 7, 24), sports, holiday_kind::national},
    holiday_exception{ymd(2020, 8, 10), mountain, holiday_kind::national},
    holiday_exception{ymd(2021, 7, 22), marine, holiday_kind::national},
    holiday_exception{ymd(2021, 7, 23), sports, holiday_kind::national},
    holiday_exception{ymd(2021, 8, 8), mountain, holiday_kind::national},
};

}  // namespace

std::span<const holiday_rule> holiday_rules() {
  return rules;
}

std::span<const holiday_exception> holiday_exceptions() {
  return exceptions;
}

}  // namespace tovalin::calendar
