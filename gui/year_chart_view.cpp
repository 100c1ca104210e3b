/*
 * Draws a year as a chart: days run across, hours run down, and the day length has a strip
 * beneath. paint_year_chart makes one layout from the area and the font and hands it to each
 * painter, so they all place days and hours alike. Later painters cover earlier ones, so their
 * order matters. The widget keeps the chart and has it painted straight onto itself by day; by
 * night it goes into an image first, whose pixels are recoloured before it is shown.
 */
#include "gui/year_chart_view.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <array>

#include "documents/conventions.h"
#include "gui/moon_picture.h"

namespace tovalin::gui {

namespace {

using almanac::principal_phase;
using documents::sun_level;

// Shades from the night to the day, as the printed chart has them.
const QColor night_fill(0x2e, 0x36, 0x57);
// Indexed by the value of sun_level, and paired by index with level_names in the legend, so the
// two arrays must keep the same order.
const std::array<QColor, documents::sun_level_count> level_fills = {
    QColor(0x4a, 0x5a, 0x8a), QColor(0x72, 0x84, 0xb5), QColor(0xa8, 0xb7, 0xdd),
    QColor(0xfb, 0xf1, 0xc8)};
// The day length's strip: a wash of the ink over the background, faint
// under the ink's own texts whether the palette is light or dark; 0 to 255.
constexpr int strip_wash = 18;
const QColor day_length_fill(0xe3, 0xb0, 0x4b);
const QColor today_colour(0xd0, 0x21, 0x21);

constexpr std::array<const char*, documents::sun_level_count> level_names = {"天文薄明", "航海薄明",
                                                                             "市民薄明", "昼"};
constexpr std::array<principal_phase, 4> phases = {
    principal_phase::new_moon, principal_phase::first_quarter, principal_phase::full_moon,
    principal_phase::last_quarter};

// Where everything goes, from the area and the text's line height.
struct chart_layout {
  // The chart's days share their left edge and width between plot and strip, so one x serves both.
  QRectF plot;   // the 24 wall-clock hours of each day, 0 at the top
  QRectF strip;  // the day length, 0 hours at the bottom to 24 at the top
  double line = 0;
  double phase_y = 0;   // centre of the phase marks, above the plot
  double month_y = 0;   // top of the month names, below the plot
  double legend_y = 0;  // top of the legend's first row
  double per_day = 1;

