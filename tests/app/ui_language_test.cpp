// The language of Qt's own dialogs, from the environment's locale.

#include <gtest/gtest.h>

#include "app/ui_language.h"

namespace tovalin {
namespace {

TEST(DialogLanguage, FollowsThePosixOrderWithJapaneseByDefault) {
  const struct {
    const char* lc_all;
    const char* lc_messages;
    const char* lang;
    const char* language;
  } cases[] = {
      {nullptr, nullptr, nullptr, "ja"},          // nothing set
      {"", "", "", "ja"},                         // set but empty counts as unset
      {"C.UTF-8", nullptr, "de_DE.UTF-8", "ja"},  // LC_ALL wins, and C means the default
      {nullptr, nullptr, "POSIX", "ja"},
      {nullptr, nullptr, "ja_JP.UTF-8", "ja_JP"},
      {nullptr, "fr_FR.UTF-8", "ja_JP.UTF-8", "fr_FR"},  // LC_MESSAGES before LANG
      {"", nullptr, "de_DE@euro", "de_DE"},
      {nullptr, nullptr, "en_GB.UTF-8", ""},  // English: Qt's own texts
      {nullptr, nullptr, "zh_TW", "zh_TW"},
      {nullptr, nullptr, "ja", "ja"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dialog_language(c.lc_all, c.lc_messages, c.lang), c.language)
        << (c.lang ? c.lang : "null");
  }
}

}  // namespace
}  // namespace tovalin
