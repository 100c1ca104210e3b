#pragma once
// The almanac window's month as a Qt table: a thin model over the rows the
// almanac view computed, and the delegate that paints the moon's phase.

#include <QAbstractTableModel>
#include <QFontMetrics>
#include <QStyledItemDelegate>
#include <QTableView>
#include <vector>

#include "app/almanac_rows.h"
#include "gui/table_colours.h"

namespace tovalin::gui {

// How a column's texts stand in their cells, on screen and on paper.
Qt::Alignment cell_alignment(almanac_cell cell);

// The width of a column on screen, pixels: its widest usual text (a time's
// "00:00:00", a bearing's "000.0° 東南東", the moon's picture as tall as
// the row and "0.00") or its heading, and a few pixels of padding; the
// same whichever month is shown. Longer holidays and seasonal days are
// elided, whole in their tooltips.
// padding: the style's margins around a cell's text, both sides together.
// to_minutes: the times are written to the minute (to_minutes below).
int column_width(const almanac_column& column, const QFontMetrics& metrics, int row_height,
                 int padding, bool to_minutes = false);

// The month's compact form, when the calendar's columns take the room: each
// "hh:mm:ss" of a text (a time, a day's length, a phase's time; the missing
// "--:--:--" too) written "hh:mm", the seconds dropped as a clock drops them.
QString to_minutes(const QString& text);
// A cell in that compact form: its times to_minutes, a bearing by its
// compass point alone ("東南東", the whole in the tooltip), the moon's age
// to a tenth of a day (truncated).
QString compact_text(const almanac_row& row, const almanac_column& column);

// Whether a column's text takes weekday_ink: the date, the weekday and the
// holiday's name.
bool takes_weekday_ink(almanac_cell cell);

class almanac_table_model : public QAbstractTableModel {
 public:
  // The moon's column: the illuminated fraction (double, 0 to 1) and the
  // side of its bright limb (int, documents::limb_side) for the picture.
  static constexpr int fraction_role = Qt::UserRole + 1;
  static constexpr int bright_side_role = Qt::UserRole + 2;

  using QAbstractTableModel::QAbstractTableModel;

  // Shows another month (or the same one with other columns), its bearings
  // in the form given.
  // to_minutes: the times in the compact form (to_minutes).
  void set_month(std::vector<almanac_column> columns, std::vector<almanac_row> rows,
                 bearing_form form = bearing_form::window, bool to_minutes = false);
  // The colours the rows and weekday texts take, and the font of the cells.
  void set_colours(const table_colours& colours);
  void set_font(const QFont& font);

  const almanac_column& column_at(int column) const {
    return columns_[static_cast<std::size_t>(column)];
  }
  const almanac_row& row_at(int row) const { return rows_[static_cast<std::size_t>(row)]; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  std::vector<almanac_column> columns_;
  std::vector<almanac_row> rows_;
  bearing_form form_ = bearing_form::window;
  bool to_minutes_ = false;
  table_colours colours_ = paper_colours();
  QFont font_;
};

// The month's table; it asks for room for all its columns and 31 rows. Its
// first columns (the date and the weekday) stay in place when the others
// scroll sideways: a second view over the same model and selection shows
// them over the table's left edge, scrolled up and down with it.
class month_table_view : public QTableView {
 public:
  static constexpr int frozen_columns = 2;

  explicit month_table_view(QWidget* parent = nullptr);
  QSize sizeHint() const override;
  void setModel(QAbstractItemModel* model) override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  QTableView* frozen() const { return frozen_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void updateGeometries() override;

 private:
  void follow_model();
  void place_frozen();
  int frozen_width() const;

  QTableView* frozen_;
};

// Paints the moon's column: the picture of the phase in a square as tall
// as the row, then the fraction.
class moon_delegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace tovalin::gui
