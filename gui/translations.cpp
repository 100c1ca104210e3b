/*
 * Loads Qt's message file for a language and installs it; the second form takes the language from
 * the locale variables.
 */
#include "gui/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdlib>

#include "app/ui_language.h"

namespace tovalin::gui {

QTranslator* install_qt_translation(QCoreApplication& app, const std::string& language) {
  if (language.empty()) return nullptr;
  auto* translator = new QTranslator(&app);
  if (!translator->load(QStringLiteral("qtbase_") + QString::fromStdString(language),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    // It is not installed yet, and would otherwise stay allocated for as long as app lives.
    delete translator;
    return nullptr;
  }
  QCoreApplication::installTranslator(translator);
  return translator;
}

QTranslator* install_qt_translation(QCoreApplication& app) {
  return install_qt_translation(
      app, dialog_language(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")));
}

}  // namespace tovalin::gui
