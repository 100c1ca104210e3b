/*
 * Overrides painting and size hints where the style's own result differs from the design. tab_pane
 * hands the style a frame option filled from a separate tab bar, design_group_box draws border and
 * caption itself, and the other two adjust the height the base class proposes.
 */
#include "gui/design_widgets.h"

#include <qdrawutil.h>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <algorithm>
#include <cmath>

namespace tovalin::gui {

void tab_pane::paintEvent(QPaintEvent* /*event*/) {
  QStylePainter painter(this);
  QStyleOptionTabWidgetFrame option;
  option.initFrom(this);
  option.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
  option.shape = tab_bar_->shape();
  option.tabBarSize = tab_bar_->size();
  // In this widget's coordinates: the strip sits above its top edge.
  option.tabBarRect = tab_bar_->geometry().translated(-pos());
  // tabRect is relative to the bar, so the bar's position is added and the pane's taken off: a tab
  // at x 40 in a bar at (10, 8) over a pane at (10, 28) lands at (40, -20).
  option.selectedTabRect =
      tab_bar_->tabRect(tab_bar_->currentIndex()).translated(tab_bar_->pos() - pos());
  painter.drawPrimitive(QStyle::PE_FrameTabWidget, option);
}

void design_group_box::paintEvent(QPaintEvent* /*event*/) {
  QStylePainter painter(this);
  const QFontMetrics metrics(font());
  const int border_top = std::max(0, metrics.height() / 2 - 1);
  // An etched line, as the frames of the design's platform; styles would
  // add their own caption margin above the border.
  qDrawShadeRect(&painter, rect().adjusted(0, border_top, 0, 0), palette(), true, 1, 0);
  if (title().isEmpty()) return;
  const QRect caption(static_cast<int>(std::lround(8 * scale_)), 0,
                      metrics.horizontalAdvance(title()), metrics.height());
  // Erases the border behind the caption, so it must come after the border and before the text.
  painter.fillRect(caption, palette().brush(backgroundRole()));
  painter.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  painter.drawText(caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, title());
}

QSize design_tab_bar::tabSizeHint(int index) const {
  QSize size = QTabBar::tabSizeHint(index);
  // Only a cap: shorter tabs keep their height.
  size.setHeight(std::min(size.height(), max_tab_height_));
  return size;
}

QSize fixed_height_delegate::sizeHint(const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  size.setHeight(height_);
  return size;
}

}  // namespace tovalin::gui
