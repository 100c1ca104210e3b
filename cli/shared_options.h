#pragma once
// The options that several commands share, each declared once with its
// range, its default (the field's own) and its message; a command lists the
// ones it takes (grammar.h). A rule writes into the field it is given.

#include <optional>
#include <set>
#include <string>

#include "almanac/zone.h"
#include "cli/grammar.h"
#include "documents/formats.h"
#include "documents/quantities.h"
#include "ephemeris/datetime.h"

namespace tovalin::cli {

// The site: --lat and --lon, degrees north and east in [-90, 90] and
// [-180, 180], written with a full stop whatever the locale (`typed` keeps
// the words, which name the site); --elevation, metres in [-500, 9000];
// --ini FILE and --site NAME, a site of the sites file.
option_rule latitude_option(std::optional<double>& into, std::string* typed = nullptr);
option_rule longitude_option(std::optional<double>& into, std::string* typed = nullptr);
option_rule elevation_option(double& metres);
option_rule ini_option(std::optional<std::string>& into);
option_rule site_option(std::optional<std::string>& into);

// --lat and --lon go together and exclude --ini and --site; throws
// usage_error naming the option that is missing or too many.
void check_coordinates(const std::optional<double>& latitude,
                       const std::optional<double>& longitude, const std::set<std::string>& given);

// The output: --format text|csv|json|ics|html, --lang ja|en, --tz ZONE (a
// name, checked when the zone is opened), -o FILE.
option_rule format_option(documents::file_format& into);
option_rule lang_option(documents::language& into);
option_rule tz_option(std::optional<std::string>& into);
option_rule output_option(std::optional<std::string>& into);
// The zone a name opens; a name the tz database does not hold throws
// usage_error "SOURCE: unknown time zone …" with the nearest names.
// source: where the name came from ("--tz", "the site's TZ").
almanac::time_zone zone_named(const std::string& name, const std::string& source);

// The dates every command holds to, the model's: 1900-03-01 to 2100-02-28.
// A date outside them throws usage_error "OPTION: DATE is outside
// 1900-03-01 to 2100-02-28, the dates the model holds for"; a span whose
// last date is after them "OPTION: the span would end after 2100-02-28, the
// last date the model holds for".
void check_model_date(const std::string& option, civil_date date);
void check_span_end(const std::string& option, civil_date last);

// The span: --from YYYY-MM-DD and --month YYYY-MM within the model's dates
// (the whole month), --days N in [1, 36600], --year YYYY in [first, last]
// (the command's years, whole years of the model's dates at most), --years N
// in [1, 200]. A command checks where its span ends.
option_rule from_option(std::optional<civil_date>& into);
option_rule days_option(int& into);
option_rule month_option(std::optional<civil_date>& into);
option_rule year_option(std::optional<int>& into, int first, int last);
option_rule years_option(int& into);

// --alarm: a lead time from 0 to a week, into minutes: a bare number or one
// ending in m or 分 is minutes, h or 時間 hours, d or 日 days ("90",
// "12h", "2d", "30分"), as the window's reminders take it.
option_rule alarm_option(std::optional<int>& minutes);

// A whole decimal number without sign, as the options write counts.
bool parse_whole_number(const std::string& text, int& out);

}  // namespace tovalin::cli
