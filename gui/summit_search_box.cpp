/*
 * Each edit by hand refills matches_ and the list in the same order, so a list row is also an
 * index into matches_. Choosing a row closes the list, shows the name and runs the callback last.
 */
#include "gui/summit_search_box.h"

#include <QLineEdit>
#include <QListWidget>
#include <algorithm>

#include "app/almanac_alignments.h"
#include "gui/qt_text.h"

namespace tovalin::gui {

summit_search_box::summit_search_box(std::function<void(const places::summit&)> chosen,
                                     QWidget* parent)
    : search_box(
          {QStringLiteral("山(&U):"), QStringLiteral("SummitSearch"),
           QStringLiteral("富士山、ふじさん、fujisan など"), QStringLiteral("SummitMatches")},
          parent),
      chosen_(std::move(chosen)) {
  field_->setMinimumWidth(field_->fontMetrics().horizontalAdvance(QStringLiteral("M")) * 24);
  // textEdited stays silent on setText, so show_name does not reopen the list.
  connect(field_, &QLineEdit::textEdited, this, &summit_search_box::show_matches);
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
  // This row has no match behind it; choose rejects it because matches_ is empty.
  if (matches_.empty()) list_->addItem(QStringLiteral("見つかりません（国土地理院の主な山岳）"));
  open_list(!matches_.empty());
}

void summit_search_box::choose(int row) {
  if (row < 0 || row >= static_cast<int>(matches_.size())) return;
  // A copy, since clearing matches_ destroys the element.
  const places::summit summit = matches_[static_cast<std::size_t>(row)];
  matches_.clear();
  list_->clear();
  list_->hide();
  show_name(summit.name);
  chosen_(summit);
}

bool summit_search_box::key_pressed(int key) {
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (field_->text().trimmed().isEmpty()) return false;
      // With no row marked, currentRow is -1 and becomes 0. Without matches choose does nothing,
      // yet the key counts as handled.
      choose(std::max(0, list_->currentRow()));
      return true;
    case Qt::Key_Escape:
      // Closes the list first, the chosen summit's name back in the field.
      if (list_->isHidden() && field_->text() == text_of(shown_)) return false;
      // shown_ survives this, so the name can be put back.
      clear();
      show_name(shown_);
      return true;
    default:
      return false;
  }
}

}  // namespace tovalin::gui
