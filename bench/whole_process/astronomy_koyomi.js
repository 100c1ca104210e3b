// Astronomy Engine's part of `tovalin-cli koyomi --year YEAR`: the 24 solar
// terms (the sun's longitude at every 15 degrees) and the principal phases
// of the moon within the year. Once, for scripts/bench_whole_process.sh.
//   node astronomy_koyomi.js YEAR
'use strict';
const A = require('astronomy-engine');
const year = Number(process.argv[2]);
const start = A.MakeTime(new Date(Date.UTC(year, 0, 1) - 9 * 3600e3));
const end = A.MakeTime(new Date(Date.UTC(year + 1, 0, 1) - 9 * 3600e3));
let n = 0;
for (let lon = 0; lon < 360; lon += 15) {
  if (A.SearchSunLongitude(lon, start, 366)) ++n;
}
for (let q = A.SearchMoonQuarter(start); q.time.tt < end.tt; q = A.NextMoonQuarter(q)) ++n;
console.log(n);
