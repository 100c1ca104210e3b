#include <QtGlobal>

#include "gui/application.h"

// Q_INIT_RESOURCE must be used outside any namespace.
static void init_tovalin_resources() {
  Q_INIT_RESOURCE(tovalin);
}

namespace tovalin::gui {

void ensure_resources() {
  static const bool registered = (init_tovalin_resources(), true);
  (void)registered;
}

}  // namespace tovalin::gui
