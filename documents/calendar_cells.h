#pragma once
// What each output writes for the Japanese calendar's columns of one day
// (day_record::calendar): names in the document's language, the solar
// term's instant on the document's zone. Empty cells, empty fields and
// JSON nulls when the day's calendar was not computed.

#include <string>
#include <vector>

#include "almanac/day.h"
#include "documents/quantities.h"

namespace tovalin::documents {

// The text table's and the printed page's cell: "元日"; "立春 05:02:13"
// (with "02-03 " before the time when its local date is not the row's);
// "節分・土用の丑の日" / "Setsubun, ..."; "12月17日", "閏11月3日" /
// "12/17", "L11/3"; "大安" / "Taian"; "甲子" / "kinoe-ne".
std::string calendar_text(const almanac::day_record& day, quantity_kind kind, language lang);

// CSV column names of a calendar column: "solar_term",
// "solar_term_longitude", "solar_term_time"; "lunisolar_month",
// "lunisolar_leap", "lunisolar_day"; one name for the others.
std::vector<const char*> calendar_csv_keys(quantity_kind kind);

// CSV fields, one per key: names, the seasonal days separated by ";",
// the term's longitude in degrees and its time as ISO 8601 with the
// zone's offset, true/false for a leap month.
std::vector<std::string> calendar_csv(const almanac::day_record& day, quantity_kind kind,
                                      language lang);

// The JSON value: a name or null (holiday); {"name", "longitude", "time"}
// or null (solar_term); a list of names (seasonal_days); {"month", "leap",
// "day"} (lunisolar); a name (rokuyo, stem_branch).
std::string calendar_json(const almanac::day_record& day, quantity_kind kind, language lang);

}  // namespace tovalin::documents
