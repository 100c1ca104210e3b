// Astronomy Engine's eclipse searches over the span of
// `tovalin-cli eclipses --from 1900-03-01 --years 200` at a site: every
// global solar eclipse, every solar eclipse with the site's local
// circumstances, every lunar eclipse. Once, for scripts/bench_whole_process.sh.
//   node astronomy_eclipses.js LATITUDE LONGITUDE
'use strict';
const A = require('astronomy-engine');
const [lat, lon] = process.argv.slice(2).map(Number);
const observer = new A.Observer(lat, lon, 0);
const from = A.MakeTime(new Date(Date.UTC(1900, 2, 1)));
const to = A.MakeTime(new Date(Date.UTC(2100, 2, 1))).tt;
let n = 0;
for (let e = A.SearchGlobalSolarEclipse(from); e.peak.tt < to; e = A.NextGlobalSolarEclipse(e.peak)) ++n;
for (let e = A.SearchLocalSolarEclipse(from, observer); e.peak.time.tt < to;
     e = A.NextLocalSolarEclipse(e.peak.time, observer)) ++n;
for (let e = A.SearchLunarEclipse(from); e.peak.tt < to; e = A.NextLunarEclipse(e.peak)) ++n;
console.log(n);