  // Counts from the start of the first day: 0 is the left edge, and 0.5 the middle of that day.
  double x(double days) const { return plot.left() + days * per_day; }
  double y(double hours) const { return plot.top() + hours * plot.height() / 24; }
  // Runs upwards, unlike y: 6 hours lie a quarter of the way up the strip, but a quarter of the
  // way down the plot.
  double strip_y(double hours) const { return strip.bottom() - hours * strip.height() / 24; }
};

// All spacing is in text lines, so it grows with the font. With a line of 20 and an area 560 high
// from 0, the plot starts at 32, and 504 - 32 - 28 - 10 = 434 is shared out as 347.2 for the plot
// and 86.8 for the strip. The legend's two rows start at 510 and 536 and end at 556.
chart_layout layout_of(const QRectF& area, const QFontMetricsF& metrics, std::size_t days) {
  chart_layout l;
  l.line = metrics.height();
  const double left = area.left() + metrics.horizontalAdvance(QStringLiteral("24")) + l.line * 0.6;
  const double right = area.right() - l.line * 0.6;
  const double top = area.top() + l.line * 1.6;
  const double legend_height = l.line * 2.8;
  const double month_height = l.line * 1.4;
  const double bottom = area.bottom() - legend_height;
  // An area too small for the margins gives an empty plot and strip instead of negative sizes.
  const double height = std::max(0.0, bottom - top - month_height - l.line * 0.5);
  l.plot = QRectF(left, top, std::max(0.0, right - left), height * 0.8);
  l.month_y = l.plot.bottom() + l.line * 0.2;
  l.strip = QRectF(left, l.plot.bottom() + month_height, l.plot.width(), height * 0.2);
  l.phase_y = area.top() + l.line * 0.8;
  l.legend_y = bottom + l.line * 0.3;
  // A chart without days counts as one day, which avoids dividing by zero.
  l.per_day = l.plot.width() / static_cast<double>(days == 0 ? 1 : days);
  return l;
}

void paint_regions(QPainter& p, const chart_layout& l, const almanac_chart& c) {
  // Night is the ground colour; the regions, whose points are in days and hours, are laid over it.
  // Whatever no region covers stays night.
  p.fillRect(l.plot, night_fill);
  for (const documents::chart_region& region : c.regions) {
    QPolygonF outline;
    for (const documents::chart_point& point : region.outline) {
      outline << QPointF(l.x(point.x), l.y(point.y));
    }
    const QColor& fill = level_fills[static_cast<std::size_t>(region.level)];
    // A hairline in the fill's colour closes the seams where runs meet.
    p.setPen(QPen(fill, 0.6));
    p.setBrush(fill);
    p.drawPolygon(outline);
  }
}

void paint_hour_grid(QPainter& p, const chart_layout& l, const almanac_chart& c,
                     const QColor& ink) {
  for (const documents::hour_tick& tick : c.chart.hour_ticks) {
    const double y = l.y(tick.at);
    // Unlabelled ticks get a fainter line and no text.
    const bool labelled = !tick.label.empty();
    p.setPen(QPen(QColor(255, 255, 255, labelled ? 115 : 46), 0.6));
    p.drawLine(QPointF(l.plot.left(), y), QPointF(l.plot.right(), y));
    if (!labelled) continue;
    p.setPen(ink);
    // Ends 0.3 of a line left of the plot. The box is wider than the margin, but right alignment
    // keeps a label no wider than "24" inside the space the layout reserved.
    const QRectF label(l.plot.left() - l.line * 3.3, y - l.line / 2, l.line * 3, l.line);
    p.drawText(label, Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(tick.label));
  }
}

void paint_month_grid(QPainter& p, const chart_layout& l, const almanac_chart& c,
                      const QColor& ink) {
  for (const documents::month_band& m : c.chart.months) {
    const double x = l.x(m.start);
    p.setPen(QPen(QColor(255, 255, 255, 115), 0.8));
    p.drawLine(QPointF(x, l.plot.top()), QPointF(x, l.plot.bottom()));
    // The strip's background is only a light wash, so its month lines are grey where the plot's
    // are white.
    p.setPen(QPen(QColor(120, 120, 130), 0.6));
    p.drawLine(QPointF(x, l.strip.top()), QPointF(x, l.strip.bottom()));
    p.setPen(ink);
    // The box spans the whole month, which centres the name between its own line and the next
    // month's.
    const QRectF label(x, l.month_y, l.x(m.end) - x, l.line);
    p.drawText(label, Qt::AlignHCenter | Qt::AlignTop, QString::fromStdString(m.label));
  }
}

// A principal phase's picture: the new moon dark, the quarters half lit on
// the side the site sees, the full moon lit.
void paint_phase_mark(QPainter& p, principal_phase phase, QPointF centre, double radius,
                      double latitude) {
  // Indexed by the value of principal_phase, so it relies on the order new moon, first quarter,
  // full moon, last quarter.
  static constexpr double fraction[] = {0, 0.5, 1, 0.5};
  // Also false for the new and the full moon, where a fraction of 0 or 1 leaves no lit half to
  // place.
  const bool waxing = phase == principal_phase::first_quarter;
  paint_moon(p, QRectF(centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius)),
             fraction[static_cast<std::size_t>(phase)],
             documents::bright_limb_side(waxing, latitude));
}

void paint_phases(QPainter& p, const chart_layout& l, const almanac_chart& c) {
  QPen dashed(QColor(255, 255, 255, 150), 0.8, Qt::DashLine);
  for (const documents::chart_phase& phase : c.chart.phases) {
    const double x = l.x(phase.x);
    // The quarters get a mark above the plot but no line through it.
    if (phase.phase == principal_phase::new_moon || phase.phase == principal_phase::full_moon) {
      p.setPen(dashed);
      p.drawLine(QPointF(x, l.plot.top()), QPointF(x, l.plot.bottom()));
    }
    // The marks reach from 0.4 to 1.2 lines below the area's top, clear of the plot, which starts
    // at 1.6.
    paint_phase_mark(p, phase.phase, QPointF(x, l.phase_y), l.line * 0.4, c.latitude);
  }
}

// The solar terms: a short tick up from the plot's foot at each term's
// instant, its name above it in smaller type (the foot is night all year,
// so light ink reads on it). The principal terms' ticks are longer.
void paint_terms(QPainter& p, const chart_layout& l, const almanac_chart& c) {
  QFont small = p.font();
  if (small.pixelSize() > 0) {  // the printed page's type is set in pixels
    // Integer arithmetic: 16 pixels become 12, while 1 would become 0, which is no valid size,
    // hence the lower bound.
    small.setPixelSize(std::max(1, small.pixelSize() * 3 / 4));
  } else {
    small.setPointSizeF(small.pointSizeF() * 0.75);
  }
  const double line = QFontMetricsF(small, p.device()).height();
  const QColor light(255, 255, 255, 200);
  // The painters that follow write with the painter's current font, so the small one must not
  // outlast this function.
  p.save();
  p.setFont(small);
  for (const chart_term& term : c.terms) {
    const double x = l.x(term.x);
    // Longitudes of 0, 30, 60 and so on get the long tick, those between, such as 15, the short
    // one. As the name sits on top of its tick, neighbouring names stand at two heights.
    const double tick = l.line * (term.longitude % 30 == 0 ? 0.6 : 0.35);
    p.setPen(QPen(light, 0.8));
    p.drawLine(QPointF(x, l.plot.bottom()), QPointF(x, l.plot.bottom() - tick));
    const QRectF label(x - line * 2, l.plot.bottom() - tick - line, line * 4, line);
    p.drawText(label, Qt::AlignHCenter | Qt::AlignBottom, QString::fromStdString(term.name));
  }
  p.restore();
}

void paint_day_length(QPainter& p, const chart_layout& l, const almanac_chart& c,
                      const QColor& ink) {
  QColor wash = ink;
  wash.setAlpha(strip_wash);
  p.fillRect(l.strip, wash);
  QPolygonF area;
  // The outline starts and ends on the strip's floor, so closing it fills the area under the
  // curve. Each value stands at the middle of its day, which leaves a steep slope half a day wide
  // at either end.
  area << QPointF(l.strip.left(), l.strip.bottom());
  for (std::size_t i = 0; i < c.day_length_hours.size(); ++i) {
    area << QPointF(l.x(static_cast<double>(i) + 0.5), l.strip_y(c.day_length_hours[i]));
  }
  area << QPointF(l.strip.right(), l.strip.bottom());
  p.setPen(Qt::NoPen);
  p.setBrush(day_length_fill);
  p.drawPolygon(area);
  for (const int hours : {0, 12, 24}) {
    const double y = l.strip_y(hours);
    p.setPen(QPen(QColor(120, 120, 130), 0.6, hours == 12 ? Qt::DotLine : Qt::SolidLine));
    p.drawLine(QPointF(l.strip.left(), y), QPointF(l.strip.right(), y));
    p.setPen(ink);
    const QRectF label(l.strip.left() - l.line * 3.3, y - l.line / 2, l.line * 3, l.line);
    p.drawText(label, Qt::AlignRight | Qt::AlignVCenter, QString::number(hours));
  }
  // Written with the ink pen that the last pass of the loop leaves set.
  p.drawText(l.strip.adjusted(l.line * 0.3, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop,
             QStringLiteral("昼の長さ（時間）"));
}

void paint_today(QPainter& p, const chart_layout& l, const almanac_chart& c) {
  // Without a today_x there is no line or label, though the legend keeps its entry.
  if (!c.today_x) return;
  const double x = l.x(*c.today_x);
  p.setPen(QPen(today_colour, 1.6));
  p.drawLine(QPointF(x, l.plot.top()), QPointF(x, l.plot.bottom()));
  p.drawLine(QPointF(x, l.strip.top()), QPointF(x, l.strip.bottom()));
  const QString word = QStringLiteral("今日");
  const double width = QFontMetricsF(p.font()).horizontalAdvance(word) + l.line * 0.5;
  // On the side of the line with room for it.
  const double left = x + width + 2 < l.plot.right() ? x + 2 : x - width - 2;
  // With the plot ending at 880 and a width of 40, a line at 837 has its label from 839 to 879;
  // one at 838 has it from 796 to 836.
  const QRectF label(left, l.plot.top() + 2, width, l.line);
  p.fillRect(label, today_colour);
  p.setPen(Qt::white);
  p.drawText(label, Qt::AlignCenter, word);
}

void paint_legend(QPainter& p, const chart_layout& l, const almanac_chart& c, const QColor& ink) {
  // Six columns: the first row holds night, the four levels and the day length, the second the
  // four phases and today. Another level would run into the day length's column.
  const double step = l.plot.width() / 6;
  const double swatch = l.line * 0.8;
  auto item = [&](int column, int row, const QString& words) {
    const double x = l.plot.left() + column * step + swatch + l.line * 0.4;
    p.setPen(ink);
    p.drawText(QRectF(x, l.legend_y + row * l.line * 1.3, step - swatch, l.line),
               Qt::AlignLeft | Qt::AlignVCenter, words);
  };
  auto box = [&](int column, int row) {
    // A swatch is 0.8 of a line high, so moving it down by 0.1 centres it on its text.
    return QRectF(l.plot.left() + column * step, l.legend_y + row * l.line * 1.3 + l.line * 0.1,
                  swatch, swatch);
  };
  p.fillRect(box(0, 0), night_fill);
  item(0, 0, QStringLiteral("夜"));
  for (std::size_t i = 0; i < level_fills.size(); ++i) {
    p.fillRect(box(static_cast<int>(i) + 1, 0), level_fills[i]);
    item(static_cast<int>(i) + 1, 0, QString::fromUtf8(level_names[i]));
  }
  p.fillRect(box(5, 0), day_length_fill);
  item(5, 0, QStringLiteral("昼の長さ"));
  for (std::size_t i = 0; i < phases.size(); ++i) {
    const QRectF b = box(static_cast<int>(i), 1);
    // Drawn by the same function and for the same latitude as the chart's marks, so the lit sides
    // agree.
    paint_phase_mark(p, phases[i], b.center(), swatch / 2, c.latitude);
    item(static_cast<int>(i), 1,
         QString::fromUtf8(documents::phase_name(phases[i], documents::language::ja)));
  }
  const QRectF b = box(4, 1);
  p.fillRect(QRectF(b.center().x() - 0.8, b.top(), 1.6, b.height()), today_colour);
  item(4, 1, QStringLiteral("今日"));
}

}  // namespace

void paint_year_chart(QPainter& painter, const QRectF& area, const almanac_chart& chart,
                      const QFont& font, const QColor& ink) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setFont(font);
  // The metrics are taken for the device being painted on, so the layout fits the text there,
  // whether that is a screen, a page or an image.
  const chart_layout l =
      layout_of(area, QFontMetricsF(font, painter.device()), chart.chart.days.size());
  paint_regions(painter, l, chart);
  paint_hour_grid(painter, l, chart, ink);
  paint_month_grid(painter, l, chart, ink);
  paint_phases(painter, l, chart);
  paint_terms(painter, l, chart);
  paint_day_length(painter, l, chart, ink);
  // Comes after the plot and the strip are filled, since it crosses both.
  paint_today(painter, l, chart);
  painter.setPen(QPen(ink, 0.8));
  // paint_day_length leaves its solid brush set; without this the two frames would be filled and
  // hide the chart.
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(l.plot);
  painter.drawRect(l.strip);
  paint_legend(painter, l, chart, ink);
  painter.restore();
}

