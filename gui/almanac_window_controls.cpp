// The almanac window's controls: its choices, menus, navigation, tabs,
// actions and keys, built once when it opens.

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
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "documents/figure_text.h"
#include "gui/alignment_view.h"
#include "gui/almanac_table.h"
#include "gui/eclipse_view.h"
#include "gui/koyomi_view.h"
#include "gui/qt_text.h"
#include "gui/sticky_menu.h"
#include "gui/year_chart_view.h"

namespace tovalin::gui {

namespace {

// Takes UTF-8 literals. A null tip leaves the button without a tooltip, as for 今月 and 書き出し. A tip
// that names a key is only text: the page keys and Ctrl+P are bound in add_shortcuts(), so the two
// must be changed together.
QPushButton* button(const char* text, const char* name, const char* tip, QWidget* parent) {
  auto* b = new QPushButton(QString::fromUtf8(text), parent);
  b->setObjectName(QString::fromUtf8(name));
  if (tip != nullptr) b->setToolTip(QString::fromUtf8(tip));
  b->setAutoDefault(false);
  return b;
}

}  // namespace

// Builds the top row and leaves its state blank: the site box gets its items, the zone field its
// text and the menus their ticks from refresh(). It must run before restore_settings() and
// refresh(), which work on these widgets.
QWidget* almanac_window::build_choices() {
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);

  site_ = new QComboBox(row);
  site_->setObjectName(QStringLiteral("AlmanacSite"));
  auto* site_label = new QLabel(QStringLiteral("地点(&S):"), row);
  site_label->setBuddy(site_);
  // activated comes from the user's choice and not from setCurrentIndex(), so refresh() can refill
  // the box without selecting again. When select_site returns a message, the refresh that follows
  // in after() puts the box back to the model's site.
  connect(site_, &QComboBox::activated, this, [this](int index) {
    after([this, index] {
      if (const auto message = view_.select_site(index)) show_error_(*message);
    });
  });

  zone_ = new QComboBox(row);
  zone_->setObjectName(QStringLiteral("AlmanacZone"));
  // The line edit exists only from here on; lineEdit() below would be null before it. With
  // NoInsert a typed text never joins the list, so finding a text in the box keeps meaning that it
  // is one of zone_names().
  zone_->setEditable(true);
  zone_->setInsertPolicy(QComboBox::NoInsert);
  zone_->setMinimumContentsLength(20);
  for (const std::string& name : almanac::zone_names()) zone_->addItem(text_of(name));
  // The completer reads the box's own item model, so there is one list to keep. It matches
  // anywhere in a name, whatever the case: "tokyo" finds "Asia/Tokyo".
  auto* completer = new QCompleter(zone_->model(), zone_);
  completer->setCaseSensitivity(Qt::CaseInsensitive);
  completer->setFilterMode(Qt::MatchContains);
  completer->setCompletionMode(QCompleter::PopupCompletion);
  zone_->setCompleter(completer);
  auto* zone_label = new QLabel(QStringLiteral("タイムゾーン(&Z):"), row);
  zone_label->setBuddy(zone_);
  // A zone can arrive from the list, from the completer's popup or by Enter, and one choice may
  // set off more than one of these signals. choose_zone() returns at once when the name is already
  // the zone in force, so the repeats neither recompute nor show a second message.
  connect(zone_, &QComboBox::textActivated, this, [this](const QString& t) { choose_zone(t); });
  connect(completer, qOverload<const QString&>(&QCompleter::activated), this,
          [this](const QString& t) { choose_zone(t); });
  connect(zone_->lineEdit(), &QLineEdit::returnPressed, this,
          [this] { choose_zone(zone_->currentText()); });
  // Leaving the field takes a zone's name as chosen and puts the zone's
  // back over anything else.
  connect(zone_->lineEdit(), &QLineEdit::editingFinished, this, [this] {
    // findText() by default wants the whole name in its exact case, so a half-typed one goes back
    // to the zone in force. After a refused Enter, choose_zone() has already restored the text, so
    // this finds the current zone and does nothing; otherwise a listed but refused name would be
    // tried again when the message box takes the focus.
    if (zone_->findText(zone_->currentText()) >= 0) {
      choose_zone(zone_->currentText());
    } else {
      revert_zone_text();
    }
  });

  auto* events = new QPushButton(QStringLiteral("表示する現象(&V)"), row);
  events->setObjectName(QStringLiteral("AlmanacEvents"));
  events->setAutoDefault(false);
  events->setMenu(build_events_menu(events));

