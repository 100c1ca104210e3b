/*
 * Paints a year's tables on paper by moving a cursor, x_ and y_, and drawing at it. paint()
 * measures first, sets aside a foot area on the first page when the wide tables fit there, then
 * passes the other sections in order to paint_section, which cuts them to the room left and has
 * paint_rows draw each piece. start_page must run before any table is painted, as it sets the
 * cursor and the limits top_ and bottom_ that the other methods read. koyomi_pdf goes through
 * paint_koyomi, so both outputs share one layout.
 */
#include "gui/koyomi_pages.h"

#include <algorithm>

#include <QBuffer>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include "gui/page_painting.h"

namespace tovalin::gui {

namespace {

// The summary's sections flowed down columns and across pages: a section
// longer than the room left in a column goes on in the next one under its
// title again. Sections wider than a column (the eclipses) stand side by
// side at the first page's foot, so that a year fits one page.
class koyomi_flow {
 public:
  koyomi_flow(QPagedPaintDevice& device, QPainter& p, const QRectF& page, const almanac_koyomi& k)
      : device_(device), p_(p), page_(page), koyomi_(k), plain_(page_font(text_points)) {
    bold_ = plain_;
    bold_.setBold(true);
    // Table heights are counted in this unit: a 10-pixel font gives rows of 12.
    row_height_ = plain_.pixelSize() * 1.2;
  }

  void paint() {
    start_page();
    // The foot: the sections from the first wide one on (the moon's), side
    // by side on shelves as wide as the page, a shelf above another when
    // they do not fit one.
    std::vector<const documents::koyomi_section*> narrow;
    std::vector<std::vector<const documents::koyomi_section*>> shelves;
    std::vector<double> shelf_heights;
    double shelf_width = 0;
    for (const documents::koyomi_section& section : koyomi_.sections) {
      const double width = sum_of(widths_of(section));
      // On a page 500 wide, a section up to 200 stays narrow. Once a shelf exists the width no
      // longer matters, and later sections join the foot whatever their size.
      if (shelves.empty() && width <= page_.width() * 0.4) {
        narrow.push_back(&section);
        continue;
      }
      // The two extra rows are the title and the headings, which paint_rows draws before the data.
      const double height = (section.rows.size() + 2) * row_height_;
      if (shelves.empty() || shelf_width + column_gap + width > page_.width()) {
        shelves.emplace_back();
        shelf_heights.push_back(0);
        // Starting at minus one gap cancels the gap added with the first section. With 500 to fill
        // and sections of 240, the width goes -18, 240, 498, and a third section opens a new
        // shelf.
        shelf_width = -column_gap;
      }
      shelves.back().push_back(&section);
      shelf_width += column_gap + width;
      shelf_heights.back() = std::max(shelf_heights.back(), height);
    }
    double foot_height = 0;
    for (const double h : shelf_heights) foot_height += h + row_height_;
    // A shelf of several sections passed the width test as it was filled, so only a section alone
    // on its shelf can still be wider than the page.
    const bool foot_fits = std::all_of(shelves.begin(), shelves.end(), [&](const auto& shelf) {
      return shelf.size() > 1 || sum_of(widths_of(*shelf.front())) <= page_.width();
    });
    // The foot is used only if more than twelve rows' height stays free above it for the narrow
    // sections.
    if (!shelves.empty() && foot_fits && bottom_ - foot_height > top_ + row_height_ * 12) {
      // This shortens the first page only: start_page works bottom_ out afresh, so later pages
      // have their full height.
      bottom_ -= foot_height;
      double shelf_top = bottom_;
      for (std::size_t i = 0; i < shelves.size(); ++i) {
        for (const documents::koyomi_section* section : shelves[i]) {
          y_ = shelf_top + row_height_;
          const std::vector<double> widths = widths_of(*section);
          paint_rows(*section, widths, 0, section->rows.size());
          x_ += sum_of(widths) + column_gap;
        }
        // Painting a shelf moved the cursor right, so it goes back to the margin for the next
        // shelf and, after the last one, for the narrow sections.
        x_ = page_.left();
        shelf_top += shelf_heights[i] + row_height_;
      }
      y_ = top_;
    } else {
      // Without a foot, all sections flow through the columns in their given order, the wide ones
      // included.
      narrow.clear();
      for (const documents::koyomi_section& section : koyomi_.sections) narrow.push_back(&section);
    }
    for (const documents::koyomi_section* section : narrow) paint_section(*section);
  }

