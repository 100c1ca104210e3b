#include "gui/place_search_box.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <algorithm>
#include <exception>

namespace tovalin::gui {

namespace {

// Rows of matches visible without scrolling.
constexpr int visible_rows = 5;

}  // namespace

place_search_box::place_search_box(places::gazetteer& gazetteer,
                                   std::function<void(const place_match&)> chosen, QWidget* parent)
    : QWidget(parent),
      search_(gazetteer),
      chosen_(std::move(chosen)),
      field_(new QLineEdit(this)),
      list_(new QListWidget(this)) {
  auto* label = new QLabel(QString::fromUtf8("地名で探す(&F):"), this);
  label->setBuddy(field_);
  field_->setObjectName(QStringLiteral("PlaceSearch"));
  field_->setPlaceholderText(QString::fromUtf8("鎌倉、かまくら、Kamakura、富士山 など（Ctrl+F）"));
  field_->setClearButtonEnabled(true);
  field_->installEventFilter(this);
  list_->setObjectName(QStringLiteral("PlaceMatches"));
  list_->setFocusPolicy(Qt::NoFocus);  // the keys stay in the field
  list_->hide();

  auto* row = new QHBoxLayout;
  row->addWidget(label);
  row->addWidget(field_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(row);
  layout->addWidget(list_);

  connect(field_, &QLineEdit::textChanged, this, &place_search_box::show_matches);
  connect(list_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { choose(list_->row(item)); });
}

void place_search_box::start() {
  search_.prepare();
  field_->setFocus(Qt::ShortcutFocusReason);
  field_->selectAll();
}

void place_search_box::clear() {
  field_->clear();
}

void place_search_box::show_matches(const QString& text) {
  list_->clear();
  if (text.trimmed().isEmpty()) {
    list_->hide();
    return;
  }
  try {
    for (const place_match& match : search_.find(text.toStdString())) {
      list_->addItem(QString::fromStdString(place_search::line(match)));
    }
    if (list_->count() == 0) {
      list_->addItem(QString::fromUtf8("見つかりません（緯度と経度を入力してください）"));
    }
  } catch (const std::exception& error) {
    // The gazetteer's data could not be read: said in the list, never thrown
    // through the event loop; sites are still added by their coordinates.
    list_->addItem(QString::fromUtf8("地名のデータを読めません: ") +
                   QString::fromUtf8(error.what()));
  }
  list_->setCurrentRow(search_.matches().empty() ? -1 : 0);
  // Whole rows only, now that a row's height is known.
  list_->setFixedHeight(list_->sizeHintForRow(0) * visible_rows + 2 * list_->frameWidth());
  list_->show();
}

void place_search_box::mark(int by) {
  const int count = static_cast<int>(search_.matches().size());
  if (count == 0) return;
  list_->setCurrentRow(std::clamp(list_->currentRow() + by, 0, count - 1));
}

void place_search_box::choose(int row) {
  const std::vector<place_match>& matches = search_.matches();
  if (row < 0 || row >= static_cast<int>(matches.size())) return;
  const place_match match = matches[static_cast<std::size_t>(row)];
  clear();
  chosen_(match);
}

bool place_search_box::eventFilter(QObject* watched, QEvent* event) {
  if (watched != field_ || event->type() != QEvent::KeyPress)
    return QWidget::eventFilter(watched, event);
  switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Down:
      mark(1);
      return true;
    case Qt::Key_Up:
      mark(-1);
      return true;
    case Qt::Key_PageDown:
      mark(visible_rows);
      return true;
    case Qt::Key_PageUp:
      mark(-visible_rows);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      choose(std::max(0, list_->currentRow()));
      return true;
    case Qt::Key_Escape:
      if (field_->text().isEmpty()) return false;
      clear();
      return true;
    default:
      return false;
  }
}

}  // namespace tovalin::gui
