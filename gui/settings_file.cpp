#include "gui/settings_file.h"

#include <sys/stat.h>

#include <QFile>
#include <QSet>
#include <QStandardPaths>
#include <cstdio>

#include "files/file_bytes.h"

namespace tovalin::gui {

namespace {

// "" for a missing file or one that reads within the limit; else why not.
std::string read_problem(const std::string& path) {
  const file_read read = read_file_bytes(path, max_settings_file_bytes);
  if (read.status == read_status::ok || read.status == read_status::missing) return {};
  return read.why;
}

// Each file's notice once a process: the settings are read at every refresh
// of the tray's icon.
void notify_once(const QString& path, const std::string& why) {
  static QSet<QString> told;
  if (told.contains(path)) return;
  told.insert(path);
  std::fprintf(stderr, "tovalin: %s: %s; the settings keep their defaults and are not saved\n",
               QFile::encodeName(path).constData(), why.c_str());
}

}  // namespace

std::string settings_file_problem(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash != std::string::npos && slash > 0) {
    struct stat folder {};
    if (::stat(path.substr(0, slash).c_str(), &folder) == 0 && !S_ISDIR(folder.st_mode)) {
      return "its folder is not a folder";
    }
  }
  if (std::string why = read_problem(path); !why.empty()) return why;
  // QSettings reads the lock file it finds beside the file before writing.
  if (std::string why = read_problem(path + ".lock"); !why.empty()) return "its lock file: " + why;
  return {};
}

QString settings_file::path_of(const QString& name) {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/Tovalin/") + name + QStringLiteral(".conf");
}

settings_file::settings_file(const QString& name) {
  const QString path = path_of(name);
  const std::string why = settings_file_problem(QFile::encodeName(path).toStdString());
  if (!why.empty()) {
    notify_once(path, why);
    return;
  }
  // The file alone: no fallback to other files Qt would otherwise read
  // unchecked (~/.config/Tovalin.conf, /etc/xdg/…).
  settings_ = std::make_unique<QSettings>(path, QSettings::IniFormat);
}

QVariant settings_file::value(const QString& key, const QVariant& default_value) const {
  return settings_ ? settings_->value(key, default_value) : default_value;
}

bool settings_file::contains(const QString& key) const {
  return settings_ && settings_->contains(key);
}

void settings_file::setValue(const QString& key, const QVariant& value) {
  if (settings_) settings_->setValue(key, value);
}

}  // namespace tovalin::gui