 private:
  void start_page() {
    p_.setPen(ink);
    double y = page_.top();
    y += draw_block(p_, QRectF(page_.left(), y, page_.width(), page_.height()),
                    page_font(title_points, true), text_of(koyomi_.title));
    top_ = y + 10;
    QString text;
    for (const std::string& note : koyomi_.notes) {
      text += (text.isEmpty() ? "" : "\n") + text_of(note);
    }
    const QFont font = page_font(note_points);
    p_.setFont(font);
    // The notes are measured wrapped to the page's width before anything is placed, because their
    // height decides where the tables must stop.
    const QRectF needed = p_.boundingRect(QRectF(page_.left(), 0, page_.width(), page_.height()),
                                          Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    bottom_ = page_.bottom() - needed.height() - 10;
    draw_block(p_, QRectF(page_.left(), bottom_ + 10, page_.width(), needed.height()), font, text);
    x_ = page_.left();
    y_ = top_;
    column_width_ = 0;
  }

  // Moves past the widest table of the current column. The width passed in is that of the section
  // to come: if it would cross the right edge, a new page starts, with title and notes painted
  // again.
  void next_column(double width) {
    x_ += column_width_ + column_gap;
    y_ = top_;
    column_width_ = 0;
    if (x_ + width > page_.right()) {
      device_.newPage();
      start_page();
    }
  }

  std::vector<double> widths_of(const documents::koyomi_section& section) const {
    // Measured in bold, the font of the headings; the data rows are drawn plain in the same
    // widths. The headings set the number of columns, so cells beyond them are neither measured
    // nor painted.
    const QFontMetricsF metrics(bold_);
    std::vector<double> widths;
    for (std::size_t c = 0; c < section.headings.size(); ++c) {
      double w = metrics.horizontalAdvance(text_of(section.headings[c]));
      for (const auto& row : section.rows) {
        if (c < row.size()) w = std::max(w, metrics.horizontalAdvance(text_of(row[c])));
      }
      widths.push_back(w + cell_padding * 2);
    }
    return widths;
  }

  void paint_section(const documents::koyomi_section& section) {
    const std::vector<double> widths = widths_of(section);
    const double width = sum_of(widths);
    // A column with nothing in it yet is kept even if the section is too wide for it, since moving
    // on would only leave an empty page behind.
    if (x_ + width > page_.right() && column_width_ > 0) next_column(width);
    std::size_t next = 0;
    while (next < section.rows.size()) {
      // The title and the headings' row, then at least a few rows.
      const double room = bottom_ - y_ - 2 * row_height_;
      // Rounded down to whole rows: room for 8.3 rows gives 8. The lower bound of zero matters
      // because y_ may already be past the limit, and a negative value must not be converted to an
      // unsigned type.
      const auto fits = static_cast<std::size_t>(std::max(0.0, room / row_height_));
      if (fits < 3) {
        next_column(width);
        continue;
      }
      // With room for 8 rows each time, 20 rows are painted as 0 to 8, 8 to 16 and 16 to 20. A
      // section without rows never gets here, so in the flow it prints no title either.
      const std::size_t end = std::min(section.rows.size(), next + fits);
      paint_rows(section, widths, next, end);
      column_width_ = std::max(column_width_, width);
      next = end;
    }
    y_ += row_height_ * 0.6;
  }

  // Draws the title, the headings and rows from up to but not including to, leaving y_ just below
  // them and x_ unchanged. It doesn't look at bottom_: callers must have made sure of to - from +
  // 2 rows' height.
  void paint_rows(const documents::koyomi_section& section, const std::vector<double>& widths,
                  std::size_t from, std::size_t to) {
    p_.setFont(bold_);
    p_.setPen(ink);
    p_.drawText(QRectF(x_, y_, page_.width(), row_height_), Qt::AlignLeft | Qt::AlignVCenter,
                text_of(section.title));
    y_ += row_height_;
    auto paint_row = [&](const std::vector<std::string>& cells, bool heading, bool red) {
      double x = x_;
      // A row with fewer cells than headings ends early, and the line under it ends with its last
      // cell.
      for (std::size_t c = 0; c < widths.size() && c < cells.size(); ++c) {
        // The alignment list may be shorter than the row; columns it doesn't cover are aligned
        // left. Headings are centred regardless.
        const bool right = !heading && c < section.right_aligned.size() && section.right_aligned[c];
        p_.setPen(red ? holiday_ink : ink);
        p_.drawText(QRectF(x + cell_padding, y_, widths[c] - 2 * cell_padding, row_height_),
                    (heading ? Qt::AlignHCenter
                     : right ? Qt::AlignRight
                             : Qt::AlignLeft) |
                        Qt::AlignVCenter,
                    text_of(cells[c]));
        x += widths[c];
      }
      p_.setPen(QPen(rule, 0.5));
      p_.drawLine(QPointF(x_, y_ + row_height_), QPointF(x, y_ + row_height_));
      y_ += row_height_;
    };
    paint_row(section.headings, true, false);
    p_.setFont(plain_);
    for (std::size_t r = from; r < to; ++r) {
      paint_row(section.rows[r], false, r < section.red_rows.size() && section.red_rows[r]);
    }
  }

  static constexpr double column_gap = 18;  // pixels between two columns of tables
  const QColor holiday_ink{0xb0, 0x20, 0x20};

  QPagedPaintDevice& device_;
  QPainter& p_;
  QRectF page_;
  const almanac_koyomi& koyomi_;
  QFont plain_;
  QFont bold_;
  double row_height_ = 0;
  double top_ = 0;
  double bottom_ = 0;
  double x_ = 0;
  double y_ = 0;
  // Widest table painted in the current column; zero means that the column is still empty.
  double column_width_ = 0;
};

}  // namespace

void paint_koyomi(QPagedPaintDevice& device, const almanac_koyomi& koyomi) {
  page_canvas canvas(device);
  koyomi_flow(device, canvas.painter, canvas.page, koyomi).paint();
}

QByteArray koyomi_pdf(const almanac_koyomi& koyomi) {
  return a4_pdf(text_of(koyomi.title),
                [&](QPagedPaintDevice& device) { paint_koyomi(device, koyomi); });
}

}  // namespace tovalin::gui
