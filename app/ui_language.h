#pragma once
// The language of the toolkit's own dialogs (file, print, standard buttons).

#include <string>

namespace tovalin {

// The language and territory ("ja_JP", "de", …) of a locale name as the
// environment gives it (Qt's loader falls back from "zh_TW" to "zh"), read
// in POSIX order: LC_ALL, else LC_MESSAGES, else LANG (each
// may be null or empty). Japanese when none is set or the locale is C or
// POSIX, the program's own texts being Japanese; empty for English, which
// needs no translation.
std::string dialog_language(const char* lc_all, const char* lc_messages, const char* lang);

}  // namespace tovalin
