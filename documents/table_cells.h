#pragma once
// What each output writes for one column of one day: the text table's cell,
// the CSV fields and the JSON values (one per key of the column).

#include <string>
#include <vector>

#include "almanac/day.h"
#include "documents/quantities.h"

namespace tovalin::documents {

// The text table's cell: local "hh:nn:ss" as the window writes it, with "a"
// or "b" on the first or second pass through a repeated hour; "--:--:--"
// for a missing event; numbers with the locale's decimal separator.
std::string text_cell(const almanac::day_record& day, quantity q, language lang);

// True for the columns whose cells stand right-aligned (numbers).
bool right_aligned(quantity q, language lang);

// The CSV column names of a column: its keys, or the calendar's fields
// (calendar_csv_keys).
std::vector<const char*> csv_keys(quantity q);

// CSV fields, one per CSV key of the column: local "hh:nn:ss", followed by
// the UTC offset ("01:30:00+01:00") in a repeated hour; empty when missing;
// names in `lang`.
std::vector<std::string> csv_fields(const almanac::day_record& day, quantity q, language lang);

// JSON values, one per key of the column: times as ISO 8601 strings with
// their offset, numbers, true/false, names in `lang`, objects, lists, or
// null.
std::vector<std::string> json_values(const almanac::day_record& day, quantity q, language lang);

}  // namespace tovalin::documents
