/*
 * Holds the fixed table of Japanese names and descriptions for the main window's value labels, and
 * looks rows up in it. window_label_help hands out the whole table, help_of_label one row by its
 * label's name. The table is a compile-time constant, so nothing has to be set up before either
 * call.
 */
#include "app/window_help.h"

#include <algorithm>
#include <array>

namespace tovalin {

namespace {

// The position panel shows the sun on the 太陽 tab and the moon on the 月
// tab: its descriptions say "the body" (天体).
constexpr std::array<label_help, 26> help_rows = {{
    {"C_Gessou", "月相 (0〜28)",
     "月相: 太陽から月までの黄経の差を 28 等分した数。0 が新月、7 が上弦、14 が満月、21 が下弦"},
    {"C_Getsurei", "月齢 (日)", "月齢: 直前の新月からの経過日数"},
    {"Koukei", "黄経 (度)", "黄経: 天体の黄経、春分点から黄道に沿って測った角度 (0〜360 度)"},
    {"Koui", "黄緯 (度)", "黄緯: 天体の黄道からの角度、北が正"},
    {"Sekkei", "赤経 (度)", "赤経: 天体の赤経を度で表したもの (15 度が 1 時間)"},
    {"Sekii", "赤緯 (度)", "赤緯: 天体の天の赤道からの角度、北が正"},
    {"Jikaku", "時角 (度)", "時角: 天体が観測地点の子午線から西へ回った角度"},
    {"Houi", "方位 (度)", "方位: 天体の方位角、北から東回りに測った角度 (0〜360 度)"},
    {"Koudo", "高度 (度)", "高度: 地平線からの天体の高さ"},
    {"Houi_Str", "方位 (方角)",
     "方位: 最寄りの方角から何度ずれているか。角かっこ内は北から東回りの方位角 (度)"},
    {"C_Kouseiji", "地方恒星時 (回転)",
     "地方恒星時: 観測地点の子午線にある春分点の時角を 1 回転に対する割合で表したもの (0〜1)"},
    {"C_Kouseiji_Time", "地方恒星時 (時:分:秒)", "地方恒星時を 24 時間制の時刻で表したもの"},
    {"C_NewMoon_Last", "前の新月 (日本標準時)", "直前の新月 (朔) の日時"},
    {"C_NewMoon_Next", "次の新月 (日本標準時)", "次の新月 (朔) の日時"},
    {"KEIDO", "経度 (度)", "観測地点の経度、東経が正"},
    {"IDO", "緯度 (度)", "観測地点の緯度、北緯が正"},
    {"JIKOKU_AKE", "夜明け (時刻)", "夜明け: 太陽の中心が地平線下 7°21′40″ に昇る時刻"},
    {"JIKOKU_DE", "日の出 (時刻)", "日の出: 太陽の上縁が地平線に接する時刻"},
    {"JIKOKU_IRI", "日の入 (時刻)", "日の入: 太陽の上縁が地平線に接する時刻"},
    {"JIKOKU_KURE", "日暮れ (時刻)", "日暮れ: 太陽の中心が地平線下 7°21′40″ に沈む時刻"},
    {"HOUI_STR_DE", "日の出の方位", "日の出の方角、角かっこ内は北から東回りの方位角 (度)"},
    {"HOUI_STR_IRI", "日の入の方位", "日の入の方角、角かっこ内は北から東回りの方位角 (度)"},
    {"JIKOKU_DE_MOON", "月の出 (時刻)", "月の出: 月の中心が地平線に接する時刻"},
    {"JIKOKU_IRI_MOON", "月の入 (時刻)", "月の入: 月の中心が地平線に接する時刻"},
    {"HOUI_STR_DE_MOON", "月の出の方位", "月の出の方角、角かっこ内は北から東回りの方位角 (度)"},
    {"HOUI_STR_IRI_MOON", "月の入の方位", "月の入の方角、角かっこ内は北から東回りの方位角 (度)"},
}};

}  // namespace

// The span views the table without copying it and stays valid for the program's whole run.
std::span<const label_help> window_label_help() {
  return help_rows;
}

std::optional<label_help> help_of_label(std::string_view label) {
  // Comparing with a string_view compares characters, not pointers, and case counts: "Koui" is
  // found, "koui" is not. This needs a non-null label in each row: an array size larger than the
  // rows written would leave null ones at the end.
  const auto it = std::find_if(help_rows.begin(), help_rows.end(),
                               [label](const label_help& r) { return r.label == label; });
  if (it == help_rows.end()) return std::nullopt;
  // The copy holds pointers to string literals, so its texts stay valid however long the caller
  // keeps it.
  return *it;
}

}  // namespace tovalin
