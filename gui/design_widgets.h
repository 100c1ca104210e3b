#pragma once
// Widgets drawn as the main window's design draws its controls, where a
// style would draw them otherwise: the tab control's pane, the frames, the
// tab strip's height and the site list's rows.

#include <QGroupBox>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QWidget>

namespace tovalin::gui {

// The page border of a tab control, drawn below its tab strip the way the
// style draws a QTabWidget's pane. The strip overlaps its top edge.
class tab_pane : public QWidget {
 public:
  tab_pane(QWidget* parent, const QTabBar* tab_bar) : QWidget(parent), tab_bar_(tab_bar) {}

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const QTabBar* tab_bar_;
};

// A frame drawn as the design's frames are: the border runs through the
// middle of the caption's line (whether or not there is a caption) and the
// caption interrupts it 8 design pixels from the left, instead of the style
// putting the caption above the border and pushing the border down onto the
// children's first row.
class design_group_box : public QGroupBox {
 public:
  design_group_box(const QString& title, double scale, QWidget* parent)
      : QGroupBox(title, parent), scale_(scale) {}

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double scale_;
};

// A tab strip whose tabs are at most 22 px tall at 96 dpi: the first row of
// labels (top 6, 12 px) then sits within the strip's height and the second
// (top 26) clear below the pane's border. Some styles pad tabs taller.
class design_tab_bar : public QTabBar {
 public:
  design_tab_bar(int max_tab_height, QWidget* parent)
      : QTabBar(parent), max_tab_height_(max_tab_height) {}

 protected:
  QSize tabSizeHint(int index) const override;
  QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

 private:
  int max_tab_height_;
};

// List rows of the site selector have the design's fixed item height.
class fixed_height_delegate : public QStyledItemDelegate {
 public:
  fixed_height_delegate(int height, QObject* parent)
      : QStyledItemDelegate(parent), height_(height) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  int height_;
};

}  // namespace tovalin::gui
