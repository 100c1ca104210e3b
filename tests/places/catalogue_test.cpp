// The gettext catalogue reader: both byte orders, and damaged files read as
// no translations rather than as wrong ones.

#include "places/catalogue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/temp_dir.h"

namespace tovalin::places {
namespace {

using testing::temp_working_dir;

// A .mo file of the given messages (sorted by key, as msgfmt writes them),
// its 32-bit words little- or big-endian.
std::string mo_file(const std::vector<std::pair<std::string, std::string>>& messages,
                    bool big_endian) {
  const auto count = static_cast<std::uint32_t>(messages.size());
  const std::uint32_t originals = 28, translations = originals + 8 * count;
  std::vector<std::uint32_t> words = {0x950412DE, 0, count, originals, translations, 0, 0};
  std::string strings;
  const std::uint32_t strings_at = translations + 8 * count;
  std::vector<std::uint32_t> keys, texts;
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& [key, text] : messages) {
      const std::string& s = pass == 0 ? key : text;
      (pass == 0 ? keys : texts)
          .insert((pass == 0 ? keys : texts).end(),
                  {static_cast<std::uint32_t>(s.size()),
                   strings_at + static_cast<std::uint32_t>(strings.size())});
      strings += s + '\0';
    }
  }
  words.insert(words.end(), keys.begin(), keys.end());
  words.insert(words.end(), texts.begin(), texts.end());
  std::string bytes;
  for (const std::uint32_t w : words) {
    for (int k = 0; k < 4; ++k)
      bytes.push_back(static_cast<char>(w >> 8 * (big_endian ? 3 - k : k)));
  }
  return bytes + strings;
}

const std::vector<std::pair<std::string, std::string>> messages = {
    {"", "Content-Type: text/plain; charset=UTF-8\n"},  // the header entry
    {"1860672", "鎌倉市"},
    {"JP.19", "神奈川県"},
};

TEST(Catalogue, ReadsEitherByteOrder) {
  const temp_working_dir dir;
  for (const bool big_endian : {false, true}) {
    temp_working_dir::write("geonames.mo", mo_file(messages, big_endian));
    const message_catalogue c = read_catalogue("geonames.mo");
    EXPECT_EQ(c.size(), 2u);
    EXPECT_EQ(translation(c, "1860672"), "鎌倉市");
    EXPECT_EQ(translation(c, "JP.19"), "神奈川県");
    EXPECT_EQ(translation(c, "JP"), "");
  }
}

TEST(Catalogue, AMissingCutOrForeignFileGivesNoTranslations) {
  const temp_working_dir dir;
  EXPECT_TRUE(read_catalogue("absent.mo").empty());
  const std::string whole = mo_file(messages, false);
  temp_working_dir::write("cut.mo", whole.substr(0, whole.size() - 12));
  const message_catalogue cut = read_catalogue("cut.mo");
  EXPECT_EQ(translation(cut, "JP.19"), "");  // its text lay past the end
  temp_working_dir::write("other.mo", "[SYSTEM]\nINDEX=0\n");
  EXPECT_TRUE(read_catalogue("other.mo").empty());
  EXPECT_TRUE(read_catalogue(".").empty());  // a folder
}

}  // namespace
}  // namespace tovalin::places
