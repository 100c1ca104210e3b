/*
 * Shows a month as a table whose first columns stay in view while the rest scroll sideways.
 * almanac_table_model turns rows and columns into text, colours, fonts and the moon's figures, and
 * a model reset tells month_table_view to follow the new columns. The frozen columns are a second
 * QTableView laid over the left edge of the first; both share the model, the selection, the
 * delegate and the vertical scroll position, and place_frozen keeps the overlay in place.
 * moon_delegate asks the model for its two extra roles and paints the moon beside the text.
 */
#include "gui/almanac_table.h"

#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <cmath>

#include "almanac/calendar.h"
#include "gui/moon_picture.h"
#include "gui/qt_text.h"

namespace tovalin::gui {

// Times, weekdays and the other kinds not named here are centred by the default. The printout uses
// the same choice.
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

// Measures a sample text for the kind of cell instead of the month's rows, so the width does not
// jump from month to month. A sample 30 wide with a picture of 26 needs 56; against a heading of
// 40 that wins, and a padding of 8 makes 64.
int column_width(const almanac_column& column, const QFontMetrics& metrics, int row_height,
                 int padding) {
  const char* widest = "";
  int picture = 0;
  switch (column.cell) {
    case almanac_cell::date:
      widest = "31日";
      break;
    case almanac_cell::weekday:
      widest = "日";
      break;
    case almanac_cell::event_time:
    case almanac_cell::day_length:
      widest = "00:00:00";
      break;
    case almanac_cell::bearing:
      widest = "000.0° 東南東";
      break;
    case almanac_cell::moon_age:
      widest = "00.000";
      break;
    case almanac_cell::moon:
      widest = "0.00";
      // Matches moon_delegate::paint, where the picture's side is the row height less 4 and the
      // text starts 6 beyond it.
      picture = row_height + 2;
      break;
    case almanac_cell::phase:
      widest = "上弦 00:00:00 食";  // an eclipse day's phase (app/almanac_eclipses.h)
      break;
    case almanac_cell::lunisolar:
      widest = "閏12/30";
      break;
    case almanac_cell::rokuyo:
      widest = "先勝";
      break;
    case almanac_cell::holiday:
    case almanac_cell::day_note:
      widest = "春分の日";
      break;
  }
  return std::max(metrics.horizontalAdvance(QString::fromUtf8(widest)) + picture,
                  metrics.horizontalAdvance(text_of(column.heading))) +
         padding;
}

bool takes_weekday_ink(almanac_cell cell) {
  return cell == almanac_cell::date || cell == almanac_cell::weekday ||
         cell == almanac_cell::holiday;
}

void almanac_table_model::set_month(std::vector<almanac_column> columns,
                                    std::vector<almanac_row> rows, bearing_form form) {
  // Columns and rows change together between begin and end, so a view does not see new rows under
  // old columns. The reset at the end is what makes month_table_view::follow_model run.
  beginResetModel();
  columns_ = std::move(columns);
  rows_ = std::move(rows);
  form_ = form;
  endResetModel();
}

void almanac_table_model::set_colours(const table_colours& colours) {
  colours_ = colours;
  // Without rows there is no last cell to name and nothing to repaint.
  if (!rows_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void almanac_table_model::set_font(const QFont& font) {
  // The base for the bold font that data returns; other cells return none and take the view's own.
  font_ = font;
}

int almanac_table_model::rowCount(const QModelIndex& parent) const {
  // A table's cells have no children, so Qt's convention is to answer 0 for a valid parent.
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
      return text_of(cell_text(row, column, form_));
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(cell_alignment(column.cell));
    case Qt::BackgroundRole: {
      // On the date cell an eclipse goes before the row's own shade; the other cells of that row
      // keep the shade.
      if (column.cell == almanac_cell::date && !row.eclipse.empty()) return colours_.eclipse;
      const QColor shade = row_shade(row, colours_);
      // An empty answer leaves the view's own background, where an invalid colour would be handed
      // on as a value.
      return shade.isValid() ? QVariant(shade) : QVariant();
    }
    case Qt::ForegroundRole: {
      // Always set: a shade from one palette under another's text may not read.
      const QColor ink = weekday_ink(row, colours_);
      return takes_weekday_ink(column.cell) && ink.isValid() ? ink : colours_.text;
    }
    case Qt::FontRole: {
      // Bold goes to today's row and to the phase cell on a day with a phase, as on the printed
      // page.
      if (!row.today && !(column.cell == almanac_cell::phase && row.phase)) return {};
      QFont font = font_;
      font.setBold(true);
      return font;
    }
    case Qt::ToolTipRole:
      if (column.cell == almanac_cell::holiday || column.cell == almanac_cell::day_note) {
        return cell_text(row, column).empty() ? QVariant() : text_of(cell_text(row, column));
      }
      // Of the remaining columns just the date has a tip: the date, then 今日, the holiday and the
      // eclipse, each left out when it does not apply.
      if (column.cell != almanac_cell::date) return {};
      return text_of(almanac::iso_date(row.date) + (row.today ? " 今日" : "") +
                     (row.holiday.empty() ? "" : " " + row.holiday) +
                     (row.eclipse.empty() ? "" : " " + row.eclipse));
    case fraction_role:
      // An invalid value means there is no moon to draw; moon_delegate tests for it before
      // anything else.
      return column.cell == almanac_cell::moon && !row.moon_age.empty()
                 ? QVariant(row.illuminated_fraction)
                 : QVariant();
    case bright_side_role:
      // Sent as an int to fit a QVariant; moon_delegate casts it back to limb_side.
      return static_cast<int>(row.bright_side);
    default:
      return {};
  }
}

QVariant almanac_table_model::headerData(int section, Qt::Orientation orientation, int role) const {
  // Sections out of range go to the base class, so column_at below gets a valid number.
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) {
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  if (role == Qt::DisplayRole) return text_of(column_at(section).heading);
  return {};
}

month_table_view::month_table_view(QWidget* parent)
    : QTableView(parent), frozen_(new QTableView(this)) {
  frozen_->setObjectName(QStringLiteral("AlmanacFrozenColumns"));
  frozen_->setFocusPolicy(Qt::NoFocus);
  frozen_->verticalHeader()->hide();
  frozen_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  frozen_->horizontalHeader()->setHighlightSections(false);
  frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozen_->setVerticalScrollMode(ScrollPerPixel);
  frozen_->setSelectionBehavior(SelectRows);
  frozen_->setEditTriggers(NoEditTriggers);
  frozen_->setWordWrap(false);
  frozen_->setFrameShape(QFrame::NoFrame);
  // Puts the frozen view above the viewport; otherwise the scrolling columns would cover it.
  viewport()->stackUnder(frozen_);
  setHorizontalScrollMode(ScrollPerPixel);
  setVerticalScrollMode(ScrollPerPixel);
  connect(horizontalHeader(), &QHeaderView::sectionResized, this,
          [this](int column, int, int width) {
            if (column < frozen_columns) frozen_->setColumnWidth(column, width);
            place_frozen();
          });
  connect(verticalHeader(), &QHeaderView::sectionResized, this,
          [this](int row, int, int height) { frozen_->setRowHeight(row, height); });
  // The two bars drive each other. This does not loop, because setValue sends no signal when the
  // value is unchanged.
  connect(verticalScrollBar(), &QScrollBar::valueChanged, frozen_->verticalScrollBar(),
          &QScrollBar::setValue);
  connect(frozen_->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(),
          &QScrollBar::setValue);
}

void month_table_view::setModel(QAbstractItemModel* model) {
  // The base class goes first, since its setModel creates the selection model that the frozen view
  // then shares. With one selection, a row is marked across both views.
  QTableView::setModel(model);
  frozen_->setModel(model);
  frozen_->setSelectionModel(selectionModel());
  frozen_->setItemDelegate(itemDelegate());
  connect(model, &QAbstractItemModel::modelReset, this, [this] { follow_model(); });
  follow_model();
}

void month_table_view::follow_model() {
  // A new month may bring other columns: only the first ones stay shown.
  for (int c = 0; c < model()->columnCount(); ++c) {
    frozen_->setColumnHidden(c, c >= frozen_columns);
    if (c < frozen_columns) frozen_->setColumnWidth(c, columnWidth(c));
  }
  frozen_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
  place_frozen();
}

int month_table_view::frozen_width() const {
  int width = 0;
  // A model with fewer columns is summed as far as it goes, and no model gives 0, so this may be
  // called before setModel.
  for (int c = 0; c < frozen_columns && model() != nullptr && c < model()->columnCount(); ++c) {
    width += columnWidth(c);
  }
  return width;
}

void month_table_view::place_frozen() {
  frozen_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
  // Starts inside the frame and spans the header as well as the viewport, so the frozen headings
  // line up with the others.
  frozen_->setGeometry(frameWidth(), frameWidth(), frozen_width(),
                       viewport()->height() + horizontalHeader()->height());
  frozen_->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

void month_table_view::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  place_frozen();
}

void month_table_view::updateGeometries() {
  // The base class settles the header and viewport sizes first; place_frozen reads them.
  QTableView::updateGeometries();
  place_frozen();
}

QModelIndex month_table_view::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const QModelIndex current = QTableView::moveCursor(action, modifiers);
  // A cell moved to under the frozen columns scrolls out from under them.
  const int hidden = frozen_width() - visualRect(current).left();
  // hidden is how far the cell lies under the frozen columns: with 120 of them and the cell's left
  // at 90 it is 30, and the bar goes back by 30. That works because scrolling is per pixel.
  if (action == MoveLeft && current.column() >= frozen_columns && hidden > 0) {
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - hidden);
  }
  return current;
}

