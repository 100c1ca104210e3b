#pragma once
// The users' guide (docs/tsukaikata.md, compiled into the resources) in a
// dialog, opened by F1 in every window at the part that window is about.

class QWidget;

namespace tovalin::gui {

// The guide over `parent`, modal, scrolled so that the heading `section`
// ("暦の窓"; a heading's text after "## ", up to its end or a space) is at
// the top; from the start when section is null or not found.
void show_users_guide(QWidget* parent, const char* section = nullptr);

// F1 anywhere in `window` (a top-level widget) opens the guide at `section`.
void add_help_key(QWidget& window, const char* section);

}  // namespace tovalin::gui
