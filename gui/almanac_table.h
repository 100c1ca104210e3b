#pragma once
// The almanac window's month as a Qt table: a thin model over the rows the
// almanac view computed, and the delegate that paints the moon's phase.

#include <QAbstractTableModel>
#include <QColor>
#include <QStyledItemDelegate>
#include <QTableView>
#include <vector>

#include "app/almanac_rows.h"

namespace tovalin::gui {

// How a column's texts stand in their cells, on screen and on paper.
Qt::Alignment cell_alignment(almanac_cell cell);
// The shade of a row (today's, a Sunday's, a Saturday's); an invalid colour
// for a plain one.
QColor row_shade(const almanac_row& row);
// The colour of a Sunday's, a holiday's or a Saturday's date and weekday
// (red_day's red); invalid for the other days.
QColor weekday_ink(const almanac_row& row);
// Whether a column's text takes weekday_ink: the date, the weekday and the
// holiday's name.
bool takes_weekday_ink(almanac_cell cell);

class almanac_table_model : public QAbstractTableModel {
 public:
  // The moon's column: the illuminated fraction (double, 0 to 1) and the
  // side of its bright limb (int, almanac::limb_side) for the picture.
  static constexpr int fraction_role = Qt::UserRole + 1;
  static constexpr int bright_side_role = Qt::UserRole + 2;

  using QAbstractTableModel::QAbstractTableModel;

  // Shows another month (or the same one with other columns).
  void set_month(std::vector<almanac_column> columns, std::vector<almanac_row> rows);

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
};

// The month's table; it asks for room for all its columns and 31 rows.
class month_table_view : public QTableView {
 public:
  using QTableView::QTableView;
  QSize sizeHint() const override;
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
