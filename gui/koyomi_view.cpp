/*
 * Turns a year's summary into widgets inside a scroll area. set_koyomi builds a whole new content
 * widget, with the title, a row of tables made by section_table and the notes below, and only then
 * puts it in place of the old one. sections_ and year_ record what is on display, which lets a
 * repeated request for the same year return at once.
 */
#include "gui/koyomi_view.h"
#include "gui/qt_text.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tovalin::gui {

namespace {

const QColor red_text(0xb0, 0x20, 0x20);

QLabel* heading(const std::string& text, double scale, QWidget* parent) {
  auto* label = new QLabel(text_of(text), parent);
  QFont font = label->font();
  font.setPointSizeF(font.pointSizeF() * scale);
  font.setBold(true);
  label->setFont(font);
  return label;
}

// One section as a table as tall as its rows: the scroll area scrolls the
// whole summary, never a table within it.
QTableWidget* section_table(const documents::koyomi_section& section, QWidget* parent) {
  auto* table = new QTableWidget(static_cast<int>(section.rows.size()),
                                 static_cast<int>(section.headings.size()), parent);
  table->setObjectName(QStringLiteral("Koyomi_") + text_of(section.key));
  table->setAccessibleName(text_of(section.title));
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionMode(QAbstractItemView::NoSelection);
  table->setFocusPolicy(Qt::NoFocus);
  // Cells stay on one line, so a long text widens its column instead of making its row taller.
  table->setWordWrap(false);
  table->verticalHeader()->hide();
  table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (std::size_t c = 0; c < section.headings.size(); ++c) {
    table->setHorizontalHeaderItem(static_cast<int>(c),
                                   new QTableWidgetItem(text_of(section.headings[c])));
  }
  for (std::size_t r = 0; r < section.rows.size(); ++r) {
    // The list of red rows may be shorter than the table; rows beyond its end keep the normal
    // colour.
    const bool red = r < section.red_rows.size() && section.red_rows[r];
    for (std::size_t c = 0; c < section.rows[r].size(); ++c) {
      auto* item = new QTableWidgetItem(text_of(section.rows[r][c]));
      const bool right = c < section.right_aligned.size() && section.right_aligned[c];
      item->setTextAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
      if (red) item->setForeground(red_text);
      table->setItem(static_cast<int>(r), static_cast<int>(c), item);
    }
  }
  // Sizes are fitted once all the items are in, and before the header lengths are read below, as
  // the table's fixed size is computed from them.
  table->resizeColumnsToContents();
  table->resizeRowsToContents();
  const int frame = 2 * table->frameWidth();
  // The hidden vertical header still gives the sum of the row heights as its length. With a header
  // 24 high, ten rows of 20 and a frame of 1 on each side, the table is 226 high.
  table->setFixedHeight(table->horizontalHeader()->height() + table->verticalHeader()->length() +
                        frame);
  table->setFixedWidth(table->horizontalHeader()->length() + frame);
  return table;
}

}  // namespace

koyomi_view::koyomi_view(QWidget* parent) : QScrollArea(parent) {
  setObjectName(QStringLiteral("Koyomi"));
  // Lets the content widget grow with the window, which gives the stretches room to fill and the
  // notes a width to wrap at.
  setWidgetResizable(true);
}

void koyomi_view::set_koyomi(const almanac_koyomi& koyomi) {
  // The pointer test lets the first call through even for a year equal to year_'s initial value.
  // Only the year is compared, so different contents for the year already shown are not picked up.
  if (sections_ != nullptr && year_ == koyomi.year) return;
  year_ = koyomi.year;
  sections_ = new QWidget(this);
  layout_ = new QVBoxLayout(sections_);
  auto* title = heading(koyomi.title, 1.3, sections_);
  title->setObjectName(QStringLiteral("KoyomiTitle"));
  layout_->addWidget(title);
  // The sections side by side, each under its title, as wide as the window
  // allows before the area scrolls.
  auto* columns = new QHBoxLayout;
  for (const documents::koyomi_section& section : koyomi.sections) {
    auto* column = new QVBoxLayout;
    column->addWidget(heading(section.title, 1.1, sections_));
    column->addWidget(section_table(section, sections_));
    // Takes up the height left under a shorter table, keeping each table right below its title.
    column->addStretch(1);
    columns->addLayout(column);
    columns->addSpacing(12);
  }
  // Spare width collects here, to the right of the last section, instead of spreading between the
  // tables.
  columns->addStretch(1);
  layout_->addLayout(columns);
  QString notes;
  for (const std::string& note : koyomi.notes)
    notes += (notes.isEmpty() ? "" : "\n") + text_of(note);
  auto* foot = new QLabel(notes, sections_);
  foot->setWordWrap(true);
  layout_->addSpacing(8);
  layout_->addWidget(foot);
  layout_->addStretch(1);
  setWidget(sections_);  // deletes the previous year's
  setAccessibleName(text_of(koyomi.title));
}

}  // namespace tovalin::gui
