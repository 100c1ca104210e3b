#pragma once
// The almanac command: the site (or every site), the zone, the dates and
// the columns from the options; the days from the almanac library, written
// by its writers (almanac/writers.h).

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/sites_source.h"
#include "documents/document.h"

namespace tovalin::cli {

// The documents the options ask for: one for the site, or one per site of
// the sites file with --all-sites, each for the columns of its format.
// Throws usage_error for an unknown zone or a local day outside the model's
// range in that zone. notes, when given, receives what is to be said on
// standard error.
std::vector<documents::document> almanac_documents(const options& o, const sites_lookup& lookup,
                                                   TDateTime now,
                                                   std::vector<std::string>* notes = nullptr);

// Runs the almanac command; returns the exit status.
int run_almanac(const options& o, const sites_lookup& lookup, std::ostream& out, std::ostream& err);

}  // namespace tovalin::cli