  layout->addWidget(site_label);
  layout->addWidget(site_, 1);
  layout->addSpacing(12);
  layout->addWidget(zone_label);
  layout->addWidget(zone_, 1);
  auto* calendar = new QPushButton(QStringLiteral("暦の欄(&K)"), row);
  calendar->setObjectName(QStringLiteral("AlmanacCalendarColumns"));
  calendar->setAutoDefault(false);
  calendar->setMenu(build_calendar_menu(calendar));

  auto* display = new QPushButton(QStringLiteral("表示(&D)"), row);
  display->setObjectName(QStringLiteral("AlmanacDisplay"));
  display->setAutoDefault(false);
  display->setMenu(build_display_menu(display));

  layout->addSpacing(12);
  layout->addWidget(events);
  layout->addWidget(calendar);
  layout->addWidget(display);
  return row;
}

// Adds one checkable action for each of almanac_event_choices(), in that order. sync_choices()
// pairs event_actions_[i] with choice i, so an entry skipped or reordered here would tick the
// wrong event or read past the vector's end.
QMenu* almanac_window::build_events_menu(QWidget* parent) {
  auto* menu = new sticky_menu(parent);
  menu->setObjectName(QStringLiteral("AlmanacEventsMenu"));
  for (const almanac_event_choice& c : almanac_event_choices()) {
    // The separator is not pushed to event_actions_, so the indices still match the choices.
    if (c.event == day_event::moonrise) menu->addSeparator();
    QAction* action = menu->addAction(
        QString::fromUtf8(documents::quantity_info(c.time).heading(documents::language::ja)));
    action->setObjectName(QStringLiteral("Event_") + day_event_info(c.event).name);
    action->setCheckable(true);
    event_actions_.push_back(action);
    const day_event event = c.event;
    // toggled fires for setChecked() from code too, which is why sync_choices() blocks the
    // action's signals: without that, the refresh ending each change could start another change.
    // The event is captured by value because c is gone once the loop ends.
    connect(action, &QAction::toggled, this, [this, event](bool shown) {
      after([this, event, shown] { view_.set_shown(event, shown); });
    });
  }
  return menu;
}

// Built like the events menu, with the same pairing: calendar_actions_[i] stands for
// calendar_column_choices()[i] in sync_choices().
QMenu* almanac_window::build_calendar_menu(QWidget* parent) {
  auto* menu = new sticky_menu(parent);
  menu->setObjectName(QStringLiteral("AlmanacCalendarMenu"));
  for (const calendar_column_choice& c : calendar_column_choices()) {
    QAction* action = menu->addAction(QString::fromUtf8(c.heading));
    action->setObjectName(QStringLiteral("Calendar_") + QString::fromUtf8(c.key));
    action->setCheckable(true);
    calendar_actions_.push_back(action);
    const calendar_column column = c.column;
    // Showing one of these columns also shortens the table's times: refresh() finds its cell among
    // the calendar choices and passes to_minutes, so "05:12:40" is written "05:12" and the columns
    // are measured anew.
    connect(action, &QAction::toggled, this, [this, column](bool shown) {
      after([this, column, shown] { view_.set_shown(column, shown); });
    });
  }
  return menu;
}

// The four stepping buttons and the title are members because refresh() updates them: both
// backward buttons go grey at the model's first month, both forward ones at its last. 今月 stays a
// local, since its state does not change.
QWidget* almanac_window::build_navigation() {
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  previous_year_ = button("≪ 前の年", "PreviousYear", "Ctrl+PageUp", row);
  previous_month_ = button("＜ 前の月", "PreviousMonth", "PageUp", row);
  month_title_ = new QLabel(row);
  month_title_->setObjectName(QStringLiteral("MonthTitle"));
  month_title_->setAlignment(Qt::AlignCenter);
  QFont title_font = month_title_->font();
  // Scaled from the desktop's font, not fixed: 10 pt gives a 14 pt title.
  title_font.setPointSizeF(title_font.pointSizeF() * 1.4);
  title_font.setBold(true);
  month_title_->setFont(title_font);
  next_month_ = button("次の月 ＞", "NextMonth", "PageDown", row);
  next_year_ = button("次の年 ≫", "NextYear", "Ctrl+PageDown", row);
  auto* this_month = button("今月(&T)", "ThisMonth", nullptr, row);

  // Each step changes the model inside after(), which then refreshes the whole window; no handler
  // touches the title or the table itself.
  connect(previous_year_, &QPushButton::clicked, this,
          [this] { after([this] { view_.move_years(-1); }); });
  connect(previous_month_, &QPushButton::clicked, this,
          [this] { after([this] { view_.move_months(-1); }); });
  connect(next_month_, &QPushButton::clicked, this,
          [this] { after([this] { view_.move_months(1); }); });
  connect(next_year_, &QPushButton::clicked, this,
          [this] { after([this] { view_.move_years(1); }); });
  connect(this_month, &QPushButton::clicked, this,
          [this] { after([this] { view_.show_current_month(); }); });

  layout->addWidget(previous_year_);
  layout->addWidget(previous_month_);
  layout->addWidget(month_title_, 1);
  layout->addWidget(next_month_);
  layout->addWidget(next_year_);
  layout->addSpacing(12);
  layout->addWidget(this_month);
  return row;
}

