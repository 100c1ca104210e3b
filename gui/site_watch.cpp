/*
 * Compares the form's site with the one last seen whenever the form's changed hook runs, and
 * queues a single call of the listeners when they differ.
 */
#include "gui/site_watch.h"

#include <QTimer>

namespace tovalin::gui {

site_watch::site_watch(TForm1& form, QObject* parent)
    : QObject(parent),
      form_(form),
      previous_(form.changed),
      latitude_(form.FLatitude),
      longitude_(form.FLongitude),
      elevation_m_(form.FElevation),
      name_(form.BashoSelect.text()) {
  form_.changed = [this] {
    if (previous_) previous_();
    look();
  };
}

site_watch::~site_watch() {
  form_.changed = previous_;
}

void site_watch::look() {
  if (form_.FLatitude == latitude_ && form_.FLongitude == longitude_ &&
      form_.FElevation == elevation_m_ && form_.BashoSelect.text() == name_) {
    return;
  }
  // Stored before the pending_ check, so that of two changes in one turn the later is remembered,
  // while the listeners are called once.
  latitude_ = form_.FLatitude;
  longitude_ = form_.FLongitude;
  elevation_m_ = form_.FElevation;
  name_ = form_.BashoSelect.text();
  if (pending_) return;
  pending_ = true;
  QTimer::singleShot(0, this, [this] {
    pending_ = false;
    for (const auto& listener : listeners_) listener();
  });
}

}  // namespace tovalin::gui
