#include "gui/almanac_window.h"

#include <QComboBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "almanac/calendar.h"
#include "documents/figure_text.h"
#include "gui/alignment_view.h"
#include "gui/almanac_table.h"
#include "gui/eclipse_view.h"
#include "gui/help_box.h"
#include "gui/koyomi_view.h"
#include "gui/page_painting.h"
#include "gui/qt_text.h"
#include "gui/year_chart_view.h"

namespace tovalin::gui {

namespace {

// How often the window looks whether the zone's date has changed: the
// today mark moves at midnight within this much.
constexpr int today_check_ms = 60 * 1000;

}  // namespace

almanac_window::almanac_window(almanac_browser view, error_display show_error, QWidget* parent)
    : QWidget(parent, Qt::Window), view_(std::move(view)), show_error_(std::move(show_error)) {
  setObjectName(QStringLiteral("AlmanacWindow"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);  // the month's columns need the width
  layout->addWidget(build_choices());
  layout->addWidget(build_navigation());
  layout->addWidget(build_tabs(), 1);
  layout->addWidget(build_actions());
  add_shortcuts();
  add_help_key(*this, "暦の窓");
  // Figures in a Gothic face whose digits share one width: columns of
  // times line up, and an 8 never reads as a 3.
  // Half a point below the desktop's size: at 9 pt the month's default
  // columns fit 1024 pixels only this way.
  QFont figures(QString::fromUtf8(figure_font_family));
  figures.setPointSizeF(table_->font().pointSizeF() - 0.5);
  table_->setFont(figures);
  rows_->set_font(figures);
  table_->verticalHeader()->setDefaultSectionSize(QFontMetrics(figures).height() + 4);
  restore_settings();
  apply_colours();
  table_->installEventFilter(this);

  today_timer_ = new QTimer(this);
  today_timer_->setInterval(today_check_ms);
  connect(today_timer_, &QTimer::timeout, this, [this] { refresh_today(); });
  today_timer_->start();

  refresh();
  fit_to_screen();
  table_->setFocus();  // arrows read the month; the page keys work from anywhere
}

almanac_window::~almanac_window() = default;

QSize almanac_window::screen_room(QSize available) {
  constexpr int frame = 16;  // pixels: a window manager's borders, both sides
  return {available.width() - frame, available.height() * 95 / 100};
}

void almanac_window::fit_to_screen() {
  // The whole month when the screen has room for it: its width less a
  // window manager's frame, 95 % of its height.
  const QSize wanted = sizeHint();
  const QSize room =
      screen() != nullptr ? screen_room(screen()->availableGeometry().size()) : wanted;
  resize(wanted.boundedTo(room));
}

void almanac_window::after(const std::function<void()>& change) {
  // Whatever fails is said in a box; the window shows what the model holds.
  dispatch_guarded(
      [this, &change] {
        change();
        refresh();
      },
      show_error_);
}

void almanac_window::show_sites(std::vector<almanac_site> sites, int index) {
  after([this, &sites, index] {
    if (const auto message = view_.set_sites(std::move(sites), index)) show_error_(*message);
  });
}

void almanac_window::reload_sites(std::vector<almanac_site> sites, int index) {
  after([this, &sites, index] {
    if (const auto message = view_.reload_sites(std::move(sites), index)) show_error_(*message);
  });
}

void almanac_window::refresh() {
  setWindowTitle(text_of(view_.window_title()));
  {
    const QSignalBlocker blocker(site_);
    site_->clear();
    for (const almanac_site& s : view_.sites()) {
      site_->addItem(text_of(documents::site_title(s.where, documents::language::ja)));
    }
    site_->setCurrentIndex(view_.site_index());
  }
  revert_zone_text();
  sync_choices();
  show_heading();
  previous_year_->setEnabled(view_.month() > view_.first_month());
  previous_month_->setEnabled(view_.month() > view_.first_month());
  next_month_->setEnabled(view_.month() < view_.last_month());
  next_year_->setEnabled(view_.month() < view_.last_month());
  // With the calendar's columns the times go to the minute: the month's
  // every column then still fits a 1024-pixel screen.
  const std::vector<almanac_column> columns = view_.table_columns();
  const bool to_minutes = std::any_of(columns.begin(), columns.end(), [](const almanac_column& c) {
    return std::any_of(
        calendar_column_choices().begin(), calendar_column_choices().end(),
        [&c](const calendar_column_choice& choice) { return choice.cell == c.cell; });
  });
  rows_->set_month(columns, view_.rows(), view_.bearing(), to_minutes);
  show_eclipse_soon();
  // The style's text margins (as its item delegate sets them), the grid and
  // a pixel of rounding.
  const int padding =
      2 * (table_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table_) + 1) + 3;
  QFont bold = table_->font();  // today's row and the phases are bold
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  for (int c = 0; c < rows_->columnCount(); ++c) {
    table_->setColumnWidth(
        c, column_width(rows_->column_at(c), metrics,
                        table_->verticalHeader()->defaultSectionSize(), padding, to_minutes));
  }
  show_chart_if_shown();
  store_settings();
}

void almanac_window::sync_choices() {
  const auto events = almanac_event_choices();
  for (std::size_t i = 0; i < events.size(); ++i) {
    const QSignalBlocker blocker(event_actions_[i]);
    event_actions_[i]->setChecked(view_.shows(events[i].event));
  }
  compact_bearing_->setChecked(view_.bearing() == bearing_form::compact);
  window_bearing_->setChecked(view_.bearing() == bearing_form::window);
  const auto calendar = calendar_column_choices();
  for (std::size_t i = 0; i < calendar.size(); ++i) {
    const QSignalBlocker blocker(calendar_actions_[i]);
    calendar_actions_[i]->setChecked(view_.shows(calendar[i].column));
  }
}

void almanac_window::show_chart_if_shown() {
  // The chart and the summary are computed only when their tab is shown.
  if (tabs_->currentWidget() == chart_) chart_->set_chart(view_.chart());
  if (tabs_->currentWidget() == koyomi_) koyomi_->set_koyomi(view_.koyomi());
  if (tabs_->currentWidget() == eclipses_) eclipses_->set_eclipses(view_.eclipses());
  if (alignments_shown()) {
    const almanac_alignments& year = view_.alignments();
    alignments_->set_alignments(year, first_shown_row(year, view_.today()));
  }
}

void almanac_window::show_seen_eclipse(const std::optional<documents::eclipse_entry>& e,
                                       bool forward) {
  if (!e) {
    status_->setText(forward
                         ? QStringLiteral("この先 2100年2月までに、この地点で見える食はありません")
                         : QStringLiteral("これより前に、この地点で見える食はありません"));
    show_chart_if_shown();
    return;
  }
  const civil_date date = almanac::local_date(e->greatest);
  view_.show_month({date.year, date.month});
  refresh();
  const std::vector<almanac_eclipse>& listed = eclipses_->eclipses().eclipses;
  for (std::size_t i = 0; i < listed.size(); ++i)
    if (almanac::unix_ms_of(listed[i].entry.greatest) == almanac::unix_ms_of(e->greatest))
      eclipses_->choose(static_cast<int>(i));
}

void almanac_window::step_seen_eclipse(bool forward) {
  const int index = eclipses_->chosen();
  const std::vector<almanac_eclipse>& listed = eclipses_->eclipses().eclipses;
  civil_date from = view_.today();
  if (index >= 0 && index < static_cast<int>(listed.size()))
    from = almanac::local_date(listed[static_cast<std::size_t>(index)].entry.greatest);
  if (forward) {
    show_seen_eclipse(next_seen_eclipse(view_.site(), view_.zone(), almanac::add_days(from, 1)),
                      true);
  } else {
    show_seen_eclipse(previous_seen_eclipse(view_.site(), view_.zone(), from), false);
  }
}

void almanac_window::show_heading() {
  // The chart and the summary are the year's.
  month_title_->setText(text_of(
      span() == almanac_span::year || summary_shown() || alignments_shown() ? view_.year_title()
                                                                            : view_.month_title()));
}

void almanac_window::show_eclipse_soon() {
  const QString soon = text_of(view_.eclipse_soon_line());
  eclipse_soon_->setText(soon);
  eclipse_soon_->setVisible(!soon.isEmpty());
}

void almanac_window::refresh_today() {
  show_eclipse_soon();  // searched once a day
  const std::vector<almanac_row>& rows = view_.rows();
  for (int i = 0; i < rows_->rowCount(); ++i) {
    if (rows_->row_at(i).today != rows[static_cast<std::size_t>(i)].today) {
      refresh();
      return;
    }
  }
}

void almanac_window::choose_zone(const QString& name) {
  const std::string wanted = name.trimmed().toStdString();
  if (wanted == view_.zone().name()) return;
  const std::optional<std::string> message = view_.set_zone(wanted);
  if (message) {
    revert_zone_text();  // before the box takes the focus away
    show_error_(*message);
    return;
  }
  refresh();
}

void almanac_window::revert_zone_text() {
  const QString name = text_of(view_.zone().name());
  if (zone_->currentText() == name) return;
  const QSignalBlocker blocker(zone_);
  zone_->setCurrentIndex(zone_->findText(name));
  zone_->setEditText(name);
}

bool almanac_window::summary_shown() const {
  return tabs_->currentWidget() == koyomi_;
}

bool almanac_window::alignments_shown() const {
  return tabs_->currentWidget() == alignments_;
}

almanac_span almanac_window::span() const {
  return tabs_->currentWidget() == chart_ ? almanac_span::year : almanac_span::month;
}

}  // namespace tovalin::gui
