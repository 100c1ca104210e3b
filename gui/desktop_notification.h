#pragma once
// The freedesktop notification service (org.freedesktop.Notifications on the
// session bus), for reminders when there is no tray icon. Its own small
// library: only it is built against Qt D-Bus.

#include <QString>

namespace tovalin::gui {

// Asks the service to show a notification, without waiting for an answer;
// false when the program was built without Qt D-Bus or there is no session bus.
// It stays until dismissed where the service keeps notifications (an expiry
// of 0, "never"); a service may still close it after its own time.
bool send_desktop_notification(const QString& title, const QString& body);

}  // namespace tovalin::gui
