#pragma once
// The real window: a thin Qt view of TForm1. It is built from the model's
// current state (so the refresh FormCreate made is there before the first
// show), follows every later model change through the `changed` hooks, and
// hands user input to the controls' user_* entry points. Model changes are
// applied with the widgets' signals blocked, so they never fire a handler.
// It watches the sites file and hands another program's edits to the model
// (TForm1::follow_sites_file).

#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/TovalinUnit1.h"
#include "gui/application.h"

class QComboBox;
class QContextMenuEvent;
class QMenu;
class QLabel;
class QTabBar;

namespace tovalin::gui {

// What the window's context menu opens beyond the window itself; an empty
// function leaves its item disabled.
struct window_actions {
  std::function<void()> open_almanac;  // 暦…
  std::function<void()> edit_sites;    // 観測地点の編集…
  std::function<void()> reminders;     // 通知…
};

class main_window : public QWidget {
 public:
  // scale: see text_scale; every design-time length and font size is
  // multiplied by it. The form must outlive the window.
  main_window(TForm1& form, error_display show_error, double scale = 1.0,
              QWidget* parent = nullptr);
  ~main_window() override;
  main_window(const main_window&) = delete;
  main_window& operator=(const main_window&) = delete;

  double scale() const { return scale_; }

  void set_actions(window_actions actions) { actions_ = std::move(actions); }

  // The context menu (right click anywhere, the Menu key, Shift+F10):
  // 暦… (Ctrl+K), 観測地点の編集… (Ctrl+E), 表示をコピー (Ctrl+C), 通知…,
  // Tovalin について, 終了 (Ctrl+Q). Built afresh each time; the shortcuts
  // shown work in the window itself as well.
  std::unique_ptr<QMenu> make_context_menu();
  // The same items added to `menu`, 終了 left to the caller when
  // with_quit is false (the tray puts 表示/隠す before it).
  void fill_menu(QMenu& menu, bool with_quit = true);

  // Closes the window the way its close button does, then leaves the event
  // loop even when the window was hidden: start-up then writes the sites
  // file as at every exit.
  void quit_program();
  // F1: the users' guide (docs/tsukaikata.md), in a dialog.
  void show_help();

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void copy_display();
  void show_about();
  // The menu's shortcuts as actions of the window itself.
  void add_shortcuts();
  // Accessible names, descriptions and tooltips of the value labels.
  void describe_values();
  bool show_value_tooltip(QWidget* watched, QEvent* event);
  bool window_key_wins(QObject* watched, QEvent* event) const;

  QRect scaled(const TRect& bounds) const;
  QWidget* parent_widget(const TControl* control);

  void build_group_box(TGroupBox& box);
  void build_tab_control(TTabControl& tabs);
  void build_label(TLabel& label);
  void build_combo_box(TComboBox& combo);
  void build_tab_order();

  void show_label(const TLabel& label, QLabel* widget);
  void show_tab_index(const TTabControl& tabs, QTabBar* bar, QWidget* pane);
  void show_combo_box(const TComboBox& combo, QComboBox* widget);
  void show_caption_and_icon();

  void guarded(const std::function<void()>& handler) const;

  TForm1& form_;
  error_display show_error_;
  double scale_;
  QTimer timer_;
  // Where the children of a model control go: the group box itself, or the
  // area of the tab control.
  std::unordered_map<const TControl*, QWidget*> containers_;
  // The widget that takes focus for a model control, if any.
  std::unordered_map<const TControl*, QWidget*> focus_widgets_;
  std::vector<unsigned char> shown_icon_;  // bytes behind the current window icon
  bool icon_applied_ = false;
  window_actions actions_;
};

}  // namespace tovalin::gui
