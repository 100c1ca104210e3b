/*
 * Picks the dialogs' translation from the first non-empty of three locale values; the later ones
 * are not consulted, even when that one is C.
 */
#include "app/ui_language.h"

#include <string_view>

namespace tovalin {

std::string dialog_language(const char* lc_all, const char* lc_messages, const char* lang) {
  std::string_view locale;
  for (const char* value : {lc_all, lc_messages, lang}) {
    if (value != nullptr && *value != '\0') {
      locale = value;
      break;
    }
  }
  // "ja_JP.UTF-8", "de_DE@euro": the codeset and modifier play no part.
  const std::string_view code = locale.substr(0, locale.find_first_of(".@"));
  const std::string_view language = code.substr(0, code.find('_'));
  // "C.UTF-8" arrives here as "C"; with nothing set, language is empty.
  if (language.empty() || language == "C" || language == "POSIX") return "ja";
  if (language == "en") return "";
  return std::string(code);
}

}  // namespace tovalin
