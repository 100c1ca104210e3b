#pragma once
// A menu of check boxes that stays open while they are ticked, so that
// several can be changed in one visit; Esc or a click outside closes it.

#include <QMenu>

namespace tovalin::gui {

class sticky_menu : public QMenu {
 public:
  using QMenu::QMenu;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace tovalin::gui
