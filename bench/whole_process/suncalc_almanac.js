// suncalc (npm) doing the work of `tovalin-cli almanac --year YEAR` at a
// site in Japan time, once, for scripts/bench_whole_process.sh: each local
// day's sun times (dawn and dusk at its own fixed depression; it has no
// -7.361 degrees) and moon times, with the azimuth of the four rises and sets.
//   node suncalc_almanac.js YEAR LATITUDE LONGITUDE
'use strict';
const SunCalc = require('suncalc');
const [year, lat, lon] = process.argv.slice(2).map(Number);
const days = (year % 4 === 0 && (year % 100 !== 0 || year % 400 === 0)) ? 366 : 365;
let found = 0;
for (let d = 0; d < days; ++d) {
  const start = new Date(Date.UTC(year, 0, 1 + d) - 9 * 3600e3);
  const sun = SunCalc.getTimes(new Date(start.getTime() + 12 * 3600e3), lat, lon);
  for (const t of [sun.sunrise, sun.sunset]) {
    if (!isNaN(t)) { ++found; SunCalc.getPosition(t, lat, lon); }
  }
  const moon = SunCalc.getMoonTimes(start, lat, lon, true);
  for (const t of [moon.rise, moon.set]) {
    if (t) { ++found; SunCalc.getMoonPosition(t, lat, lon); }
  }
}
console.log(found);
