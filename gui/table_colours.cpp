#include "gui/table_colours.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace tovalin::gui {

namespace {

// The hues blended in: how far a row's shade goes from the Base towards
// its hue (0 to 1), and the inks' pure colours.
constexpr double today_blend = 0.3;
constexpr double sunday_blend = 0.14;
constexpr double saturday_blend = 0.14;
// Night has one hue: the rows differ in how far they go towards it, as far
// as the red text still reads on them: Sundays and holidays about twice a
// Saturday's way.
constexpr double night_sunday_blend = 0.4;
constexpr double night_saturday_blend = 0.18;
const QColor red_hue(0xe0, 0x20, 0x20);
const QColor blue_hue(0x20, 0x50, 0xe0);
const QColor eclipse_hue(0xe0, 0x90, 0x10);  // an eclipse day's date cell
constexpr double eclipse_blend = 0.35;
constexpr double minimum_contrast = 4.5;

QColor blend(const QColor& from, const QColor& to, double t) {
  return QColor::fromRgbF(static_cast<float>(from.redF() + (to.redF() - from.redF()) * t),
                          static_cast<float>(from.greenF() + (to.greenF() - from.greenF()) * t),
                          static_cast<float>(from.blueF() + (to.blueF() - from.blueF()) * t));
}

// The base blended towards the hue, less where the text would not read on it.
QColor shade(const QColor& base, const QColor& hue, double t, const QColor& text) {
  for (; t > 0; t -= 0.02) {
    const QColor c = blend(base, hue, t);
    if (contrast_ratio(c, text) >= minimum_contrast) return c;
  }
  return base;
}

// The text blended towards the hue as far as it reads on every background.
QColor ink_on(const QColor& text, const QColor& hue, std::initializer_list<QColor> backgrounds) {
  for (double t = 0.8; t > 0; t -= 0.05) {
    const QColor c = blend(text, hue, t);
    bool reads = true;
    for (const QColor& b : backgrounds) reads = reads && contrast_ratio(c, b) >= minimum_contrast;
    if (reads) return c;
  }
  return text;
}

double relative_luminance(const QColor& c) {
  const auto linear = [](double v) {
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

}  // namespace

double contrast_ratio(const QColor& a, const QColor& b) {
  const double la = relative_luminance(a);
  const double lb = relative_luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

table_colours table_colours_of(const QPalette& palette, bool night) {
  const QColor base = palette.color(QPalette::Base);
  table_colours c;
  c.text = palette.color(QPalette::Text);
  c.today = shade(base, palette.color(QPalette::Highlight), today_blend, c.text);
  c.sunday = shade(base, red_hue, night ? night_sunday_blend : sunday_blend, c.text);
  c.saturday = night ? shade(base, red_hue, night_saturday_blend, c.text)
                     : shade(base, blue_hue, saturday_blend, c.text);
  c.sunday_ink = ink_on(c.text, red_hue, {base, c.today, c.sunday});
  c.saturday_ink = night ? c.text : ink_on(c.text, blue_hue, {base, c.today, c.saturday});
  c.eclipse =
      shade(base, night ? red_hue : eclipse_hue, night ? today_blend : eclipse_blend, c.text);
  return c;
}

const table_colours& paper_colours() {
  static const table_colours colours = [] {
    QPalette paper(QColor(0xf0, 0xf0, 0xf0));
    paper.setColor(QPalette::Base, Qt::white);
    paper.setColor(QPalette::Text, QColor(0x11, 0x11, 0x11));
    paper.setColor(QPalette::Highlight, QColor(0xf0, 0xc0, 0x20));  // today's amber
    return table_colours_of(paper);
  }();
  return colours;
}

QPalette night_palette() {
  // Red light spares eyes adapted to the dark; the text's red reads at
  // 6:1 on black, which leaves room for Saturday's and Sunday's darker
  // reds under it at 4.5:1.
  const QColor black(0, 0, 0);
  const QColor red(0xff, 0x3c, 0x3c);
  const QColor dim(0x3a, 0x06, 0x06);
  QPalette p(red, black);
  for (const auto role : {QPalette::Window, QPalette::Base, QPalette::AlternateBase,
                          QPalette::Button, QPalette::ToolTipBase}) {
    p.setColor(role, black);
  }
  for (const auto role :
       {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText,
        QPalette::ToolTipText, QPalette::HighlightedText, QPalette::PlaceholderText}) {
    p.setColor(role, red);
  }
  p.setColor(QPalette::Highlight, dim);
  p.setColor(QPalette::Light, dim);
  p.setColor(QPalette::Midlight, dim);
  p.setColor(QPalette::Mid, QColor(0x24, 0x04, 0x04));
  p.setColor(QPalette::Dark, QColor(0x18, 0x02, 0x02));
  p.setColor(QPalette::Shadow, black);
  p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x18, 0x18));
  p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x18, 0x18));
  p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x18, 0x18));
  return p;
}

QColor row_shade(const almanac_row& row, const table_colours& colours) {
  if (row.today) return colours.today;
  if (red_day(row)) return colours.sunday;
  if (row.weekday == 6) return colours.saturday;
  return {};
}

QColor weekday_ink(const almanac_row& row, const table_colours& colours) {
  if (red_day(row)) return colours.sunday_ink;
  if (row.weekday == 6) return colours.saturday_ink;
  return {};
}

}  // namespace tovalin::gui
