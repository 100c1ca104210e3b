#pragma once
// The one "sites reloaded" notice: the sites editor gives it after a save
// that wrote the sites file, and the main window after another program
// changed the sites it lists (see TForm1::follow_sites_file). Every view
// that lists the sites follows it, the main window first (it reads its list
// afresh), then the almanac window (it takes the main window's new list) and
// an open sites editor. Nothing else gives it: a closed editor that saved
// nothing leaves every list as it is.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tovalin {

class ini_file;

class sites_notice {
 public:
  // kept: the name the main window's site has after the save; empty when
  // the save removed it.
  using listener = std::function<void(const std::string& kept)>;

  // Adds a listener, run after those added before it. A listener catches
  // what it throws (see dispatch_guarded), so that the later ones still
  // run. Returns the key that removes it.
  int subscribe(listener on_reloaded);
  void unsubscribe(int key);

  // Runs every listener, in the order they were added.
  void notify(const std::string& kept) const;

 private:
  std::vector<std::pair<int, listener>> listeners_;
  int next_key_ = 0;
};

// What the views take from the sites file, as one text: every site's name,
// latitude, longitude and zone as written, in file order. Two reads with the
// same text list the same sites; INDEX, comments and blank lines do not
// count.
std::string listed_sites_text(const ini_file& file);

}  // namespace tovalin
