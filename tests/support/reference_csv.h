#pragma once
// Rows of the reference tables in tests/data/ (see its README): comma-
// separated fields, lines starting with '#' skipped.

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tovalin::testing {

using csv_row = std::vector<std::string>;

inline std::vector<csv_row> read_reference_csv(const std::string& name) {
  const std::string path = std::string(TOVALIN_SOURCE_DIR) + "/tests/data/" + name;
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<csv_row> rows;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    csv_row row;
    std::istringstream fields(line);
    for (std::string field; std::getline(fields, field, ',');) row.push_back(field);
    rows.push_back(std::move(row));
  }
  return rows;
}

// The rows of one kind (the first field) of a table that holds several.
// Every caller asserts how many it expects: an emptied or cut table must
// fail, not pass by looping over nothing.
inline std::vector<csv_row> read_reference_rows(const std::string& name, const std::string& kind) {
  std::vector<csv_row> rows;
  for (csv_row& r : read_reference_csv(name))
    if (!r.empty() && r[0] == kind) rows.push_back(std::move(r));
  return rows;
}

}  // namespace tovalin::testing