// Creates the views and puts them in tabs. The rest of the window tells the tabs apart by
// comparing currentWidget() with the view pointers, not by index, so their order can change
// without touching span() or summary_shown().
QWidget* almanac_window::build_tabs() {
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("AlmanacTabs"));

  table_ = new month_table_view(tabs_);
  table_->setObjectName(QStringLiteral("AlmanacTable"));
  rows_ = new almanac_table_model(table_);
  table_->setModel(rows_);
  // Paints the moon's picture in its column, the other cells as usual.
  table_->setItemDelegate(new moon_delegate(table_));
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setAlternatingRowColors(false);
  table_->setWordWrap(false);
  table_->verticalHeader()->hide();
  // Fixed rows keep the default section size true for the whole table. refresh() hands that size
  // to column_width() as the row height, from which the moon's square picture takes its width.
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // A first height from the table's present font, 20 pixels for a 16-pixel font. The constructor
  // sets it again once the figures' font is in place.
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 4);
  table_->horizontalHeader()->setHighlightSections(false);
  table_->setAccessibleName(QStringLiteral("月の暦"));

  chart_ = new year_chart_view(tabs_);
  chart_->setAccessibleName(QStringLiteral("年間グラフ"));

  // The month tab: the table, and under it the next eclipse the site sees
  // when it is within a month (hidden otherwise, the table keeping the
  // room).
  auto* month_page = new QWidget(tabs_);
  // The tab's widget is this page and not table_, so a comparison of currentWidget() with table_
  // would never hold. span() treats whatever is not the chart as the month.
  auto* month_layout = new QVBoxLayout(month_page);
  month_layout->setContentsMargins(0, 0, 0, 0);
  month_layout->setSpacing(2);
  table_->setParent(month_page);
  month_layout->addWidget(table_, 1);
  eclipse_soon_ = new QLabel(month_page);
  eclipse_soon_->setObjectName(QStringLiteral("EclipseSoon"));
  eclipse_soon_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  eclipse_soon_->hide();
  month_layout->addWidget(eclipse_soon_);
  // Focus given to the page passes to the table, so the arrow keys move through the days at once.
  month_page->setFocusProxy(table_);
  tabs_->addTab(month_page, QStringLiteral("月の暦(&M)"));
  koyomi_ = new koyomi_view(tabs_);
  koyomi_->setAccessibleName(QStringLiteral("暦要項"));

  tabs_->addTab(chart_, QStringLiteral("年間グラフ(&G)"));
  tabs_->addTab(koyomi_, QStringLiteral("暦要項(&Y)"));
  eclipses_ = new eclipse_view(tabs_);
  eclipses_->setAccessibleName(QStringLiteral("日食・月食"));
  tabs_->addTab(eclipses_, QStringLiteral("日食・月食(&C)"));
  // The step starts from the chosen eclipse's local date, or from today when none is chosen.
  // Forward searches begin a day later: from one on 2 August, the search starts at 3 August.
  eclipses_->on_step = [this](bool forward) { step_seen_eclipse(forward); };
  alignments_ = new alignment_view(tabs_);
  alignments_->setAccessibleName(QStringLiteral("山にかかる日・月"));
  tabs_->addTab(alignments_, QStringLiteral("山にかかる日・月(&F)"));
  // The summit is captured by reference, which holds because the change runs before this call
  // returns. The refresh after it fills the list again for the new summit while this tab is shown.
  alignments_->on_summit = [this](const places::summit& s) {
    after([this, &s] { view_.set_summit(s); });
  };
  // Connected last, because adding the first tab already emits currentChanged, when the later
  // views do not exist yet. refresh() passes over hidden tabs, so this is where a view catches up
  // with a month, site or zone changed while it was out of sight.
  connect(tabs_, &QTabWidget::currentChanged, this, [this] {
    show_heading();
    // The first time: the next eclipse seen from the site, not penumbral.
    if (tabs_->currentWidget() == eclipses_ && !eclipses_opened_) {
      // Set before the search, so the jump happens once per window; later visits keep the month
      // the user is at.
      eclipses_opened_ = true;
      // Finding one moves the whole window to the eclipse's month, refreshes and selects it in the
      // list; finding none writes the status line and fills the tab as it stands. Either way the
      // view is already up to date, hence the return.
      show_seen_eclipse(next_seen_eclipse(view_.site(), view_.zone(), view_.today()), true);
      return;
    }
    show_chart_if_shown();
  });
  return tabs_;
}

