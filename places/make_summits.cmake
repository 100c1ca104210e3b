# Turns places/data/peaks.csv into a C++ table compiled into the program:
#   cmake -DCSV=peaks.csv -DOUT=summits_table.cpp -P make_summits.cmake
# The file's fields hold no comma or quote (see data/PEAKS-SOURCE.md); a row
# of another shape stops the build.
file(STRINGS ${CSV} rows ENCODING UTF-8)
list(POP_FRONT rows header)
if(NOT header STREQUAL "name,kana,lat,lng,altitude_m,prefectures,area")
  message(FATAL_ERROR "${CSV}: unexpected header ${header}")
endif()
set(body "")
foreach(row IN LISTS rows)
  string(REPLACE "," ";" fields "${row}")
  list(LENGTH fields n)
  if(NOT n EQUAL 7 OR row MATCHES "[\"\\\\]")
    message(FATAL_ERROR "${CSV}: a row of another shape: ${row}")
  endif()
  list(GET fields 0 name)
  list(GET fields 1 kana)
  list(GET fields 2 lat)
  list(GET fields 3 lng)
  list(GET fields 4 height)
  list(GET fields 5 prefectures)
  string(APPEND body "    {\"${name}\", \"${kana}\", ${lat}, ${lng}, ${height}, \"${prefectures}\"},\n")
endforeach()
file(WRITE ${OUT}.new "// Generated from places/data/peaks.csv (出典：国土地理院) by make_summits.cmake.
#include \"places/summits_table.h\"

#include <iterator>
#include <vector>

namespace tovalin::places {

namespace {

// Texts in place, not pointers, so that no start of a program relocates the
// table (as places/municipality_data.cpp); sized to the longest field in
// bytes with its terminating zero: a longer one in the file stops the build.
struct stored_summit {
  char name[48];
  char reading[64];
  double latitude;
  double longitude;
  double height_m;
  char prefectures[48];
};

constexpr stored_summit generated_summit_rows[] = {
${body}};

}  // namespace

std::span<const summit_row> summit_rows() {
  // Never destroyed: a search in the background may outlive the statics.
  static const std::vector<summit_row>& rows = *new std::vector<summit_row>([] {
    std::vector<summit_row> all;
    all.reserve(std::size(generated_summit_rows));
    for (const stored_summit& s : generated_summit_rows) {
      all.push_back({s.name, s.reading, s.latitude, s.longitude, s.height_m, s.prefectures});
    }
    return all;
  }());
  return rows;
}

}  // namespace tovalin::places
")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)
