/*
 * Triggers a tickable entry itself on a left release or on Space, Return or Enter, because QMenu's
 * own handlers would also close the menu; all other input goes to QMenu.
 */
#include "gui/sticky_menu.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace tovalin::gui {

namespace {

// An entry that opens a submenu is left to QMenu.
bool tickable(const QAction* action) {
  return action != nullptr && action->isCheckable() && action->isEnabled() &&
         action->menu() == nullptr;
}

}  // namespace

void sticky_menu::mouseReleaseEvent(QMouseEvent* event) {
  QAction* action = actionAt(event->position().toPoint());
  if (event->button() != Qt::LeftButton || !tickable(action)) {
    QMenu::mouseReleaseEvent(event);
    return;
  }
  action->trigger();
  event->accept();
}

void sticky_menu::keyPressEvent(QKeyEvent* event) {
  QAction* action = activeAction();
  const bool tick = event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
                    event->key() == Qt::Key_Enter;
  if (!tick || !tickable(action)) {
    QMenu::keyPressEvent(event);
    return;
  }
  action->trigger();
  event->accept();
}

}  // namespace tovalin::gui
