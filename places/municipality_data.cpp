#include "places/municipality_data.h"

#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace tovalin::places {

namespace {

// The compiled-in rows hold their texts in place, not as pointers: a table
// of pointers would be relocated, page by page, at every start of every
// program linking this floor (PIE), whether or not it looks a place up.
// Sized to the data's longest field (bytes, with the terminating zero): a
// longer one in the file stops the build.
struct stored_municipality {
  int prefecture;
  char prefecture_name[16];
  int code;
  char name[32];
  char reading[56];
  double latitude;
  double longitude;
};

constexpr stored_municipality municipality_table[] = {
#include "municipality_rows.inc"
};

// In JIS order. The capital is the municipality holding the prefecture's
// office (for 東京都, 新宿区, where the metropolitan government sits).
constexpr prefecture_row prefecture_table[] = {
    {"北海道", "ほっかいどう", "札幌市"},     {"青森県", "あおもりけん", "青森市"},
    {"岩手県", "いわてけん", "盛岡市"},       {"宮城県", "みやぎけん", "仙台市"},
    {"秋田県", "あきたけん", "秋田市"},       {"山形県", "やまがたけん", "山形市"},
    {"福島県", "ふくしまけん", "福島市"},     {"茨城県", "いばらきけん", "水戸市"},
    {"栃木県", "とちぎけん", "宇都宮市"},     {"群馬県", "ぐんまけん", "前橋市"},
    {"埼玉県", "さいたまけん", "さいたま市"}, {"千葉県", "ちばけん", "千葉市"},
    {"東京都", "とうきょうと", "新宿区"},     {"神奈川県", "かながわけん", "横浜市"},
    {"新潟県", "にいがたけん", "新潟市"},     {"富山県", "とやまけん", "富山市"},
    {"石川県", "いしかわけん", "金沢市"},     {"福井県", "ふくいけん", "福井市"},
    {"山梨県", "やまなしけん", "甲府市"},     {"長野県", "ながのけん", "長野市"},
    {"岐阜県", "ぎふけん", "岐阜市"},         {"静岡県", "しずおかけん", "静岡市"},
    {"愛知県", "あいちけん", "名古屋市"},     {"三重県", "みえけん", "津市"},
    {"滋賀県", "しがけん", "大津市"},         {"京都府", "きょうとふ", "京都市"},
    {"大阪府", "おおさかふ", "大阪市"},       {"兵庫県", "ひょうごけん", "神戸市"},
    {"奈良県", "ならけん", "奈良市"},         {"和歌山県", "わかやまけん", "和歌山市"},
    {"鳥取県", "とっとりけん", "鳥取市"},     {"島根県", "しまねけん", "松江市"},
    {"岡山県", "おかやまけん", "岡山市"},     {"広島県", "ひろしまけん", "広島市"},
    {"山口県", "やまぐちけん", "山口市"},     {"徳島県", "とくしまけん", "徳島市"},
    {"香川県", "かがわけん", "高松市"},       {"愛媛県", "えひめけん", "松山市"},
    {"高知県", "こうちけん", "高知市"},       {"福岡県", "ふくおかけん", "福岡市"},
    {"佐賀県", "さがけん", "佐賀市"},         {"長崎県", "ながさきけん", "長崎市"},
    {"熊本県", "くまもとけん", "熊本市"},     {"大分県", "おおいたけん", "大分市"},
    {"宮崎県", "みやざきけん", "宮崎市"},     {"鹿児島県", "かごしまけん", "鹿児島市"},
    {"沖縄県", "おきなわけん", "那覇市"},
};
static_assert(std::size(prefecture_table) == 47, "one row per prefecture");

}  // namespace

std::span<const municipality_row> municipality_rows() {
  // Never destroyed, as the index built from it (japanese_municipalities).
  static const std::vector<municipality_row>& rows = *new std::vector<municipality_row>([] {
    std::vector<municipality_row> all;
    all.reserve(std::size(municipality_table));
    for (const stored_municipality& m : municipality_table) {
      all.push_back(
          {m.prefecture, m.prefecture_name, m.code, m.name, m.reading, m.latitude, m.longitude});
    }
    return all;
  }());
  return rows;
}

const prefecture_row& prefecture(int code) {
  if (code < 1 || code > 47)
    throw std::out_of_range("no prefecture of code " + std::to_string(code));
  return prefecture_table[code - 1];
}

}  // namespace tovalin::places
