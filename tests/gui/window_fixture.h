#pragma once
// A window over a model with a fixed clock, in a temporary working directory
// holding the two icon files and a two-site Tovalin.ini; errors are collected
// instead of shown, icon loads are counted.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "app/TovalinUnit1.h"
#include "gui/main_window.h"
#include "support/named_child.h"

namespace tovalin::gui::testing {

// A model's UTF-8 text as a Qt string.
inline QString qt(const std::string& utf8) {
  return QString::fromStdString(utf8);
}

// The UTF-8 sites file of every test: Osaka (index 0) is selected.
extern const char* const two_sites_ini;

class window_test : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Path of a file in the working directory.
  QString work_file(const QString& name) const { return work_dir_->filePath(name); }

  // The services the model gets: the fixed clock `now` and icon files read
  // from the working directory, each read recorded in `loaded_icons`.
  platform_services services();

  // create_main_form, then the window built from the model (not shown).
  void open(double scale = 1.0);
  // The window's child of that object name; fails the test when absent.
  template <class W>
  W* child(const char* name) const {
    return tovalin::testing::named_child<W>(window.get(), name);
  }

  TDateTime now = encode_date_time(2010, 3, 10, 21, 0, 5);
  std::vector<std::string> errors;
  std::vector<std::string> loaded_icons;
  std::unique_ptr<TForm1> form;
  std::unique_ptr<main_window> window;

 private:
  std::unique_ptr<QTemporaryDir> work_dir_;
  QString previous_dir_;
};

}  // namespace tovalin::gui::testing