void month_table_view::scrollTo(const QModelIndex& index, ScrollHint hint) {
  // The frozen columns are always in view; scrolling to them would move the
  // others for nothing.
  const int across = horizontalScrollBar()->value();
  QTableView::scrollTo(index, hint);
  // Puts just the sideways position back; the vertical scroll to the row stays.
  if (index.column() < frozen_columns) horizontalScrollBar()->setValue(across);
}

QSize month_table_view::sizeHint() const {
  // Sized for 31 days whatever the month, so the wanted height does not change from month to
  // month.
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
  // Cells without a fraction, other columns included, are painted in the usual way.
  if (!fraction.isValid()) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  // The cell's background and text, the text moved right of the picture.
  const double side = option.rect.height() - 4;
  QStyleOptionViewItem text_option = option;
  initStyleOption(&text_option, index);
  // In a row 24 high the side is 20, so the picture spans 3 to 23 from the cell's left and the
  // text's rectangle starts at 26.
  text_option.rect.setLeft(option.rect.left() + static_cast<int>(side) + 6);
  const QWidget* widget = option.widget;
  QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
  QStyleOptionViewItem background = option;
  initStyleOption(&background, index);
  // Painted in two passes: this one fills the whole cell without text, the next draws the text in
  // the narrowed rectangle. With the second alone, the strip under the picture would miss its
  // shade or selection. The picture comes last, over both.
  background.text.clear();
  style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);
  style->drawControl(QStyle::CE_ItemViewItem, &text_option, painter, widget);
  const QRectF picture(option.rect.left() + 3, option.rect.top() + 2, side, side);
  paint_moon(
      *painter, picture, fraction.toDouble(),
      static_cast<documents::limb_side>(index.data(almanac_table_model::bright_side_role).toInt()));
}

QSize moon_delegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  if (index.data(almanac_table_model::fraction_role).isValid()) {
    // Room for the picture, taken from the cell's height as the picture's side is in paint.
    size.setWidth(size.width() + size.height() + 6);
  }
  return size;
}

}  // namespace tovalin::gui