year_chart_view::year_chart_view(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("YearChart"));
  setFocusPolicy(Qt::StrongFocus);
  // paint_year_chart does not fill the margins or the space behind the labels; by day they show
  // this background.
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
}

void year_chart_view::set_chart(almanac_chart chart) {
  chart_ = std::move(chart);
  // Read from chart_, because the parameter has been moved from.
  setAccessibleName(QString::fromStdString(chart_->title));
  update();
}

QSize year_chart_view::sizeHint() const {
  return {900, 560};
}

QSize year_chart_view::minimumSizeHint() const {
  return {360, 260};
}

void year_chart_view::set_night(bool night) {
  // Changes only how the chart is painted; the night colour itself comes from the palette's Text.
  night_ = night;
  update();
}

void year_chart_view::paintEvent(QPaintEvent* /*event*/) {
  // Until set_chart has been called only the background shows.
  if (!chart_) return;
  QPainter painter(this);
  const double margin = fontMetrics().height() * 0.5;
  const QRectF area = QRectF(rect()).adjusted(margin, margin, -margin, -margin);
  if (!night_) {
    paint_year_chart(painter, area, *chart_, font(), palette().color(QPalette::Text));
    return;
  }
  // White on black, then each pixel's lightness as red: no other hue
  // reaches eyes adapted to the dark.
  QImage image(size() * devicePixelRatioF(), QImage::Format_RGB32);
  // Lets the image be painted in the widget's own coordinates, so the same area serves both modes.
  // At a ratio of 2 a widget of 400 by 300 gets 800 by 600 pixels, and the loops below run over
  // those.
  image.setDevicePixelRatio(devicePixelRatioF());
  image.fill(Qt::black);
  {
    // The inner block ends this painter before the pixels are read and rewritten.
    QPainter off(&image);
    paint_year_chart(off, area, *chart_, font(), Qt::white);
  }
  const QColor text = palette().color(QPalette::Text);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      // The fills keep their order as greys: night is 56, the levels are 92, 133, 183 and 238.
      // Each pixel then becomes that share of the Text colour, so 255, 60, 60 at grey 128 gives
      // 128, 30, 30.
      const int grey = qGray(line[x]);
      line[x] = qRgb(text.red() * grey / 255, text.green() * grey / 255, text.blue() * grey / 255);
    }
  }
  painter.drawImage(QPointF(0, 0), image);
}

}  // namespace tovalin::gui
