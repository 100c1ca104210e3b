// Japan's municipalities in the gazetteer: every row of the shipped table
// found by its kanji name and by its reading at its office, and the places a
// Japanese user names first: the prefectures' seats, the cities of Tokyo's
// Tama area, and towns GeoNames lacks.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "places/gazetteer.h"
#include "places/municipalities.h"
#include "places/municipality_data.h"
#include "places/place_ranking.h"
#include "shared_gazetteers.h"

namespace tovalin::places {
namespace {

using testing::in_english;
using testing::in_japanese;

struct csv_row {
  std::string prefecture, name, reading;
  double latitude, longitude;
};

// The table as shipped, read apart from the build's compiled copy.
std::vector<csv_row> shipped_rows() {
  std::ifstream in(TOVALIN_SOURCE_DIR "/places/data/municipalities.csv");
  std::vector<csv_row> rows;
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) {
    std::vector<std::string> f;
    std::istringstream fields(line);
    for (std::string field; std::getline(fields, field, ',');) f.push_back(field);
    if (f.size() != 8) ADD_FAILURE() << line;
    if (f.size() != 8) continue;
    rows.push_back({f[1], f[3], f[4], std::stod(f[5]), std::stod(f[6])});
  }
  return rows;
}

std::string without_spaces(std::string text) {
  std::erase(text, ' ');
  return text;
}

double kilometres(double lat1, double lon1, double lat2, double lon2) {
  const double north = (lat2 - lat1) * 111.2;
  const double east = (lon2 - lon1) * 111.2 * std::cos((lat1 + lat2) / 2 * M_PI / 180);
  return std::hypot(north, east);
}

// Whether found holds the row: its kanji name, prefecture, Asia/Tokyo and
// a place within a kilometre of its office.
bool holds(const std::vector<place>& found, const csv_row& row) {
  return std::any_of(found.begin(), found.end(), [&](const place& p) {
    return p.name == without_spaces(row.name) && p.state == row.prefecture &&
           p.country_code == "JP" && p.zone == "Asia/Tokyo" &&
           kilometres(p.latitude, p.longitude, row.latitude, row.longitude) < 1;
  });
}

TEST(Municipalities, EveryRowIsFoundByItsKanjiNameAndByItsReading) {
  const std::vector<csv_row> rows = shipped_rows();
  ASSERT_EQ(rows.size(), 1916u);
  EXPECT_EQ(japanese_municipalities().size(), rows.size());
  int missed = 0;
  for (const csv_row& row : rows) {
    // The name as the table writes it ("札幌市 中央区") and as people do.
    std::vector<std::string> queries = {row.name, row.reading};
    if (row.name.find(' ') != std::string::npos) queries.push_back(without_spaces(row.name));
    for (const std::string& query : queries) {
      if (holds(in_english().search(query, 60), row)) continue;
      ADD_FAILURE() << query << " does not find " << row.name << " (" << row.prefecture << ")";
      if (++missed > 20) return;
    }
  }
}

struct named_case {
  const char* query;
  const char* name;
  const char* prefecture;
};

void expect_first(gazetteer& g, const named_case& c) {
  const std::vector<place> found = g.search(c.query, 12);
  ASSERT_FALSE(found.empty()) << c.query;
  EXPECT_EQ(found[0].name, c.name) << c.query;
  EXPECT_EQ(found[0].state, c.prefecture) << c.query;
  EXPECT_EQ(found[0].zone, "Asia/Tokyo") << c.query;
}

TEST(Municipalities, ThePrefecturesSeatsComeFirstByTheirBareNames) {
  for (int code = 1; code <= 47; ++code) {
    const prefecture_row& p = prefecture(code);
    std::string bare(p.capital.substr(0, p.capital.size() - 3));  // without 市 or 区
    const std::string capital(p.capital), name(p.name);
    for (gazetteer* g : {&in_english(), &in_japanese()}) {
      expect_first(*g, {bare.c_str(), capital.c_str(), name.c_str()});
      expect_first(*g, {capital.c_str(), capital.c_str(), name.c_str()});
    }
  }
}

TEST(Municipalities, TheTwentySixCitiesOfTamaComeFirst) {
  const char* const tama[] = {
      "八王子", "立川",     "武蔵野",   "三鷹",   "青梅",   "府中", "昭島",     "調布",  "町田",
      "小金井", "小平",     "日野",     "東村山", "国分寺", "国立", "福生",     "狛江",  "東大和",
      "清瀬",   "東久留米", "武蔵村山", "多摩",   "稲城",   "羽村", "あきる野", "西東京"};
  static_assert(std::size(tama) == 26);
  for (const char* bare : tama) {
    const std::string city = std::string(bare) + "市";
    expect_first(in_japanese(), {bare, city.c_str(), "東京都"});
    expect_first(in_english(), {city.c_str(), city.c_str(), "東京都"});
  }
}

TEST(Municipalities, TownsAsAJapaneseUserTypesThem) {
  const named_case cases[] = {
      {"富山", "富山市", "富山県"},
      {"とやま", "富山市", "富山県"},
      {"toyama", "富山市", "富山県"},
      {"Toyama-shi", "富山市", "富山県"},
      {"高知", "高知市", "高知県"},
      {"こうち", "高知市", "高知県"},
      {"Kōchi", "高知市", "高知県"},
      {"kouchi", "高知市", "高知県"},
      {"三鷹", "三鷹市", "東京都"},
      {"ミタカ", "三鷹市", "東京都"},
      {"Mitaka", "三鷹市", "東京都"},
      {"軽井沢", "軽井沢町", "長野県"},
      {"かるいざわ", "軽井沢町", "長野県"},
      {"karuizawa", "軽井沢町", "長野県"},
      {"宮古島", "宮古島市", "沖縄県"},
      {"みやこじま", "宮古島市", "沖縄県"},
      {"箱根", "箱根町", "神奈川県"},
      {"ﾊｺﾈ", "箱根町", "神奈川県"},
      {"Hakone", "箱根町", "神奈川県"},
      {"富良野", "富良野市", "北海道"},
      {"ふらの", "富良野市", "北海道"},
      {"ＦＵＲＡＮＯ", "富良野市", "北海道"},
      {"札幌市中央区", "札幌市中央区", "北海道"},  // a ward, with its city
      {"中央区, 札幌", "札幌市中央区", "北海道"},  // or narrowed by it
      {"chuo, sapporo", "札幌市中央区", "北海道"},
      {"府中, 広島", "府中市", "広島県"},
      {"Fuchu, Tokyo", "府中市", "東京都"},
      {"六ヶ所", "六ヶ所村", "青森県"},  // ヶ written large or small
      {"六ケ所", "六ヶ所村", "青森県"},
      {"ニセコ", "ニセコ町", "北海道"},
      {"kamakra", "鎌倉市", "神奈川県"},  // a slip
  };
  for (const named_case& c : cases) {
    expect_first(in_japanese(), c);
    expect_first(in_english(), c);
  }
}

}  // namespace
}  // namespace tovalin::places
