/*
 * Builds one D-Bus method call and queues it on the session bus, or just returns false when D-Bus
 * support is not compiled in.
 */
#include "gui/desktop_notification.h"

#ifdef TOVALIN_HAVE_DBUS
#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>
#endif

namespace tovalin::gui {

bool send_desktop_notification(const QString& title, const QString& body) {
#ifdef TOVALIN_HAVE_DBUS
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return false;
  // Notify(app name, replaces id, icon, summary, body, actions, hints,
  // expiry in ms: 0 for never).
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.Notifications"),
      QStringLiteral("/org/freedesktop/Notifications"),
      QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
  // D-Bus matches arguments by type: the replaces id must be unsigned (0u), the expiry a signed
  // int.
  call << QStringLiteral("Tovalin") << 0u << QStringLiteral("tovalin") << title << body
       << QStringList() << QVariantMap() << 0;
  // True means the message was queued, not that it was shown.
  return bus.send(call);
#else
  (void)title;
  (void)body;
  return false;
#endif
}

}  // namespace tovalin::gui
