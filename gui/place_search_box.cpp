/*
 * Turns each change of the field's text into a search and lists the results, one row per match in
 * the order of search_.matches(). That shared order is what lets choose take a list row as an
 * index into the matches. Keys the base class does not use itself arrive in key_pressed, and a
 * chosen match goes to the chosen_ callback once the field has been emptied.
 */
#include "gui/place_search_box.h"

#include <QLineEdit>
#include <QListWidget>
#include <algorithm>
#include <exception>

namespace tovalin::gui {

place_search_box::place_search_box(places::gazetteer& gazetteer,
                                   std::function<void(const place_match&)> chosen, QWidget* parent)
    : search_box({QString::fromUtf8("地名で探す(&F):"), QStringLiteral("PlaceSearch"),
                  QString::fromUtf8("鎌倉、かまくら、Kamakura、富士山 など（Ctrl+F）"),
                  QStringLiteral("PlaceMatches")},
                 parent),
      search_(gazetteer),
      chosen_(std::move(chosen)) {
  connect(field_, &QLineEdit::textChanged, this, &place_search_box::show_matches);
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
  // The mark depends on the matches, not on the rows, because the list may hold just a message.
  open_list(!search_.matches().empty());
}

void place_search_box::choose(int row) {
  // A message row has no match behind it, so its row number fails the range check and nothing is
  // chosen.
  const std::vector<place_match>& matches = search_.matches();
  if (row < 0 || row >= static_cast<int>(matches.size())) return;
  // A copy, so that the callback's match does not depend on what becomes of search_ meanwhile.
  const place_match match = matches[static_cast<std::size_t>(row)];
  clear();
  chosen_(match);
}

bool place_search_box::key_pressed(int key) {
  switch (key) {
    case Qt::Key_PageDown:
      mark(visible_rows);
      return true;
    case Qt::Key_PageUp:
      mark(-visible_rows);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // currentRow is -1 when no row is marked; max turns that into the first match.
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
