#pragma once
// Qt's own translations (qtbase_<language>.qm of qt6-translations-l10n)
// for the toolkit's dialogs and standard buttons.

#include <string>

class QCoreApplication;
class QTranslator;

namespace tovalin::gui {

// Installs Qt's translation for `language` (see dialog_language) into the
// application, the translator owned by it; returns it, or null when the
// language is empty or its file is not installed.
QTranslator* install_qt_translation(QCoreApplication& app, const std::string& language);

// The same for the language the environment asks for.
QTranslator* install_qt_translation(QCoreApplication& app);

}  // namespace tovalin::gui
