#pragma once
// The almanac window's 日食・月食 tab: the year's eclipses for the site in a
// list, and the chosen one's picture painted with QPainter from its
// geometry (documents/eclipse_picture.h) as vectors, like the year chart,
// so that the same painting serves the screen and the printed page.

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/almanac_eclipses.h"
#include "gui/picture_frame.h"

class QPainter;
class QTableWidget;

namespace tovalin::gui {

// Paints the picture into `area` (the painter's logical coordinates): its
// title, the drawing in a square, and its lines beside it when the area is
// wide, under it when it is not; texts in `font` and `ink`.
void paint_eclipse_picture(QPainter& painter, const QRectF& area,
                           const documents::eclipse_picture& picture, const QFont& font,
                           const QColor& ink);

// The picture of the list's chosen eclipse.
class eclipse_picture_view : public picture_frame_view {
 public:
  explicit eclipse_picture_view(QWidget* parent = nullptr);
  // Nothing when null.
  void set_picture(const documents::eclipse_picture* picture);

 protected:
  bool has_picture() const override { return picture_.has_value(); }
  void paint_picture(QPainter& painter, const QRectF& area) const override;

 private:
  std::optional<documents::eclipse_picture> picture_;
};

class eclipse_view : public QWidget {
 public:
  explicit eclipse_view(QWidget* parent = nullptr);

  // The eclipses to list (a copy); the chosen row stays when the year
  // and the number of eclipses stay, else the first one is chosen.
  void set_eclipses(const almanac_eclipses& eclipses);
  const almanac_eclipses& eclipses() const { return eclipses_; }
  // The chosen eclipse's index, or -1 for an empty list.
  int chosen() const;
  void choose(int index);
  // Called by the buttons 前の見える食 and 次の見える食 with forward false
  // and true: the window moves to the previous or next eclipse the site
  // sees (almanac_window).
  std::function<void(bool forward)> on_step;

 private:
  void show_chosen();

  almanac_eclipses eclipses_;
  QTableWidget* list_ = nullptr;
  eclipse_picture_view* picture_ = nullptr;
};

}  // namespace tovalin::gui
