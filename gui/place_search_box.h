#pragma once
// The sites editor's search field for a place or a summit by name: the matches listed
// beneath it as it is typed, chosen with the arrow keys and Enter (or a
// double click). A thin view of place_search.
//
// Keys in the field: Down and Up move through the matches, Enter chooses
// the one marked (the first when none is), Esc empties the field (and, when
// it is empty, goes on to close the editor as usual).

#include <functional>

#include "app/place_search.h"
#include "gui/search_box.h"

namespace tovalin::gui {

class place_search_box : public search_box {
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
  int match_count() const override { return static_cast<int>(search_.matches().size()); }
  void choose(int row) override;
  bool key_pressed(int key) override;

 private:
  void show_matches(const QString& text);

  place_search search_;
  std::function<void(const place_match&)> chosen_;
};

}  // namespace tovalin::gui
