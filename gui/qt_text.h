#pragma once
// The models' UTF-8 texts as Qt strings.

#include <QString>
#include <string>

namespace tovalin::gui {

inline QString text_of(const std::string& utf8) {
  return QString::fromStdString(utf8);
}

}  // namespace tovalin::gui
