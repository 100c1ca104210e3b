#pragma once
// Tells the tray and the reminders when the window's site changed: its
// coordinates, its height or its name. The window's model refreshes its caption at every
// refresh, a change of site included; the watch looks at the site then and,
// when it differs, calls its listeners on the next turn of the event loop
// (outside the model's handler, so their errors stay theirs).

#include <QObject>
#include <functional>
#include <string>
#include <vector>

#include "app/TovalinUnit1.h"

namespace tovalin::gui {

class site_watch : public QObject {
 public:
  // Follows the form's `changed` hook, passing each call on to the hook
  // set before (the window's), which it puts back when it goes: made after
  // the window, it must go before it.
  explicit site_watch(TForm1& form, QObject* parent = nullptr);
  ~site_watch() override;
  site_watch(const site_watch&) = delete;
  site_watch& operator=(const site_watch&) = delete;

  void add_listener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }

 private:
  void look();

  TForm1& form_;
  std::function<void()> previous_;
  std::vector<std::function<void()>> listeners_;
  double latitude_;  // the site last seen, degrees
  double longitude_;
  double elevation_m_;  // metres
  std::string name_;
  bool pending_ = false;  // listeners called on the next turn already
};

}  // namespace tovalin::gui
