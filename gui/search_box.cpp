/*
 * Keeps the keyboard focus in the text field while its keys move a mark through the list below. An
 * event filter on the field takes Down and Up itself and offers other keys to the subclass's
 * key_pressed. The subclass fills the list, then calls open_list; mark relies on the matches being
 * the first match_count() rows.
 */
#include "gui/search_box.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <algorithm>

namespace tovalin::gui {

search_box::search_box(const names& names, QWidget* parent)
    : QWidget(parent), field_(new QLineEdit(this)), list_(new QListWidget(this)) {
  auto* label = new QLabel(names.label, this);
  label->setBuddy(field_);
  field_->setObjectName(names.field);
  field_->setPlaceholderText(names.placeholder);
  field_->setClearButtonEnabled(true);
  field_->installEventFilter(this);
  list_->setObjectName(names.list);
  list_->setFocusPolicy(Qt::NoFocus);  // the keys stay in the field
  list_->hide();

  auto* row = new QHBoxLayout;
  row->addWidget(label);
  row->addWidget(field_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(row);
  layout->addWidget(list_);

  connect(list_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { choose(list_->row(item)); });
}

void search_box::open_list(bool marked) {
  // Row -1 leaves no row marked, for a list that holds only a message.
  list_->setCurrentRow(marked ? 0 : -1);
  // Whole rows only, now that a row's height is known.
  list_->setFixedHeight(list_->sizeHintForRow(0) * visible_rows + 2 * list_->frameWidth());
  list_->show();
}

void search_box::mark(int by) {
  const int count = match_count();
  if (count == 0) return;
  // With nothing marked the current row is -1, so Down reaches row 0. Among 10 matches, a page
  // down from row 7 stops at 9.
  list_->setCurrentRow(std::clamp(list_->currentRow() + by, 0, count - 1));
}

bool search_box::eventFilter(QObject* watched, QEvent* event) {
  if (watched != field_ || event->type() != QEvent::KeyPress)
    return QWidget::eventFilter(watched, event);
  switch (const int key = static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Down:
      mark(1);
      return true;
    case Qt::Key_Up:
      mark(-1);
      return true;
    default:
      // True swallows the key; false lets the field handle it as usual, which is how typed
      // characters get through.
      return key_pressed(key);
  }
}

}  // namespace tovalin::gui
