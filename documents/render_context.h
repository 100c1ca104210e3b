#pragma once
// What a writer needs beside the documents it renders.

#include <optional>
#include <string>

#include "ephemeris/datetime.h"

namespace tovalin::documents {

struct render_context {
  bool bom = false;       // CSV: a UTF-8 byte order mark first
  std::string generator;  // "tovalin-cli 0.1.0"
  // When the almanac was made, on the model's clock: pages mark today in
  // each document's zone. Empty: nothing is marked.
  std::optional<TDateTime> now;
  // Several sites: CSV and JSON name each row's site.
  bool site_column = false;
  // ICS: each timed event gets a display alarm this many minutes before it.
  std::optional<int> alarm_minutes;
};

}  // namespace tovalin::documents
