// The gazetteer's indexes kept in the user's cache answer every query
// exactly as the indexes built from the data do, and a kept file that is
// another build's, damaged, cut short or made up is never used; a cache
// folder that cannot be written only makes the answers slower.

#include "places/search_indexes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

#include "places/flat_file.h"
#include "places/place_ranking.h"

namespace tovalin::places {
namespace {

namespace fs = std::filesystem;

// What people type: kanji, kana, romaji with and without macrons, full
// width, English names, names of many places, narrowed by a region, slips
// the near match catches, and names of nothing.
const char* const queries[] = {
    "鎌倉",
    "鎌倉市",
    "かまくら",
    "カマクラ",
    "Kamakura",
    "ＫＡＭＡＫＵＲＡ",
    "Tōkyō",
    "toukyou",
    "東京",
    "大阪",
    "Ōsaka",
    "府中",
    "府中, 広島",
    "府中、東京",
    "Sendai, Miyagi",
    "仙台, 宮城",
    "ちゅうおうく",
    "札幌市 中央区",
    "とやま",
    "Toyama-shi",
    "ＫＯＣＨＩ",
    "Kochi",
    "Springfield",
    "San",
    "K",
    "London",
    "Paris, France",
    "München",
    "北京",
    "New York",
    "kamakra",
    "Londn",
    "Berln",
    "Sapporoo",
    "xyzzyq",
    "",
    "!!!",
    "Spring, Texas",
    "Frankfurt, DE",
    "さっぽろし ちゅうおうく",
};

std::string describe(const place& p) {
  char coordinates[64];
  std::snprintf(coordinates, sizeof coordinates, "%a %a", p.latitude, p.longitude);
  return p.name + "|" + p.state + "|" + p.country + "|" + p.country_code + "|" + coordinates + "|" +
         p.zone + "|" + std::to_string(p.population) + "|" +
         std::to_string(static_cast<int>(p.match));
}

// Every field of every place, in order, as text: doubles bit for bit.
std::vector<std::string> answer(const search_indexes& indexes, const std::string& language,
                                std::string_view query, std::size_t limit) {
  const bool japanese = is_language(language, "ja");
  std::vector<std::string> lines;
  for (const place& p :
       search_both(indexes.japan(), *indexes.world, parse_query(query),
                   japan_first(query, language), japanese ? "日本" : "Japan", limit)) {
    lines.push_back(describe(p));
  }
  return lines;
}

void expect_same_answers(const search_indexes& kept, const search_indexes& built,
                         const std::string& language) {
  for (const char* query : queries) {
    for (const std::size_t limit : {1, 10, 1000}) {
      EXPECT_EQ(answer(kept, language, query, limit), answer(built, language, query, limit))
          << language << ": " << query << ", limit " << limit;
    }
  }
}

class SearchIndexes : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder of its own: ctest runs each test as a process, several at once.
    std::string pattern = (fs::path(::testing::TempDir()) / "search_indexes-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
    const char* cache = std::getenv("XDG_CACHE_HOME");
    saved_cache_ = cache != nullptr ? std::optional<std::string>(cache) : std::nullopt;
  }
  void TearDown() override {
    if (saved_cache_) {
      setenv("XDG_CACHE_HOME", saved_cache_->c_str(), 1);
    } else {
      unsetenv("XDG_CACHE_HOME");
    }
    fs::remove_all(dir_);
  }
  static const search_indexes& built(const std::string& language) {
    static std::map<std::string, search_indexes> all;
    auto found = all.find(language);
    if (found == all.end()) {
      found = all.emplace(language, build_search_indexes(language, default_catalogue_dir)).first;
    }
    return found->second;
  }

