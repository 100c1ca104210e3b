#include "gui/main_window.h"

#include "gui/design_widgets.h"
#include "gui/qt_text.h"
#include "gui/sites_file_watcher.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabBar>
#include <algorithm>
#include <cmath>

namespace tovalin::gui {

namespace {

constexpr int design_tab_height = 22;  // pixels at 96 dpi

int scaled_length(int length, double scale) {
  return static_cast<int>(std::lround(length * scale));
}

}  // namespace

main_window::main_window(TForm1& form, error_display show_error, double scale, QWidget* parent)
    : QWidget(parent), form_(form), show_error_(std::move(show_error)), scale_(scale) {
  ensure_resources();
  register_font_substitutes();
  setObjectName(QStringLiteral("Form1"));
  setFont(design_font(TFontRole::form, scale_));
  resize(scaled_length(TForm1::client_width, scale_), scaled_length(TForm1::client_height, scale_));

  for (TControl* control : form_.controls()) {
    if (auto* box = dynamic_cast<TGroupBox*>(control)) {
      build_group_box(*box);
    } else if (auto* tabs = dynamic_cast<TTabControl*>(control)) {
      build_tab_control(*tabs);
    } else if (auto* label = dynamic_cast<TLabel*>(control)) {
      build_label(*label);
    } else if (auto* combo = dynamic_cast<TComboBox*>(control)) {
      build_combo_box(*combo);
    }
  }
  build_tab_order();
  add_shortcuts();
  describe_values();

  show_caption_and_icon();
  form_.changed = [this] { show_caption_and_icon(); };

  timer_.setParent(this);
  timer_.setObjectName(QStringLiteral("Timer1"));
  timer_.setInterval(static_cast<int>(form_.Timer1.interval()));
  // Precise: a coarse timer may wander 5 % (50 ms) from tick to tick, and the
  // seconds shown would then now and then repeat or skip. Same wake-ups.
  timer_.setTimerType(Qt::PreciseTimer);
  // A QTimer never queues missed ticks: a slow refresh delays the next one.
  connect(&timer_, &QTimer::timeout, this, [this] { guarded([this] { form_.Timer1.tick(); }); });
  if (form_.Timer1.enabled()) timer_.start();

  // Another program's edit of the sites file reaches the window and,
  // through its notice, the almanac window and the sites editor.
  new sites_file_watcher(
      form_.sites_file_name(), [this] { guarded([this] { form_.follow_sites_file(); }); }, this);

  // The selector's edit field would show its own editing menu; the window's
  // menu serves everywhere. Key presses reach the filter before the focused
  // control acts on them.
  for (QWidget* child : findChildren<QWidget*>()) {
    child->setContextMenuPolicy(Qt::NoContextMenu);
    child->installEventFilter(this);
  }
}

main_window::~main_window() {
  timer_.stop();
  // The form outlives the window (FormDestroy runs after it is gone).
  for (TControl* control : form_.controls()) control->changed = nullptr;
  form_.changed = nullptr;
}

QRect main_window::scaled(const TRect& bounds) const {
  return {scaled_length(bounds.left, scale_), scaled_length(bounds.top, scale_),
          scaled_length(bounds.width, scale_), scaled_length(bounds.height, scale_)};
}

QWidget* main_window::parent_widget(const TControl* control) {
  if (control->parent() == nullptr) return this;
  return containers_.at(control->parent());
}

void main_window::guarded(const std::function<void()>& handler) const {
  dispatch_guarded(handler, show_error_);
}

void main_window::build_group_box(TGroupBox& box) {
  auto* widget = new design_group_box(text_of(box.caption()), scale_, parent_widget(&box));
  widget->setObjectName(text_of(box.name()));
  widget->setFont(design_font(TFontRole::form, scale_));
  widget->setFocusPolicy(Qt::NoFocus);
  widget->setGeometry(scaled(box.bounds()));
  containers_[&box] = widget;
}

void main_window::build_tab_control(TTabControl& tabs) {
  // The control's children are placed relative to its whole area, tab strip
  // included, so they live in a plain container of the control's size; the
  // strip is only as wide as its tabs and leaves the rest of its row free.
  auto* area = new QWidget(parent_widget(&tabs));
  area->setObjectName(text_of(tabs.name() + "_area"));
  area->setFocusPolicy(Qt::NoFocus);
  area->setGeometry(scaled(tabs.bounds()));
  containers_[&tabs] = area;

  auto* bar = new design_tab_bar(scaled_length(design_tab_height, scale_), area);
  auto* pane = new tab_pane(area, bar);
  pane->setObjectName(text_of(tabs.name() + "_pane"));
  pane->setFocusPolicy(Qt::NoFocus);

  bar->setObjectName(text_of(tabs.name()));
  bar->setFont(design_font(TFontRole::form, scale_));
  bar->setDrawBase(false);
  bar->setExpanding(false);
  bar->setUsesScrollButtons(false);
  bar->setElideMode(Qt::ElideNone);
  bar->setFocusPolicy(Qt::StrongFocus);
  {
    const QSignalBlocker blocker(bar);
    for (const std::string& tab : tabs.tabs()) bar->addTab(text_of(tab));
  }
  const QSize strip = bar->sizeHint();
  bar->setGeometry(0, 0, std::min(strip.width(), area->width()), strip.height());
  const int overlap = bar->style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, bar);
  const int pane_top = std::max(0, strip.height() - overlap);
  pane->setGeometry(0, pane_top, area->width(), area->height() - pane_top);
  pane->lower();
  bar->raise();
  focus_widgets_[&tabs] = bar;

