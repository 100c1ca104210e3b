// The summit's direction, distance and elevation against GeographicLib's
// own test values and cases worked by hand.

#include "geodesy/summit_view.h"

#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>
#include <cmath>

#include "geodesy/atmosphere.h"

namespace tovalin::geodesy {
namespace {

constexpr double pi = 3.14159265358979323846;

// Rows of GeographicLib's test_geodesic.py: lat1, lon1, azi1, lat2, lon2,
// s12 (metres).
TEST(SummitView, AzimuthAndDistanceAreTheGeodesicsOfGeographicLibsTests) {
  struct row {
    double lat1, lon1, azi1, lat2, lon2, s12;
  };
  const row rows[] = {
      {35.60777, -139.44815, 111.098748429560326, -11.17491, -69.95921, 8935244.5604818305},
      {55.52454, 106.05087, 22.020059880982801, 77.03196, 197.18234, 4105086.1713924406},
      {-21.97856, 142.59065, -32.44456876433189, 41.84138, 98.56635, 8394328.894657671},
  };
  for (const row& r : rows) {
    const summit_view v = view_of({r.lat1, r.lon1, 0}, {r.lat2, r.lon2, 0}, 0.13);
    EXPECT_NEAR(v.azimuth, r.azi1 < 0 ? r.azi1 + 360 : r.azi1, 1e-9);
    EXPECT_NEAR(v.distance_km * 1000, r.s12, 1e-6);
  }
}

// A summit 3776 m high due west at 100 km of an observer at sea level: the
// chord's elevation on the sphere of the prime vertical's radius N (the
// east-west curvature), atan2((N + h) cos t - N, (N + h) sin t) with t =
// d / N, 1.72 degrees; refraction raises it by k d / 2R = 0.0585 degrees.
TEST(SummitView, ASummitDueWestAt100Km) {
  const double latitude = 35.0;
  double lat2 = 0, lon2 = 0;
  GeographicLib::Geodesic::WGS84().Direct(latitude, 139.0, 270.0, 100000.0, lat2, lon2);
  const summit_view v = view_of({latitude, 139.0, 0}, {lat2, lon2, 3776}, 0.13);
  EXPECT_NEAR(v.azimuth, 270, 1e-9);
  EXPECT_NEAR(v.distance_km, 100, 1e-9);
  const double a = 6378.137, e2 = (2 - 1 / 298.257223563) / 298.257223563;
  const double n = a / std::sqrt(1 - e2 * std::pow(std::sin(latitude * pi / 180), 2));
  const double t = 100 / n;
  const double h = 3.776;
  const double expected = std::atan2((n + h) * std::cos(t) - n, (n + h) * std::sin(t)) * 180 / pi;
  EXPECT_NEAR(v.geometric_elevation, expected, 2e-4);
  EXPECT_NEAR(v.geometric_elevation, 1.7131, 1e-4);
  EXPECT_NEAR(v.apparent_elevation - v.geometric_elevation, 0.13 * 100 / (2 * 6371.0088) * 180 / pi,
              1e-12);
  EXPECT_FALSE(v.hidden);
}

// Hidden by the bulge: a 100 m hill 50 km away from the shore lies beyond
// the horizons (sqrt(2 R' h) = 38 km with R' = R / 0.87); from a 200 m
// tower both horizons reach 92 km and it shows, just below the horizontal.
TEST(SummitView, ASummitHiddenByTheEarthsCurvature) {
  double lat2 = 0, lon2 = 0;
  GeographicLib::Geodesic::WGS84().Direct(35.0, 139.0, 200.0, 50000.0, lat2, lon2);
  const summit_view low = view_of({35.0, 139.0, 0}, {lat2, lon2, 100}, 0.13);
  EXPECT_TRUE(low.hidden);
  EXPECT_LT(low.apparent_elevation, 0);
  EXPECT_NEAR(horizon_distance_km(100, 0.13), 38.27, 0.01);
  const summit_view high = view_of({35.0, 139.0, 200}, {lat2, lon2, 100}, 0.13);
  EXPECT_FALSE(high.hidden);
  EXPECT_LT(high.apparent_elevation, 0);
  // Without refraction the 100 m hill needs a closer shore: 35.7 km.
  EXPECT_NEAR(horizon_distance_km(100, 0), 35.70, 0.01);
}

}  // namespace
}  // namespace tovalin::geodesy