  fs::path dir_;
  std::optional<std::string> saved_cache_;
};

TEST_F(SearchIndexes, KeptIndexesAnswerExactlyAsBuiltOnes) {
  for (const std::string language : {"en", "ja", "de_AT"}) {
    const std::string path = (dir_ / ("index-" + language)).string();
    const search_indexes& fresh = built(language);
    ASSERT_TRUE(write_index_cache(path, "stamp", *fresh.world, fresh.japan()));
    const std::optional<search_indexes> kept = read_index_cache(path, "stamp");
    ASSERT_TRUE(kept.has_value()) << language;
    EXPECT_EQ(kept->world->size(), fresh.world->size());
    expect_same_answers(*kept, fresh, language);
  }
}

TEST_F(SearchIndexes, TheGazetteerKeepsItsIndexesAndAnswersAlikeFromThem) {
  setenv("XDG_CACHE_HOME", dir_.c_str(), 1);
  const std::string path = index_cache_path("en");
  ASSERT_EQ(path, (dir_ / "tovalin" / "place-index-tovalin_places_tests-en.bin").string());
  const std::string stamp = index_stamp("en", default_catalogue_dir);
  ASSERT_FALSE(stamp.empty());
  ASSERT_FALSE(read_index_cache(path, stamp));
  const search_indexes first = cached_search_indexes("en", default_catalogue_dir);  // builds, keeps
  ASSERT_TRUE(read_index_cache(path, stamp).has_value());
  const search_indexes second = cached_search_indexes("en", default_catalogue_dir);
  ASSERT_FALSE(second.file.bytes().empty());  // read from the file
  expect_same_answers(second, built("en"), "en");
  expect_same_answers(first, built("en"), "en");

  // A language that names the file strangely still gets one in the folder.
  EXPECT_EQ(index_cache_path("../x y"),
            (dir_ / "tovalin" / "place-index-tovalin_places_tests-___x_y.bin").string());
}

TEST_F(SearchIndexes, AnotherStampOrADamagedFileIsNotUsed) {
  const std::string path = (dir_ / "index").string();
  const search_indexes& fresh = built("en");
  ASSERT_TRUE(write_index_cache(path, "stamp A", *fresh.world, fresh.japan()));
  std::string good;
  {
    std::ifstream in(path, std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  const auto rewrite = [&path](const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  };
  EXPECT_FALSE(read_index_cache(path, "stamp B"));  // another program, library or catalogue
  EXPECT_FALSE(read_index_cache(path, ""));
  EXPECT_FALSE(read_index_cache((dir_ / "none").string(), "stamp A"));
  for (const std::size_t size :
       {std::size_t{0}, std::size_t{20}, std::size_t{40}, good.size() / 2, good.size() - 1}) {
    rewrite(good.substr(0, size));
    EXPECT_FALSE(read_index_cache(path, "stamp A")) << "cut at " << size;
  }
  rewrite(good + "x");
  EXPECT_FALSE(read_index_cache(path, "stamp A"));
  // A byte changed anywhere: the stamp, the digest, the arrays.
  for (std::size_t at = 3; at < good.size(); at += good.size() / 97) {
    std::string damaged = good;
    damaged[at] = static_cast<char>(damaged[at] ^ 0x10);
    rewrite(damaged);
    EXPECT_FALSE(read_index_cache(path, "stamp A")) << "byte " << at;
  }
  rewrite(std::string(4096, '\xff'));
  EXPECT_FALSE(read_index_cache(path, "stamp A"));
  fs::remove(path);
  fs::create_directory(path);  // not a file
  EXPECT_FALSE(read_index_cache(path, "stamp A"));
}

// A file made with a right digest over wrong numbers: refused, or at least
// searched without reading out of its bounds.
TEST_F(SearchIndexes, AMadeUpFileWithARightDigestNeverCrashes) {
  const std::string path = (dir_ / "index").string();
  const search_indexes& fresh = built("en");
  ASSERT_TRUE(write_index_cache(path, "s", *fresh.world, fresh.japan()));
  std::string good;
  {
    std::ifstream in(path, std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  // The magic, "s\n" and a zero make 24 bytes, the digest 8 more.
  constexpr std::size_t body = 32;
  ASSERT_EQ(good.compare(0, 24, std::string("tovalin place index 1\ns\n\0", 24)), 0);
  int refused = 0;
  for (std::size_t at = body; at < good.size(); at += (good.size() - body) / 211 + 1) {
    for (const char value : {'\xff', '\x7f', '\0'}) {
      std::string made = good;
      for (std::size_t i = at; i < std::min(at + 4, made.size()); ++i) made[i] = value;
      const std::uint64_t digest = bytes_digest(std::string_view(made).substr(body));
      std::memcpy(made.data() + body - 8, &digest, sizeof digest);
      std::ofstream(path, std::ios::binary | std::ios::trunc) << made;
      const std::optional<search_indexes> kept = read_index_cache(path, "s");
      if (!kept) {
        ++refused;
        continue;
      }
      for (const char* query : {"鎌倉", "Kamakura", "kamakra", "府中, 東京", "Sendai, Miyagi"}) {
        answer(*kept, "en", query, 10);
      }
    }
  }
  EXPECT_GT(refused, 0);
}

TEST_F(SearchIndexes, ACacheThatCannotBeWrittenStillAnswers) {
  const fs::path blocker = dir_ / "a file";
  std::ofstream(blocker) << "not a folder";
  setenv("XDG_CACHE_HOME", (blocker / "cache").c_str(), 1);
  const search_indexes indexes = cached_search_indexes("en", default_catalogue_dir);
  EXPECT_TRUE(indexes.file.bytes().empty());
  expect_same_answers(indexes, built("en"), "en");
  EXPECT_FALSE(fs::exists(blocker / "cache"));
}

TEST_F(SearchIndexes, TheStampFollowsTheCataloguesRead) {
  const fs::path catalogues = dir_ / "locale";
  fs::create_directories(catalogues / "ja" / "LC_MESSAGES");
  fs::create_directories(catalogues / "de" / "LC_MESSAGES");
  const fs::path ja = catalogues / "ja" / "LC_MESSAGES" / "geonames.mo";
  const fs::path de = catalogues / "de" / "LC_MESSAGES" / "geonames.mo";
  std::ofstream(ja) << "one";
  const std::string before = index_stamp("de_AT", catalogues.string());
  ASSERT_FALSE(before.empty());
  std::ofstream(de) << "a German catalogue appears";
  const std::string with_german = index_stamp("de_AT", catalogues.string());
  EXPECT_NE(with_german, before);
  EXPECT_EQ(index_stamp("en", catalogues.string()), index_stamp("en", catalogues.string()));
  EXPECT_NE(index_stamp("en", catalogues.string()), with_german);
  std::ofstream(ja) << "one longer";  // the Japanese names, read whatever the language
  EXPECT_NE(index_stamp("de_AT", catalogues.string()), with_german);
}

}  // namespace
}  // namespace tovalin::places
