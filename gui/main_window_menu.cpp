// The window's context menu: what opens beyond the window, copying its
// figures, what the program is, and leaving it; the same keys in the window.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>

#include "app/about.h"
#include "app/display_text.h"
#include "gui/help_box.h"
#include "gui/main_window.h"
#include "gui/qt_text.h"

namespace tovalin::gui {

namespace {

// An item of the menu: its text, object name and key (none: 0). What it runs
// comes from the window when the item is added.
struct menu_item {
  const char* text;
  const char* name;
  QKeyCombination key;
};

constexpr menu_item open_almanac_item{"暦…", "OpenAlmanac", Qt::CTRL | Qt::Key_K};
constexpr menu_item edit_sites_item{"観測地点の編集…", "EditSites", Qt::CTRL | Qt::Key_E};
constexpr menu_item copy_item{"表示をコピー", "CopyDisplay", Qt::CTRL | Qt::Key_C};
constexpr menu_item reminders_item{"通知…", "Reminders", QKeyCombination()};
constexpr menu_item about_item{"Tovalin について", "About", QKeyCombination()};
constexpr menu_item quit_item{"終了", "Quit", Qt::CTRL | Qt::Key_Q};

QAction* add_item(QMenu& menu, const menu_item& item, std::function<void()> run) {
  QAction* action = menu.addAction(QString::fromUtf8(item.text));
  action->setObjectName(QString::fromUtf8(item.name));
  action->setEnabled(static_cast<bool>(run));
  if (item.key != QKeyCombination()) {
    action->setShortcut(QKeySequence(item.key));
    // Shown in the menu; the window's own action of the same key runs it.
    action->setShortcutContext(Qt::WidgetShortcut);
  }
  if (run) QObject::connect(action, &QAction::triggered, &menu, std::move(run));
  return action;
}

}  // namespace

void main_window::fill_menu(QMenu& menu, bool with_quit) {
  add_item(menu, open_almanac_item, actions_.open_almanac);
  add_item(menu, edit_sites_item, actions_.edit_sites);
  menu.addSeparator();
  add_item(menu, copy_item, [this] { copy_display(); });
  add_item(menu, reminders_item, actions_.reminders);
  add_item(menu, about_item, [this] { show_about(); });
  if (!with_quit) return;
  menu.addSeparator();
  add_item(menu, quit_item, [this] { quit_program(); });
}

std::unique_ptr<QMenu> main_window::make_context_menu() {
  auto menu = std::make_unique<QMenu>(this);
  menu->setObjectName(QStringLiteral("ContextMenu"));
  fill_menu(*menu);
  return menu;
}

void main_window::add_shortcuts() {
  // The window's actions look the functions up when triggered: set_actions
  // may come after the window is built.
  const auto add = [this](const menu_item& item, std::function<void()> run) {
    auto* action = new QAction(QString::fromUtf8(item.text), this);
    action->setObjectName(QStringLiteral("Key") + QString::fromUtf8(item.name));
    action->setShortcut(QKeySequence(item.key));
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, std::move(run));
    addAction(action);
  };
  add(open_almanac_item, [this] {
    if (actions_.open_almanac) actions_.open_almanac();
  });
  add(edit_sites_item, [this] {
    if (actions_.edit_sites) actions_.edit_sites();
  });
  add(copy_item, [this] { copy_display(); });
  add(quit_item, [this] { quit_program(); });
  add({"ヘルプ", "Help", QKeyCombination(Qt::Key_F1)}, [this] { show_help(); });
}

void main_window::quit_program() {
  close();
  QCoreApplication::quit();
}

bool main_window::window_key_wins(QObject* watched, QEvent* event) const {
  // The site's edit field would take Ctrl+K and Ctrl+E as line editing keys
  // (X11's Emacs-like bindings) and Ctrl+C for its selection: the window's
  // keys win, Ctrl+C only when nothing is selected there. Swallowing the
  // override event leaves the key to the window's shortcut.
  // The selector hands the event straight to its edit field, past any
  // filter there: the selector's is the one that sees it.
  const QLineEdit* edit = qobject_cast<QLineEdit*>(watched);
  if (const auto* combo = qobject_cast<QComboBox*>(watched)) edit = combo->lineEdit();
  if (edit == nullptr) return false;
  const QKeyCombination pressed = static_cast<QKeyEvent*>(event)->keyCombination();
  const bool wins = pressed == copy_item.key
                        ? !edit->hasSelectedText()
                        : pressed == open_almanac_item.key || pressed == edit_sites_item.key ||
                              pressed == quit_item.key;
  if (wins) event->ignore();  // not taken: the shortcut map goes on to the window's
  return wins;
}

void main_window::contextMenuEvent(QContextMenuEvent* event) {
  const std::unique_ptr<QMenu> menu = make_context_menu();
  menu->exec(event->globalPos());
}

bool main_window::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride && window_key_wins(watched, event)) return true;
  if (event->type() == QEvent::ToolTip)
    return show_value_tooltip(qobject_cast<QWidget*>(watched), event);
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool shift_f10 = key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier;
    if (key->key() == Qt::Key_Menu || shift_f10) {
      auto* widget = qobject_cast<QWidget*>(watched);
      const QPoint at = widget != nullptr ? widget->mapToGlobal(widget->rect().center())
                                          : mapToGlobal(rect().center());
      const std::unique_ptr<QMenu> menu = make_context_menu();
      menu->exec(at);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void main_window::copy_display() {
  QApplication::clipboard()->setText(text_of(display_text(form_)));
}

void main_window::show_about() {
  QMessageBox box(QMessageBox::Information, QStringLiteral("Tovalin について"),
                  text_of(about_text()), QMessageBox::Ok, this);
  box.setObjectName(QStringLiteral("AboutBox"));
  box.setTextFormat(Qt::PlainText);
  add_help_key(box, nullptr);
  box.exec();
}

}  // namespace tovalin::gui
