#include "gui/almanac_table.h"

#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>

#include "almanac/calendar.h"
#include "gui/moon_picture.h"
#include "gui/qt_text.h"

namespace tovalin::gui {

namespace {

// Row shades, light enough for the text's own colour on them.
const QColor today_shade(0xff, 0xf1, 0xa8);
const QColor sunday_shade(0xfd, 0xec, 0xec);
const QColor saturday_shade(0xea, 0xf1, 0xfb);
const QColor sunday_text(0xb0, 0x20, 0x20);
const QColor saturday_text(0x1f, 0x4f, 0xb0);
const QColor eclipse_shade(0xf3, 0xd9, 0xa4);  // the date's cell of an eclipse day

}  // namespace

Qt::Alignment cell_alignment(almanac_cell cell) {
  switch (cell) {
    case almanac_cell::bearing:
    case almanac_cell::phase:
    case almanac_cell::moon:
    case almanac_cell::holiday:
    case almanac_cell::day_note:
      return Qt::AlignLeft | Qt::AlignVCenter;
    case almanac_cell::date:
    case almanac_cell::moon_age:
      return Qt::AlignRight | Qt::AlignVCenter;
    default:
      return Qt::AlignCenter;
  }
}

QColor row_shade(const almanac_row& row) {
  if (row.today) return today_shade;
  if (red_day(row)) return sunday_shade;
  if (row.weekday == 6) return saturday_shade;
  return {};
}

QColor weekday_ink(const almanac_row& row) {
  if (red_day(row)) return sunday_text;
  if (row.weekday == 6) return saturday_text;
  return {};
}

bool takes_weekday_ink(almanac_cell cell) {
  return cell == almanac_cell::date || cell == almanac_cell::weekday ||
         cell == almanac_cell::holiday;
}

void almanac_table_model::set_month(std::vector<almanac_column> columns,
                                    std::vector<almanac_row> rows) {
  beginResetModel();
  columns_ = std::move(columns);
  rows_ = std::move(rows);
  endResetModel();
}

int almanac_table_model::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int almanac_table_model::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant almanac_table_model::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const almanac_row& row = row_at(index.row());
  const almanac_column& column = column_at(index.column());
  switch (role) {
    case Qt::DisplayRole:
      return text_of(cell_text(row, column));
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(cell_alignment(column.cell));
    case Qt::BackgroundRole: {
      if (column.cell == almanac_cell::date && !row.eclipse.empty()) return eclipse_shade;
      const QColor shade = row_shade(row);
      return shade.isValid() ? QVariant(shade) : QVariant();
    }
    case Qt::ForegroundRole: {
      const QColor ink = weekday_ink(row);
      return takes_weekday_ink(column.cell) && ink.isValid() ? QVariant(ink) : QVariant();
    }
    case Qt::FontRole: {
      if (!row.today && !(column.cell == almanac_cell::phase && row.phase)) return {};
      QFont font = QApplication::font();
      font.setBold(true);
      return font;
    }
    case Qt::ToolTipRole:
      if (column.cell != almanac_cell::date) return {};
      return text_of(almanac::iso_date(row.date) + (row.today ? " 今日" : "") +
                     (row.holiday.empty() ? "" : " " + row.holiday) +
                     (row.eclipse.empty() ? "" : " " + row.eclipse));
    case fraction_role:
      return column.cell == almanac_cell::moon && !row.moon_age.empty()
                 ? QVariant(row.illuminated_fraction)
                 : QVariant();
    case bright_side_role:
      return static_cast<int>(row.bright_side);
    default:
      return {};
  }
}

QVariant almanac_table_model::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) {
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  if (role == Qt::DisplayRole) return text_of(column_at(section).heading);
  return {};
}

QSize month_table_view::sizeHint() const {
  constexpr int longest_month = 31;
  const int frame = 2 * frameWidth();
  // With room for the scroll bars a narrower screen brings.
  return {horizontalHeader()->length() + frame + verticalScrollBar()->sizeHint().width(),
          horizontalHeader()->sizeHint().height() + frame +
              longest_month * verticalHeader()->defaultSectionSize() +
              horizontalScrollBar()->sizeHint().height()};
}

void moon_delegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
  const QVariant fraction = index.data(almanac_table_model::fraction_role);
  if (!fraction.isValid()) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  // The cell's background and text, the text moved right of the picture.
  const double side = option.rect.height() - 4;
  QStyleOptionViewItem text_option = option;
  initStyleOption(&text_option, index);
  text_option.rect.setLeft(option.rect.left() + static_cast<int>(side) + 6);
  const QWidget* widget = option.widget;
  QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
  QStyleOptionViewItem background = option;
  initStyleOption(&background, index);
  background.text.clear();
  style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);
  style->drawControl(QStyle::CE_ItemViewItem, &text_option, painter, widget);
  const QRectF picture(option.rect.left() + 3, option.rect.top() + 2, side, side);
  paint_moon(
      *painter, picture, fraction.toDouble(),
      static_cast<almanac::limb_side>(index.data(almanac_table_model::bright_side_role).toInt()));
}

QSize moon_delegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  if (index.data(almanac_table_model::fraction_role).isValid()) {
    size.setWidth(size.width() + size.height() + 6);
  }
  return size;
}

}  // namespace tovalin::gui