  show_tab_index(tabs, bar, pane);
  tabs.changed = [this, &tabs, bar, pane] { show_tab_index(tabs, bar, pane); };
  connect(bar, &QTabBar::currentChanged, this, [this, &tabs, pane](int index) {
    pane->update();
    guarded([&tabs, index] { tabs.user_select(index); });
  });
}

void main_window::build_label(TLabel& label) {
  const TLabel::style& style = label.label_style();
  auto* widget = new QLabel(parent_widget(&label));
  widget->setObjectName(text_of(label.name()));
  widget->setTextFormat(Qt::PlainText);
  widget->setFont(design_font(TLabel::font_role, scale_));
  const Qt::Alignment horizontal =
      style.alignment == TAlignment::taRightJustify ? Qt::AlignRight : Qt::AlignLeft;
  widget->setAlignment(horizontal | Qt::AlignTop);
  widget->setFocusPolicy(Qt::NoFocus);
  // Labels of the tab area stand over the tab strip's row; clicks go through.
  widget->setAttribute(Qt::WA_TransparentForMouseEvents);
  if (style.has_color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window,
                     QColor(style.color.red, style.color.green, style.color.blue));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
  }
  widget->setGeometry(scaled(label.bounds()));
  widget->raise();
  show_label(label, widget);
  label.changed = [this, &label, widget] { show_label(label, widget); };
}

void main_window::build_combo_box(TComboBox& combo) {
  auto* widget = new QComboBox(parent_widget(&combo));
  widget->setObjectName(text_of(combo.name()));
  widget->setEditable(true);
  // Typed text is the model's business: no inline completion, no new items.
  widget->setCompleter(nullptr);
  widget->setInsertPolicy(QComboBox::NoInsert);
  widget->setFont(design_font(TFontRole::form, scale_));
  widget->setItemDelegate(
      new fixed_height_delegate(scaled_length(combo.item_height(), scale_), widget));
  widget->setFocusPolicy(Qt::StrongFocus);
  widget->setGeometry(scaled(combo.bounds()));
  focus_widgets_[&combo] = widget;

  show_combo_box(combo, widget);
  combo.changed = [this, &combo, widget] { show_combo_box(combo, widget); };
  // activated: a choice in the list (or with the arrow keys), never a
  // programmatic change. textEdited: typing only.
  connect(widget, &QComboBox::activated, this,
          [this, &combo](int index) { guarded([&combo, index] { combo.user_select(index); }); });
  connect(widget->lineEdit(), &QLineEdit::textEdited, this, [this, &combo](const QString& text) {
    guarded([&combo, &text] { combo.user_edit(text.toStdString()); });
  });
}

void main_window::build_tab_order() {
  // Focus order follows the design's tab orders from the form down: the tab
  // control (2) before the selector (order 0 inside frame 3).
  std::vector<std::pair<std::vector<int>, QWidget*>> chain;
  for (const auto& [control, widget] : focus_widgets_) {
    std::vector<int> path;
    for (const TControl* c = control; c != nullptr; c = c->parent()) path.push_back(c->tab_order());
    std::reverse(path.begin(), path.end());
    chain.emplace_back(std::move(path), widget);
  }
  std::sort(chain.begin(), chain.end());
  for (std::size_t i = 1; i < chain.size(); ++i) {
    setTabOrder(chain[i - 1].second, chain[i].second);
  }
  if (!chain.empty()) chain.front().second->setFocus(Qt::OtherFocusReason);
}

void main_window::show_label(const TLabel& label, QLabel* widget) {
  widget->setText(text_of(label.caption()));
  if (!label.label_style().auto_size) return;
  // An auto-sized label keeps the edge its alignment anchors.
  const QRect design = scaled(label.bounds());
  const QSize fitted = widget->sizeHint();
  const int left = label.label_style().alignment == TAlignment::taRightJustify
                       ? design.left() + design.width() - fitted.width()
                       : design.left();
  widget->setGeometry(left, design.top(), fitted.width(), fitted.height());
}

void main_window::show_tab_index(const TTabControl& tabs, QTabBar* bar, QWidget* pane) {
  {
    const QSignalBlocker blocker(bar);
    bar->setCurrentIndex(tabs.tab_index());
  }
  pane->update();  // its border opens under the selected tab
}

void main_window::show_combo_box(const TComboBox& combo, QComboBox* widget) {
  const QSignalBlocker blocker(widget);
  QStringList items;
  for (const std::string& item : combo.items()) items.push_back(text_of(item));
  QStringList shown;
  for (int i = 0; i < widget->count(); ++i) shown.push_back(widget->itemText(i));
  if (items != shown) {
    widget->clear();
    widget->addItems(items);
  }
  if (widget->currentIndex() != combo.item_index()) widget->setCurrentIndex(combo.item_index());
  const QString text = text_of(combo.text());
  if (widget->currentText() != text) widget->setEditText(text);
}

void main_window::show_caption_and_icon() {
  setWindowTitle(text_of(form_.caption()));
  if (icon_applied_ && form_.icon() == shown_icon_) return;
  // No icon loaded (or none Qt can read): the design-time form icon.
  const QIcon loaded = icon_from_ico_bytes(form_.icon());
  setWindowIcon(loaded.isNull() ? form_icon() : loaded);
  shown_icon_ = form_.icon();
  icon_applied_ = true;
}

}  // namespace tovalin::gui
