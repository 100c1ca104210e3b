// The window's context menu: what opens beyond the window, copying its
// figures, and what the program is.

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>

#include "app/about.h"
#include "app/display_text.h"
#include "gui/main_window.h"
#include "gui/qt_text.h"

namespace tovalin::gui {

std::unique_ptr<QMenu> main_window::make_context_menu() {
  auto menu = std::make_unique<QMenu>(this);
  menu->setObjectName(QStringLiteral("ContextMenu"));
  const auto add = [&menu](const char* text, const char* name, std::function<void()> run) {
    QAction* action = menu->addAction(QString::fromUtf8(text));
    action->setObjectName(QString::fromUtf8(name));
    action->setEnabled(static_cast<bool>(run));
    if (run) QObject::connect(action, &QAction::triggered, menu.get(), std::move(run));
  };
  add("暦…", "OpenAlmanac", actions_.open_almanac);
  add("観測地点の編集…", "EditSites", actions_.edit_sites);
  menu->addSeparator();
  add("表示をコピー", "CopyDisplay", [this] { copy_display(); });
  add("Tovalin について", "About", [this] { show_about(); });
  return menu;
}

void main_window::contextMenuEvent(QContextMenuEvent* event) {
  const std::unique_ptr<QMenu> menu = make_context_menu();
  menu->exec(event->globalPos());
}

bool main_window::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool shift_f10 = key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier;
    if (key->key() == Qt::Key_Menu || shift_f10) {
      auto* widget = qobject_cast<QWidget*>(watched);
      const QPoint at = widget != nullptr ? widget->mapToGlobal(widget->rect().center())
                                          : mapToGlobal(rect().center());
      const std::unique_ptr<QMenu> menu = make_context_menu();
      menu->exec(at);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void main_window::copy_display() {
  QApplication::clipboard()->setText(text_of(display_text(form_)));
}

void main_window::show_about() {
  QMessageBox box(QMessageBox::Information, QStringLiteral("Tovalin について"),
                  text_of(about_text()), QMessageBox::Ok, this);
  box.setObjectName(QStringLiteral("AboutBox"));
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace tovalin::gui
