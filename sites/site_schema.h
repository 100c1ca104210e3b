#pragma once
// What the sites file holds: one section per site, named as the site and
// holding its latitude and longitude, and one section SYSTEM remembering the
// site selected when the program last ended. Names are compared without
// regard to ASCII case.

namespace tovalin::site_schema {

// The sites file, relative to the working directory.
inline constexpr const char* file_name = "./Tovalin.ini";

inline constexpr const char* system_section = "SYSTEM";
// 0-based position of the selected site in the list of sites, -1 for none.
inline constexpr const char* index_key = "INDEX";
inline constexpr int default_index = 0;

// Latitude in degrees, north positive. The default stands in for a value
// that is absent or not a number; a value outside the range is still used,
// and only reported.
inline constexpr const char* latitude_key = "IDO";
inline constexpr double default_latitude = 35.4878;
inline constexpr double latitude_min = -90;
inline constexpr double latitude_max = 90;

// Longitude in degrees, east positive; as the latitude.
inline constexpr const char* longitude_key = "KEIDO";
inline constexpr double default_longitude = 133.8598;
inline constexpr double longitude_min = -180;
inline constexpr double longitude_max = 180;

// Optional height of the site in metres above mean sea level (標高,
// HYOUKOU): where the observer's eye is, a building's floor or a tower's deck
// included. 0 when absent or not a number; other programs reading the file
// ignore the key. Only the summits' alignments use it.
inline constexpr const char* elevation_key = "HYOUKOU";
inline constexpr double default_elevation = 0;
inline constexpr double elevation_min = -500;
inline constexpr double elevation_max = 9000;

}  // namespace tovalin::site_schema
