#include "app/display_text.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace tovalin {

namespace {

// A control's place on the window: its parent's offset plus its own.
struct placed {
  TControl* control;
  int top;
  int left;
};

placed place(TControl* control) {
  placed p{control, control->bounds().top, control->bounds().left};
  for (const TControl* parent = control->parent(); parent != nullptr; parent = parent->parent()) {
    p.top += parent->bounds().top;
    p.left += parent->bounds().left;
  }
  return p;
}

bool reads_before(const placed& a, const placed& b) {
  return std::tie(a.top, a.left) < std::tie(b.top, b.left);
}

// The words a frame begins with: a frame's caption, or the selected tab.
std::string heading_of(const TControl& frame) {
  std::string text;
  if (const auto* box = dynamic_cast<const TGroupBox*>(&frame)) text = box->caption();
  if (const auto* tabs = dynamic_cast<const TTabControl*>(&frame)) {
    text = tabs->tabs().at(static_cast<std::size_t>(tabs->tab_index()));
  }
  const auto blank = [](char c) { return c == ' '; };
  text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
  text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
  return text;
}

// A caption label begins a line; a value joins the line of the caption
// before it on its row, or begins one of its own.
void append_child(const placed& child, int& row_top, std::string& out) {
  std::string text;
  bool starts_line = child.top != row_top;
  if (const auto* label = dynamic_cast<const TLabel*>(child.control)) {
    text = label->caption();
    starts_line = starts_line || label->label_style().auto_size;
  } else if (const auto* combo = dynamic_cast<const TComboBox*>(child.control)) {
    text = "観測地点 " + combo->text();
    starts_line = true;
  }
  if (starts_line) {
    if (!out.empty() && out.back() != '\n') out += '\n';
  } else {
    out += ' ';
  }
  out += text;
  row_top = child.top;
}

}  // namespace

std::string display_text(TForm1& form) {
  std::vector<placed> frames;
  std::vector<placed> children;
  for (TControl* control : form.controls()) {
    (control->parent() == nullptr ? frames : children).push_back(place(control));
  }
  std::sort(frames.begin(), frames.end(), reads_before);
  std::sort(children.begin(), children.end(), reads_before);

  std::string out = form.caption() + "\n";
  for (const placed& frame : frames) {
    const std::string heading = heading_of(*frame.control);
    if (!heading.empty()) out += "[" + heading + "]\n";
    int row_top = -1;
    std::string lines;
    for (const placed& child : children) {
      if (child.control->parent() == frame.control) append_child(child, row_top, lines);
    }
    if (!lines.empty()) out += lines + "\n";
  }
  return out;
}

}  // namespace tovalin
