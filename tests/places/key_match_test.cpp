// Match classes: a whole name, its beginning, a near miss within the edits
// the query's length allows.

#include "places/key_match.h"

#include <gtest/gtest.h>

namespace tovalin::places {
namespace {

TEST(KeyMatch, ClassifiesWholeNamesBeginningsAndNearMisses) {
  const struct {
    std::u32string_view query, key;
    std::optional<match_kind> expected;
  } cases[] = {
      {U"kamakura", U"kamakura", match_kind::exact},
      {U"kama", U"kamakura", match_kind::prefix},
      {U"kamakra", U"kamakura", match_kind::near},  // a letter left out
      {U"kamkura", U"kamakura", match_kind::near},
      {U"kamakrua", U"kamakura", match_kind::near},  // two letters swapped: two edits at 8
      {U"kmkura", U"kamakura", std::nullopt},        // two edits, 6 letters allow one
      {U"kam", U"kan", std::nullopt},                // three letters allow none
      {U"府中", U"府央", std::nullopt},              // nor do two kanji
      {U"okayama", U"okaya", std::nullopt},          // a name shorter by more than a slip
      {U"", U"kamakura", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(match_key(c.query, c.key), c.expected)
        << std::string(c.query.begin(), c.query.end()) << " / "
        << std::string(c.key.begin(), c.key.end());
  }
}

TEST(KeyMatch, EditsAllowedGrowWithTheQuery) {
  EXPECT_EQ(allowed_edits(3), 0);
  EXPECT_EQ(allowed_edits(4), 1);
  EXPECT_EQ(allowed_edits(7), 1);
  EXPECT_EQ(allowed_edits(8), 2);
  EXPECT_EQ(allowed_edits(49), 0);  // past the bound, whole names and beginnings only
}

}  // namespace
}  // namespace tovalin::places
