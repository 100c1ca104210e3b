// The window's settings files checked through the files floor before Qt
// reads them: a FIFO, a folder or an oversized file gives the defaults at
// once and is never replaced; a plain file is read and written by QSettings.

#include "gui/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <string>

namespace tovalin::gui {
namespace {

// The run's own almanac.conf (XDG_CONFIG_HOME is the run's, gui_test_main).
class SettingsFile : public ::testing::Test {
 protected:
  SettingsFile() {
    QDir().mkpath(QFileInfo(path).absolutePath());
    remove_it();
  }
  ~SettingsFile() override { remove_it(); }
  void remove_it() const {
    QDir(path).removeRecursively();
    QFile::remove(path);
  }
  std::string local() const { return QFile::encodeName(path).toStdString(); }
  const QString path = settings_file::path_of(QStringLiteral("almanac"));
};

TEST_F(SettingsFile, AFifoAFolderOrAnOversizedFileGivesTheDefaultsAndStays) {
  const auto refused_and_kept = [this](const char* what, auto still_there) {
    SCOPED_TRACE(what);
    EXPECT_FALSE(settings_file_problem(local()).empty());
    settings_file file(QStringLiteral("almanac"));  // would wait for ever on a FIFO
    EXPECT_TRUE(file.value(QStringLiteral("night"), true).toBool());
    EXPECT_FALSE(file.contains(QStringLiteral("night")));
    file.setValue(QStringLiteral("night"), false);
    EXPECT_TRUE(still_there());
  };
  ASSERT_EQ(::mkfifo(local().c_str(), 0600), 0);
  refused_and_kept("FIFO", [this] {
    struct stat info {};
    return ::lstat(local().c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
  });
  remove_it();
  ASSERT_TRUE(QDir().mkdir(path));
  refused_and_kept("folder", [this] { return QFileInfo(path).isDir(); });
  remove_it();
  QFile big(path);
  ASSERT_TRUE(big.open(QIODevice::WriteOnly));
  big.write(QByteArray(static_cast<int>(max_settings_file_bytes) + 1, ';'));
  big.close();
  refused_and_kept("too large", [this] { return QFileInfo(path).size() > 64 * 1024; });
}

TEST_F(SettingsFile, APlainFileOrNoneIsReadAndWritten) {
  EXPECT_EQ(settings_file_problem(local()), "");
  settings_file(QStringLiteral("almanac")).setValue(QStringLiteral("night"), true);
  EXPECT_TRUE(QFileInfo(path).isFile());
  EXPECT_TRUE(settings_file(QStringLiteral("almanac")).value(QStringLiteral("night")).toBool());
}

}  // namespace
}  // namespace tovalin::gui
