#pragma once
// The almanac window's 暦要項 tab: the year's summary as the command line's
// koyomi sections give it, one table per section under its title, side by
// side (holidays and Sundays in red), the notes below. A view only: the texts come from
// almanac_browser::koyomi.

#include <QScrollArea>

#include "app/almanac_browser.h"

class QLabel;
class QVBoxLayout;

namespace tovalin::gui {

class koyomi_view : public QScrollArea {
 public:
  explicit koyomi_view(QWidget* parent = nullptr);

  // Shows a year's summary; the same year again leaves the tables as they are.
  void set_koyomi(const almanac_koyomi& koyomi);
  int year() const { return year_; }

 private:
  QWidget* sections_ = nullptr;
  QVBoxLayout* layout_ = nullptr;
  int year_ = 0;
};

}  // namespace tovalin::gui
