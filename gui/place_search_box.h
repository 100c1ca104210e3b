#pragma once
// The sites editor's search field for a place or a summit by name: the matches listed
// beneath it as it is typed, chosen with the arrow keys and Enter (or a
// double click). A thin view of place_search.
//
// Keys in the field: Down and Up move through the matches, Enter chooses
// the one marked (the first when none is), Esc empties the field (and, when
// it is empty, goes on to close the editor as usual).

#include <QWidget>
#include <functional>

#include "app/place_search.h"

class QLineEdit;
class QListWidget;

namespace tovalin::gui {

class place_search_box : public QWidget {
 public:
  // chosen runs with the place or summit the person picked.
  place_search_box(places::gazetteer& gazetteer, std::function<void(const place_match&)> chosen,
                   QWidget* parent = nullptr);

  // Puts the focus in the field, its text selected, and starts reading the
  // gazetteer if that has not begun.
  void start();
  // Empties the field and the list.
  void clear();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void show_matches(const QString& text);
  void choose(int row);
  void mark(int by);

  place_search search_;
  std::function<void(const place_match&)> chosen_;
  QLineEdit* field_;
  QListWidget* list_;
};

}  // namespace tovalin::gui
