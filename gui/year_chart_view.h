#pragma once
// The year chart of the almanac window, painted with QPainter from the
// almanac's chart data: when the sun stands above each twilight level and
// the horizon through the year, the day's length, the principal phases, the
// 24 solar terms and today. Everything is drawn as vectors in logical coordinates, so the
// chart is crisp at any device pixel ratio and on paper.

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QWidget>
#include <optional>

#include "app/almanac_browser.h"

class QPainter;

namespace tovalin::gui {

// Paints the chart into `area` (the painter's logical coordinates) with
// texts in `font` and `ink`.
void paint_year_chart(QPainter& painter, const QRectF& area, const almanac_chart& chart,
                      const QFont& font, const QColor& ink);

class year_chart_view : public QWidget {
 public:
  explicit year_chart_view(QWidget* parent = nullptr);

  // The chart to show (a copy: the view's own until the next one).
  void set_chart(almanac_chart chart);
  const std::optional<almanac_chart>& chart() const { return chart_; }

  // Night: the chart in shades of red on black, brighter where it is
  // lighter by day (the daylight, the texts).
  void set_night(bool night);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<almanac_chart> chart_;
  bool night_ = false;
};

}  // namespace tovalin::gui
