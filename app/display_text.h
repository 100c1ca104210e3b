#pragma once
// The window's current figures as plain text, the way a person reads the
// window: the title, then each frame from top to bottom and left to right,
// its caption as a heading, one line per caption label with the values that
// stand after it on its row.

#include <string>

#include "app/TovalinUnit1.h"

namespace tovalin {

// UTF-8 text, lines ended by '\n'.
std::string display_text(TForm1& form);

}  // namespace tovalin
