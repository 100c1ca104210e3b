/*
 * Builds the program's description from adjacent string literals joined at compile time, so the
 * build must define TOVALIN_VERSION as a quoted string; without a definition the #error stops
 * compilation.
 */
#include "app/about.h"

#ifndef TOVALIN_VERSION
#error "TOVALIN_VERSION must name the project's version"
#endif

namespace tovalin {

std::string about_text() {
  return "Tovalin " TOVALIN_VERSION
         " — 太陽と月の時計\n"
         "GNU GPL バージョン 3 以降 (GPL-3.0-or-later)\n"
         "地名と座標: 全国の市区町村 (国土地理院・J-LIS, code4fukui/localgovjp, CC0)、"
         "GeoNames (geonames.org, CC BY 4.0)\n"
         "\n"
         "時刻は日本標準時 (UTC+9)。\n"
         "日の出・日の入は太陽の上縁、月の出・月の入は月の中心が地平線に接する時刻"
         " (大気差 35′08″)。\n"
         "夜明け・日暮れは太陽の中心が −7°21′40″ にある時刻。\n"
         "\n"
         "精度: 1950〜2050 年で、太陽の黄経 0.01° 以内、月の黄経 0.04° 以内、"
         "日の出・日の入は 2 分以内 (完全な理論との比較)。\n";
}

}  // namespace tovalin
