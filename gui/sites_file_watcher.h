#pragma once
// Watches the sites file for changes made by other programs. Every writer
// replaces the file by renaming a new one over it, which ends an inotify
// watch on the old file: the folder is watched too (it sees the rename) and
// the file is watched afresh after each change.

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <string>

namespace tovalin::gui {

class sites_file_watcher : public QObject {
 public:
  // Milliseconds from the first change seen in the folder to the look at
  // the file: a writer's lock, temporary file and rename come within it,
  // and further changes do not put the look off (a folder where another file
  // changes every few milliseconds would otherwise put it off for ever).
  static constexpr int settle_ms = 100;

  // path: the sites file, relative to the working directory at the time of
  // the call. changed runs on the GUI thread after the file was created,
  // replaced, written or removed, and not for changes of other files in its
  // folder.
  sites_file_watcher(const std::string& path, std::function<void()> changed,
                     QObject* parent = nullptr);

 private:
  // What tells one state of the file from another without reading it; all
  // zero while the file is missing.
  struct stamp {
    unsigned long long device = 0, inode = 0;
    long long size = 0, seconds = 0, nanoseconds = 0;
    bool operator==(const stamp&) const = default;
  };
  stamp current() const;
  void watch_file();
  void settled();

  QString path_;  // absolute
  std::function<void()> changed_;
  QFileSystemWatcher watcher_;
  QTimer settle_;
  stamp seen_;
};

}  // namespace tovalin::gui
