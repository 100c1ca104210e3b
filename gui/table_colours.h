#pragma once
// The colours of the almanac's month table, on screen (under the window's
// palette, or the night mode's) and on paper.

#include <QColor>
#include <QPalette>

#include "app/almanac_rows.h"

namespace tovalin::gui {

// The table's colours under a palette: row shades blended from its Base
// towards a hue (today's towards its Highlight), the weekday inks blended
// from its Text towards red and blue, each kept at a contrast ratio of at
// least 4.5 against the rows it stands on (WCAG 2's measure). Night keeps
// every colour red: Saturdays are a fainter shade, their ink the Text.
struct table_colours {
  QColor text;
  QColor today;   // row shades
  QColor sunday;  // and holidays
  QColor saturday;
  QColor sunday_ink;  // and holidays
  QColor saturday_ink;
  QColor eclipse;  // an eclipse day's date cell
};
table_colours table_colours_of(const QPalette& palette, bool night = false);
// Black on white, for paper.
const table_colours& paper_colours();

// The night mode's palette: dark red on black.
QPalette night_palette();

// WCAG 2's contrast ratio of two opaque colours, 1 to 21.
double contrast_ratio(const QColor& a, const QColor& b);

// The shade of a row (today's, a Sunday's, a Saturday's); an invalid colour
// for a plain one. Paper's colours unless others are given.
QColor row_shade(const almanac_row& row, const table_colours& colours = paper_colours());
// The colour of a Sunday's, a holiday's or a Saturday's date and weekday
// (red_day's red); invalid for the other days.
QColor weekday_ink(const almanac_row& row, const table_colours& colours = paper_colours());

}  // namespace tovalin::gui
