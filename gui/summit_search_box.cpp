#include "gui/summit_search_box.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <algorithm>

#include "app/almanac_alignments.h"
#include "gui/qt_text.h"

namespace tovalin::gui {

namespace {

// Rows of matches visible without scrolling.
constexpr int summit_rows = 5;

}  // namespace

summit_search_box::summit_search_box(std::function<void(const places::summit&)> chosen,
                                     QWidget* parent)
    : QWidget(parent),
      chosen_(std::move(chosen)),
      field_(new QLineEdit(this)),
      list_(new QListWidget(this)) {
  auto* label = new QLabel(QStringLiteral("山(&U):"), this);
  label->setBuddy(field_);
  field_->setObjectName(QStringLiteral("SummitSearch"));
  field_->setPlaceholderText(QStringLiteral("富士山、ふじさん、fujisan など"));
  field_->setClearButtonEnabled(true);
  field_->setMinimumWidth(field_->fontMetrics().horizontalAdvance(QStringLiteral("M")) * 24);
  field_->installEventFilter(this);
  list_->setObjectName(QStringLiteral("SummitMatches"));
  list_->setFocusPolicy(Qt::NoFocus);  // the keys stay in the field
  list_->hide();

  auto* row = new QHBoxLayout;
  row->addWidget(label);
  row->addWidget(field_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(row);
  layout->addWidget(list_);

  connect(field_, &QLineEdit::textEdited, this, &summit_search_box::show_matches);
  connect(list_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { choose(list_->row(item)); });
}

void summit_search_box::clear() {
  field_->clear();
  matches_.clear();
  list_->clear();
  list_->hide();
}

void summit_search_box::show_name(const std::string& name) {
  shown_ = name;
  field_->setText(text_of(name));
  field_->selectAll();
}

void summit_search_box::show_matches(const QString& text) {
  list_->clear();
  matches_.clear();
  if (text.trimmed().isEmpty()) {
    list_->hide();
    return;
  }
  matches_ = summits_named(text.toStdString());
  for (const places::summit& s : matches_) list_->addItem(text_of(places::summit_line(s)));
  if (matches_.empty()) list_->addItem(QStringLiteral("見つかりません（国土地理院の主な山岳）"));
  list_->setCurrentRow(matches_.empty() ? -1 : 0);
  // Whole rows only, now that a row's height is known.
  list_->setFixedHeight(list_->sizeHintForRow(0) * summit_rows + 2 * list_->frameWidth());
  list_->show();
}

void summit_search_box::mark(int by) {
  const int count = static_cast<int>(matches_.size());
  if (count == 0) return;
  list_->setCurrentRow(std::clamp(list_->currentRow() + by, 0, count - 1));
}

void summit_search_box::choose(int row) {
  if (row < 0 || row >= static_cast<int>(matches_.size())) return;
  const places::summit summit = matches_[static_cast<std::size_t>(row)];
  matches_.clear();
  list_->clear();
  list_->hide();
  show_name(summit.name);
  chosen_(summit);
}

bool summit_search_box::eventFilter(QObject* watched, QEvent* event) {
  if (watched != field_ || event->type() != QEvent::KeyPress)
    return QWidget::eventFilter(watched, event);
  switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Down:
      mark(1);
      return true;
    case Qt::Key_Up:
      mark(-1);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (field_->text().trimmed().isEmpty()) return false;
      choose(std::max(0, list_->currentRow()));
      return true;
    case Qt::Key_Escape:
      // Closes the list first, the chosen summit's name back in the field.
      if (list_->isHidden() && field_->text() == text_of(shown_)) return false;
      clear();
      show_name(shown_);
      return true;
    default:
      return false;
  }
}

}  // namespace tovalin::gui
