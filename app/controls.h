#pragma once
// Our own small stand-ins for the window's controls: plain state with the
// design-time layout, no toolkit. A view renders them and follows every change
// the model makes through `changed`; user input comes in through the user_*
// operations, which update the state and fire the control's event handler.
// So a view applies model changes without re-firing handlers (it must block its
// own signals while it does), and the model tells the two apart by entry point.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tovalin {

class TObject {
 public:
  virtual ~TObject() = default;
};

struct TRect {
  int left;  // pixels from the parent's client origin, at 96 dpi
  int top;
  int width;
  int height;
};

enum class TAlignment { taLeftJustify, taRightJustify };

// Which of the window's two fonts a control uses.
enum class TFontRole {
  form,   // "Tahoma", 11 px: tab strip, frame captions, site selector
  label,  // "ＭＳ 明朝", 12 px: every text label
};

struct TColorRGB {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
};

class TControl : public TObject {
 public:
  TControl(std::string name, TControl* parent, TRect bounds, int tab_order = -1)
      : name_(std::move(name)), parent_(parent), bounds_(bounds), tab_order_(tab_order) {}
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  const std::string& name() const { return name_; }
  TControl* parent() const { return parent_; }  // nullptr: child of the form
  const TRect& bounds() const { return bounds_; }
  int tab_order() const { return tab_order_; }  // -1: takes no focus

  // Called after every change the model makes to this control.
  std::function<void()> changed;

 protected:
  void notify() const {
    if (changed) changed();
  }

 private:
  std::string name_;
  TControl* parent_;
  TRect bounds_;
  int tab_order_;
};

class TLabel : public TControl {
 public:
  struct style {
    TAlignment alignment = TAlignment::taLeftJustify;
    bool auto_size = false;  // caption labels size themselves to their text
    bool has_color = false;  // false: the parent's colour shows through
    TColorRGB color{0, 0, 0};
  };
  TLabel(std::string name, TControl* parent, TRect bounds, std::string caption, style s)
      : TControl(std::move(name), parent, bounds), caption_(std::move(caption)), style_(s) {}

  const std::string& caption() const { return caption_; }
  void set_caption(std::string text) {
    caption_ = std::move(text);
    notify();
  }
  const style& label_style() const { return style_; }
  static constexpr TFontRole font_role = TFontRole::label;

 private:
  std::string caption_;
  style style_;
};

class TGroupBox : public TControl {
 public:
  TGroupBox(std::string name, TRect bounds, std::string caption, int tab_order)
      : TControl(std::move(name), nullptr, bounds, tab_order), caption_(std::move(caption)) {}
  const std::string& caption() const { return caption_; }

 private:
  std::string caption_;
};

class TTabControl : public TControl {
 public:
  TTabControl(std::string name, TRect bounds, std::vector<std::string> tabs, int tab_order)
      : TControl(std::move(name), nullptr, bounds, tab_order), tabs_(std::move(tabs)) {}

  const std::vector<std::string>& tabs() const { return tabs_; }
  int tab_index() const { return tab_index_; }
  void set_tab_index(int index) {
    tab_index_ = index;
    notify();
  }
  // The user chose tab `index`: fires OnChange when the selection moved.
  void user_select(int index) {
    if (index == tab_index_ || index < 0 || index >= static_cast<int>(tabs_.size())) return;
    tab_index_ = index;
    if (OnChange) OnChange(this);
  }

  std::function<void(TObject*)> OnChange;

 private:
  std::vector<std::string> tabs_;
  int tab_index_ = 0;
};

class TComboBox : public TControl {
 public:
  TComboBox(std::string name, TControl* parent, TRect bounds, std::string text, int tab_order,
            int item_height)
      : TControl(std::move(name), parent, bounds, tab_order),
        text_(std::move(text)),
        item_height_(item_height) {}

  const std::vector<std::string>& items() const { return items_; }
  void set_items(std::vector<std::string> items) {
    items_ = std::move(items);
    item_index_ = -1;
    notify();
  }
  int item_index() const { return item_index_; }
  // An index outside the list selects nothing (-1).
  void set_item_index(int index) {
    item_index_ = (index >= 0 && index < static_cast<int>(items_.size())) ? index : -1;
    notify();
  }
  const std::string& item(int index) const { return items_.at(static_cast<std::size_t>(index)); }
  const std::string& text() const { return text_; }
  void set_text(std::string text) {
    text_ = std::move(text);
    notify();
  }
  int item_height() const { return item_height_; }

  // The user chose item `index` in the list.
  void user_select(int index) {
    item_index_ = (index >= 0 && index < static_cast<int>(items_.size())) ? index : -1;
    if (item_index_ >= 0) text_ = items_[static_cast<std::size_t>(item_index_)];
    if (OnChange) OnChange(this);
  }
  // The user typed into the edit field: the selection is dropped, as when
  // typed text matches no item.
  void user_edit(std::string text) {
    text_ = std::move(text);
    item_index_ = -1;
    if (OnChange) OnChange(this);
  }

  std::function<void(TObject*)> OnChange;

 private:
  std::vector<std::string> items_;
  int item_index_ = -1;
  std::string text_;
  int item_height_;
};

class TTimer : public TObject {
 public:
  explicit TTimer(unsigned interval_ms) : interval_ms_(interval_ms) {}
  unsigned interval() const { return interval_ms_; }
  bool enabled() const { return enabled_; }
  // One tick of the timer, as the platform delivers it.
  void tick() {
    if (enabled_ && OnTimer) OnTimer(this);
  }
  std::function<void(TObject*)> OnTimer;

 private:
  unsigned interval_ms_;
  bool enabled_ = true;
};

}  // namespace tovalin
