/*
 * Turns a computed eclipse and its instants into the words and clock times that the page and
 * calendar writers share. Names come from small fixed tables, and a type or moment the tables lack
 * comes back as its own code instead of failing. For moments and instants, English passes the
 * codes and ISO 8601 text through, while Japanese translates them and drops the offset.
 */
#include "documents/eclipse_document.h"

#include "text/date_text.h"

namespace tovalin::documents {

std::string eclipse_title(const eclipse_entry& e, language lang) {
  static const struct {
    bool solar;
    const char* type;
    const char* ja;
    const char* en;
  } titles[] = {
      {true, "total", "皆既日食", "Total solar eclipse"},
      {true, "annular", "金環日食", "Annular solar eclipse"},
      {true, "hybrid", "金環皆既日食", "Hybrid solar eclipse"},
      {true, "partial", "部分日食", "Partial solar eclipse"},
      {false, "total", "皆既月食", "Total lunar eclipse"},
      {false, "partial", "部分月食", "Partial lunar eclipse"},
      {false, "penumbral", "半影月食", "Penumbral lunar eclipse"},
  };
  // The kind is matched along with the type because "total" and "partial" occur for both solar and
  // lunar eclipses.
  for (const auto& t : titles)
    if (t.solar == e.solar && e.type == t.type) return lang == language::ja ? t.ja : t.en;
  return e.type;
}

std::string moment_name(const eclipse_entry& e, const eclipse_moment& m, language lang) {
  if (lang != language::ja) return m.name;
  // Total at the site where the moon looks larger than the sun there.
  const bool total = e.local && e.local->magnitude >= 1;
  const char* inner_start = total ? "皆既食の始め" : "金環食の始め";
  const char* inner_end = total ? "皆既食の終わり" : "金環食の終わり";
  static const struct {
    bool solar;
    const char* name;
    const char* ja;
  } names[] = {{true, "C1", "食の始め"},        {true, "max", "食の最大"},
               {true, "C4", "食の終わり"},      {false, "P1", "半影食の始め"},
               {false, "U1", "部分食の始め"},   {false, "U2", "皆既食の始め"},
               {false, "greatest", "食の最大"}, {false, "U3", "皆既食の終わり"},
               {false, "U4", "部分食の終わり"}, {false, "P4", "半影食の終わり"}};
  // C2 and C3 are settled before the table because their names depend on the site: a local
  // magnitude of 1.01 reads as total, 0.99 as annular.
  if (e.solar && m.name == "C2") return inner_start;
  if (e.solar && m.name == "C3") return inner_end;
  for (const auto& n : names)
    if (n.solar == e.solar && m.name == n.name) return n.ja;
  return m.name;
}

std::string eclipse_when(const almanac::zoned_instant& at, language lang) {
  if (lang != language::ja) return almanac::iso_8601(at);
  const civil_date_time t = decode_date_time(at.local);
  return year_month_day_ja(t.year, t.month, t.day) + " " + hh_mm_ss(t.hour, t.minute, t.second);
}

std::string moment_time(const almanac::zoned_instant& at, const almanac::zoned_instant& greatest,
                        language lang) {
  if (lang != language::ja) return almanac::iso_8601(at);
  const civil_date_time t = decode_date_time(at.local);
  const civil_date_time g = decode_date_time(greatest.local);
  const std::string clock = hh_mm_ss(t.hour, t.minute, t.second);
  // With greatest eclipse at 23:50 on December 31, a contact at 00:40 reads "1月1日 00:40:00" and
  // one at 22:30 just "22:30:00".
  if (t.year == g.year && t.month == g.month && t.day == g.day) return clock;
  return month_day_ja(t.month, t.day) + " " + clock;
}

}  // namespace tovalin::documents
