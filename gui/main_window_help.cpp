// What the window's figures are: for a screen reader, as tooltips and in
// the guide F1 opens. Nothing of this changes what the window shows.

#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>

#include "app/window_help.h"
#include "gui/help_box.h"
#include "gui/main_window.h"

namespace tovalin::gui {

void main_window::describe_values() {
  for (const label_help& help : window_label_help()) {
    auto* label = findChild<QLabel*>(QString::fromUtf8(help.label));
    if (label == nullptr) continue;
    label->setAccessibleName(QString::fromUtf8(help.name));
    label->setAccessibleDescription(QString::fromUtf8(help.description));
    label->setToolTip(QString::fromUtf8(help.description));
  }
}

bool main_window::show_value_tooltip(QWidget* watched, QEvent* event) {
  // The labels let the mouse through to the frame or pane under them, which
  // then receives the tooltip event: the label under the pointer answers it.
  if (watched == nullptr) return false;
  const auto* help = static_cast<QHelpEvent*>(event);
  for (QLabel* label : findChildren<QLabel*>()) {
    if (label->toolTip().isEmpty() || !label->isVisible()) continue;
    if (label->rect().contains(label->mapFromGlobal(help->globalPos()))) {
      QToolTip::showText(help->globalPos(), label->toolTip(), label);
      return true;
    }
  }
  QToolTip::hideText();
  return false;
}

void main_window::show_help() {
  show_users_guide(this);
}

}  // namespace tovalin::gui
