#include "gui/sites_file_watcher.h"

#include <sys/stat.h>

#include <QFileInfo>

namespace tovalin::gui {

sites_file_watcher::sites_file_watcher(const std::string& path, std::function<void()> changed,
                                       QObject* parent)
    : QObject(parent),
      path_(QFileInfo(QString::fromStdString(path)).absoluteFilePath()),
      changed_(std::move(changed)),
      seen_(current()) {
  settle_.setSingleShot(true);
  settle_.setInterval(settle_ms);
  connect(&settle_, &QTimer::timeout, this, [this] { settled(); });
  // Started by the first change, never restarted: the file is looked at
  // settle_ms after it, however busy the folder.
  const auto start = [this] {
    if (!settle_.isActive()) settle_.start();
  };
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, start);
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, start);
  watcher_.addPath(QFileInfo(path_).absolutePath());
  watch_file();
}

sites_file_watcher::stamp sites_file_watcher::current() const {
  struct stat status {};
  if (::stat(QFile::encodeName(path_).constData(), &status) != 0) return {};
  return {static_cast<unsigned long long>(status.st_dev),
          static_cast<unsigned long long>(status.st_ino), static_cast<long long>(status.st_size),
          static_cast<long long>(status.st_mtim.tv_sec),
          static_cast<long long>(status.st_mtim.tv_nsec)};
}

void sites_file_watcher::watch_file() {
  // Refused for a missing file: the folder's watch sees it come.
  if (!watcher_.files().contains(path_)) watcher_.addPath(path_);
}

void sites_file_watcher::settled() {
  watch_file();
  const stamp now = current();
  if (now == seen_) return;
  seen_ = now;
  changed_();
}

}  // namespace tovalin::gui
