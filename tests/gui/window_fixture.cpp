/*
 * Gives each test a temporary directory as the process's current one, then on open() builds the
 * model and a window over it, both reporting into errors. TearDown takes these apart in reverse.
 */
#include "tests/gui/window_fixture.h"

#include <QFile>

#include "app/icon_file.h"

namespace tovalin::gui::testing {

const char* const two_sites_ini =
    "[大阪]\n"
    "IDO=34.6937\n"
    "KEIDO=135.5023\n"
    "[東京]\n"
    "IDO=35.6895\n"
    "KEIDO=139.6917\n"
    "[SYSTEM]\n"
    "INDEX=0\n";

void window_test::SetUp() {
  work_dir_ = std::make_unique<QTemporaryDir>();
  ASSERT_TRUE(work_dir_->isValid());
  const QString assets = QStringLiteral(TOVALIN_SOURCE_DIR "/assets/");
  for (const char* name : {"Tovalin_sun.ico", "Tovalin_moon.ico"}) {
    ASSERT_TRUE(QFile::copy(assets + name, work_file(QString::fromUtf8(name)))) << name;
  }
  QFile ini(work_file(QStringLiteral("Tovalin.ini")));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write(two_sites_ini);
  ini.close();
  // Saved before the switch, since TearDown returns to it.
  previous_dir_ = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(work_dir_->path()));
}

void window_test::TearDown() {
  // The window was built on *form, so it goes first.
  window.reset();
  // Null when the test never called open().
  if (form) {
    destroy_main_form(std::move(form), [this](const std::string& e) { errors.push_back(e); });
  }
  QDir::setCurrent(previous_dir_);
}

platform_services window_test::services() {
  platform_services s;
  // Reads now at each call, so a test can move the time after open().
  s.clock = [this] { return now; };
  s.load_icon = [this](const std::string& file) {
    loaded_icons.push_back(file);
    return read_icon_file(file);
  };
  return s;
}

void window_test::open(double scale) {
  const error_display collect = [this](const std::string& e) { errors.push_back(e); };
  form = create_main_form(services(), collect);
  window = std::make_unique<main_window>(*form, collect, scale);
}

}  // namespace tovalin::gui::testing