// The status label takes the spare width and so keeps 閉じる at the right edge. show_seen_eclipse()
// writes to it when a search finds nothing.
QWidget* almanac_window::build_actions() {
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* print = button("印刷…(&P)", "Print", "Ctrl+P", row);
  auto* export_button = button("書き出し…(&E)", "Export", nullptr, row);
  export_button->setMenu(build_export_menu(export_button));
  status_ = new QLabel(row);
  status_->setObjectName(QStringLiteral("AlmanacStatus"));
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* close_button = button("閉じる", "Close", "Esc", row);
  connect(print, &QPushButton::clicked, this, [this] { print_with_dialog(); });
  connect(close_button, &QPushButton::clicked, this, &QWidget::close);
  layout->addWidget(print);
  layout->addWidget(export_button);
  layout->addWidget(status_, 1);
  layout->addWidget(close_button);
  return row;
}

// The entries fix only the kind of file. What it covers is decided when one is chosen, from the
// tab then shown, so the menu need not be rebuilt when tabs change.
QMenu* almanac_window::build_export_menu(QWidget* parent) {
  auto* menu = new QMenu(parent);
  menu->setObjectName(QStringLiteral("ExportMenu"));
  const struct {
    export_kind kind;
    const char* text;
    const char* name;
  } items[] = {{export_kind::pdf, "PDF…(&D)", "ExportPdf"},
               {export_kind::html, "HTML…(&H)", "ExportHtml"},
               {export_kind::csv, "CSV…(&C)", "ExportCsv"},
               {export_kind::ics, "ICS（カレンダー）…(&I)", "ExportIcs"}};
  for (const auto& item : items) {
    QAction* action = menu->addAction(QString::fromUtf8(item.text));
    action->setObjectName(QString::fromUtf8(item.name));
    // Copied for the lambda, since items is a local array that is gone when the action is
    // triggered.
    const export_kind kind = item.kind;
    connect(action, &QAction::triggered, this, [this, kind] { export_with_dialog(kind); });
  }
  // The wall calendar of the month shown (or of the chart's year).
  menu->addSeparator();
  QAction* calendar_pdf = menu->addAction(QStringLiteral("カレンダー PDF…(&K)"));
  calendar_pdf->setObjectName(QStringLiteral("ExportCalendarPdf"));
  connect(calendar_pdf, &QAction::triggered, this,
          [this] { export_with_dialog(export_kind::calendar); });
  QAction* calendar_print = menu->addAction(QStringLiteral("カレンダーを印刷…(&L)"));
  calendar_print->setObjectName(QStringLiteral("PrintCalendar"));
  connect(calendar_print, &QAction::triggered, this, [this] { print_calendar_with_dialog(); });
  monday_first_action_ = menu->addAction(QStringLiteral("カレンダーを月曜始まりに(&W)"));
  monday_first_action_->setObjectName(QStringLiteral("CalendarMondayFirst"));
  monday_first_action_->setCheckable(true);
  // Not wrapped in after(), unlike the column and event ticks. toggled also fires when code
  // changes the tick, so a setChecked() elsewhere comes back through set_calendar_monday_first()
  // unless signals are blocked.
  connect(monday_first_action_, &QAction::toggled, this,
          [this](bool monday) { set_calendar_monday_first(monday); });
  return menu;
}

// The shortcuts belong to the window and have Qt's default window-wide context, so the page keys
// turn the month even while the table has the focus, instead of scrolling it. They call the model
// and not the buttons: a button greyed by refresh() does not stop its key, and the range rests
// with move_months() and move_years().
void almanac_window::add_shortcuts() {
  const struct {
    QKeySequence keys;
    std::function<void()> run;
  } keys[] = {
      {QKeySequence(Qt::Key_PageUp), [this] { after([this] { view_.move_months(-1); }); }},
      {QKeySequence(Qt::Key_PageDown), [this] { after([this] { view_.move_months(1); }); }},
      {QKeySequence(Qt::CTRL | Qt::Key_PageUp),
       [this] { after([this] { view_.move_years(-1); }); }},
      {QKeySequence(Qt::CTRL | Qt::Key_PageDown),
       [this] { after([this] { view_.move_years(1); }); }},
      {QKeySequence(Qt::CTRL | Qt::Key_P), [this] { print_with_dialog(); }},
  };
  for (const auto& k : keys) {
    auto* shortcut = new QShortcut(k.keys, this);
    // connect() keeps its own copy of k.run, so the local array may go; the function captures
    // nothing but the window, whose end also ends the connection.
    connect(shortcut, &QShortcut::activated, this, k.run);
  }
}

}  // namespace tovalin::gui
