// Astronomy Engine (npm astronomy-engine) doing the work of
// `tovalin-cli almanac --year YEAR` at a site in Japan time, once, for
// scripts/bench_whole_process.sh: dawn and dusk (the sun at -7.361 degrees),
// sunrise and sunset, moonrise and moonset, each searched within its local
// day, with the azimuth of the four rises and sets.
//   node astronomy_almanac.js YEAR LATITUDE LONGITUDE
'use strict';
const A = require('astronomy-engine');
const [year, lat, lon] = process.argv.slice(2).map(Number);
const observer = new A.Observer(lat, lon, 0);
const days = (year % 4 === 0 && (year % 100 !== 0 || year % 400 === 0)) ? 366 : 365;
const azimuth = (body, t) => {
  const eq = A.Equator(body, t, observer, true, true);
  return A.Horizon(t, observer, eq.ra, eq.dec).azimuth;
};
let found = 0;
for (let d = 0; d < days; ++d) {
  const start = A.MakeTime(new Date(Date.UTC(year, 0, 1 + d) - 9 * 3600e3));
  for (const dir of [+1, -1]) {
    if (A.SearchAltitude(A.Body.Sun, observer, dir, start, 1, -7.361)) ++found;
    for (const body of [A.Body.Sun, A.Body.Moon]) {
      const t = A.SearchRiseSet(body, observer, dir, start, 1);
      if (t) { ++found; azimuth(body, t); }
    }
  }
}
console.log(found);
