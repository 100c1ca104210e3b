#pragma once
// A field to find a summit by name or reading (places/summits.h), its
// matches listed beneath it as they are typed, chosen with the arrow keys
// and Enter (or a double click): the almanac window's 山にかかる日・月 tab.
//
// Keys in the field: Down and Up move through the matches, Enter chooses
// the one marked (the first when none is), Esc closes the list and puts
// the chosen summit's name back (and, when there is nothing to undo, goes
// on to close the window as usual).

#include <functional>
#include <string>
#include <vector>

#include "gui/search_box.h"
#include "places/summits.h"

namespace tovalin::gui {

class summit_search_box : public search_box {
 public:
  // chosen runs with the summit the person picked.
  summit_search_box(std::function<void(const places::summit&)> chosen, QWidget* parent = nullptr);

  // Empties the field and the list.
  void clear();
  // The chosen summit's name in the field, selected, so that typing
  // replaces it.
  void show_name(const std::string& name);

 protected:
  int match_count() const override { return static_cast<int>(matches_.size()); }
  void choose(int row) override;
  bool key_pressed(int key) override;

 private:
  void show_matches(const QString& text);

  std::function<void(const places::summit&)> chosen_;
  std::vector<places::summit> matches_;
  std::string shown_;  // the chosen summit's name
};

}  // namespace tovalin::gui
