#pragma once
// The almanac window: one site's month at a glance and its year chart,
// printed or written to files. A thin Qt view of almanac_browser: every
// figure and text comes from the model; the widgets show them and hand the
// user's choices back.
//
// Keys: PageUp/PageDown the previous/next month, Ctrl+PageUp/Ctrl+PageDown
// the previous/next year, Ctrl+P print, Esc close (an open list or menu
// takes Esc first and only closes itself); Alt with the underlined letter
// reaches each control (地点 S, タイムゾーン Z, 表示する現象 V, 暦の欄 K,
// 表示 D, 今月 T, 月の暦 M, 年間グラフ G, 暦要項 Y, 日食・月食 C,
// 山にかかる日・月 F and its summit's field U, 印刷 P, 書き出し E).
//
// The zone, the events, the bearings' form and the night mode (dark red on
// black) are remembered between sessions in the user's settings
// ($XDG_CONFIG_HOME/Tovalin/almanac.conf).

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "almanac/calendar_page.h"
#include "app/TovalinUnit1.h"
#include "app/almanac_browser.h"
#include "gui/application.h"

class QAction;
class QKeyEvent;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableView;
class QTimer;

namespace tovalin::gui {

class alignment_view;
class almanac_table_model;
class eclipse_view;
class koyomi_view;
class year_chart_view;

// The files the window writes: PDF painted here, the others by the
// almanac's writers (the command line's bytes); calendar the wall calendar's
// PDF (gui/calendar_pages.h).
enum class export_kind { pdf, html, csv, ics, calendar };

class almanac_window : public QWidget {
 public:
  almanac_window(almanac_browser view, error_display show_error, QWidget* parent = nullptr);
  ~almanac_window() override;
  almanac_window(const almanac_window&) = delete;
  almanac_window& operator=(const almanac_window&) = delete;

  almanac_browser& view() { return view_; }

  // The main window's sites and its selected site.
  void show_sites(std::vector<almanac_site> sites, int index);
  // The main window's sites read afresh after a save (almanac_browser::reload_sites).
  void reload_sites(std::vector<almanac_site> sites, int index);

  // What files and printouts cover: the month shown, or the chart's year
  // while the chart is shown.
  almanac_span span() const;

  // Whether the 暦要項 tab is shown: its files and printouts are then the
  // year's summary (HTML, CSV and ICS as `tovalin-cli koyomi` writes them,
  // PDF and paper as paint_koyomi).
  bool summary_shown() const;
  // Whether the 山にかかる日・月 tab is shown: its files are then what
  // `tovalin-cli align --year` writes (HTML, CSV, ICS), its PDF and paper
  // the list and the chosen crossing's picture (paint_alignments).
  bool alignments_shown() const;

  // Writes the file for span() (or the summary) to path; false after
  // showing why not.
  bool export_to(export_kind kind, const QString& path);
  // Asks for the file's name, then export_to.
  void export_with_dialog(export_kind kind);
  // The name the file dialog proposes, in the last folder written to:
  // what and when, then where ("暦 2027年1月 — 鎌倉市.pdf").
  QString suggested_file(export_kind kind) const;
  void print_with_dialog();
  // The wall calendar of span(): the month, or the chart's year (its months
  // in the model's range), weeks from Monday when chosen, else Sunday.
  std::vector<almanac::calendar_page> calendar_pages();
  void print_calendar_with_dialog();
  bool calendar_monday_first() const { return monday_first_; }
  void set_calendar_monday_first(bool monday);

  // Shows the model's state.
  void refresh();

  // How much of a screen's available size the window takes at most.
  static QSize screen_room(QSize available);

  // Dark red on black for the window, its table and its chart.
  bool night() const { return night_; }
  void set_night(bool night);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* build_choices();
  QWidget* build_navigation();
  QWidget* build_tabs();
  QWidget* build_actions();
  QMenu* build_events_menu(QWidget* parent);
  QMenu* build_calendar_menu(QWidget* parent);
  QMenu* build_export_menu(QWidget* parent);
  QMenu* build_display_menu(QWidget* parent);
  void restore_settings();
  void store_settings() const;
  void apply_colours();
  void add_shortcuts();
  void fit_to_screen();

  void show_chart_if_shown();
  // Shows the eclipse's year in the 日食・月食 tab with it chosen; the
  // status line says so when there is none.
  void show_seen_eclipse(const std::optional<documents::eclipse_entry>& e, bool forward);
  void step_seen_eclipse(bool forward);
  void show_heading();
  void sync_choices();
  void refresh_today();
  void show_eclipse_soon();
  void choose_zone(const QString& name);
  void revert_zone_text();
  void after(const std::function<void()>& change);

  almanac_browser view_;
  error_display show_error_;
  QComboBox* site_ = nullptr;
  QComboBox* zone_ = nullptr;
  std::vector<QAction*> event_actions_;     // one per almanac_event_choices(), in order
  std::vector<QAction*> calendar_actions_;  // one per calendar_column_choices(), in order
  QAction* compact_bearing_ = nullptr;
  QAction* window_bearing_ = nullptr;
  QAction* night_action_ = nullptr;
  bool night_ = false;
  QAction* monday_first_action_ = nullptr;
  bool monday_first_ = false;
  QPushButton* previous_year_ = nullptr;
  QPushButton* previous_month_ = nullptr;
  QPushButton* next_month_ = nullptr;
  QPushButton* next_year_ = nullptr;
  QLabel* month_title_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  QTableView* table_ = nullptr;
  QLabel* eclipse_soon_ = nullptr;  // under the table: the next eclipse seen, when near
  almanac_table_model* rows_ = nullptr;
  year_chart_view* chart_ = nullptr;
  koyomi_view* koyomi_ = nullptr;
  eclipse_view* eclipses_ = nullptr;  // its files and printouts are its PDF
  bool eclipses_opened_ = false;      // the tab has opened on the next one seen
  alignment_view* alignments_ = nullptr;
  QLabel* status_ = nullptr;
  QTimer* today_timer_ = nullptr;
  QString folder_;  // where the last file went
};

// The almanac window of the main window: opened for its selected site, or
// raised and turned to that site when already open. One at a time.
class almanac_opener {
 public:
  // The form and the widget (the new window's parent) must outlive the
  // opener; services: the main window's clock and sites file. The open
  // window, if any, follows the form's sites_saved notice: it lists the main
  // window's sites afresh and keeps the site it shows when that is still
  // among them.
  almanac_opener(TForm1& form, platform_services services, error_display show_error,
                 QWidget* parent);
  ~almanac_opener();
  almanac_opener(const almanac_opener&) = delete;
  almanac_opener& operator=(const almanac_opener&) = delete;

  // Errors are shown, never thrown.
  void open();
  almanac_window* window() const { return window_; }

 private:
  void sites_reloaded();
  void open_or_raise();
  std::vector<almanac_site> read_sites() const;

  TForm1& form_;
  platform_services services_;
  error_display show_error_;
  QWidget* parent_;
  QPointer<almanac_window> window_;
  int subscription_;  // to form_.sites_saved
};

}  // namespace tovalin::gui
