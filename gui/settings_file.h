#pragma once
// The window's settings files ($XDG_CONFIG_HOME/Tovalin/Tovalin.conf and
// almanac.conf), checked through the files floor before Qt's QSettings
// reads or writes them: Qt opens a FIFO at that name and waits for a writer
// for ever, with the clock stopped and the termination signals never taken
// up, and reads a file of any size.

#include <QSettings>
#include <QString>
#include <QVariant>
#include <cstddef>
#include <memory>
#include <string>

namespace tovalin::gui {

// Settings files hold a few lines; anything larger is not ours.
inline constexpr std::size_t max_settings_file_bytes = 64 * 1024;

// Why the settings file at path (and the lock file QSettings keeps beside
// it, and the folder) cannot be used, or "" when it can: missing is fine
// (QSettings creates it); a FIFO, device or folder, a file over the limit,
// one that cannot be read are not. Neither blocks nor reads more than the
// limit.
std::string settings_file_problem(const std::string& path);

// One settings file: QSettings on that file alone when it passed the check;
// otherwise the defaults, nothing written, and one notice on standard error
// for the process's first use of the file.
class settings_file {
 public:
  // name: "Tovalin" or "almanac", the file $XDG_CONFIG_HOME/Tovalin/NAME.conf.
  explicit settings_file(const QString& name);

  QVariant value(const QString& key, const QVariant& default_value = QVariant()) const;
  bool contains(const QString& key) const;
  void setValue(const QString& key, const QVariant& value);

  // $XDG_CONFIG_HOME/Tovalin/NAME.conf (~/.config when it is unset).
  static QString path_of(const QString& name);

 private:
  std::unique_ptr<QSettings> settings_;  // null when refused
};

}  // namespace tovalin::gui
