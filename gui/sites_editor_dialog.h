#pragma once
// The sites editor's window, opened from the main window's context menu: a
// table of the sites in file order with buttons to add, remove, move and
// save; the problem of the current field shown beneath it as it is typed. A
// thin view of sites_editor: every rule and every text written is there.
//
// Keys: Ctrl+F (or Alt+F) searches for a place by name, Down/Up and Enter
// choose it as a new site; Alt+A or Insert adds a site and starts on its
// name; Tab goes from field to field while typing; Enter ends typing;
// Delete (or Alt+R) removes the current site; Ctrl+Up and Ctrl+Down (or
// Alt+U, Alt+D) move it; Ctrl+S or Alt+S saves; Esc or Alt+C closes, asking
// first about unsaved edits.
//
// Another program's edits: on the sites notice the table reads the file
// afresh when nothing was edited here, and otherwise says so; a save of
// edits made here over sites changed elsewhere since they were read asks
// first: 上書き, 再読み込み (drop the edits here) or キャンセル.

#include <QDialog>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "app/TovalinUnit1.h"
#include "app/place_search.h"
#include "app/sites_editor.h"
#include "gui/application.h"
#include "places/gazetteer.h"

class QLabel;
class QPushButton;

namespace tovalin::gui {

class place_search_box;
class sites_table_model;
class sites_table_view;

class sites_editor_dialog : public QDialog {
 public:
  // Edits the sites file at path; selected_site is the main window's site.
  // The search for a place asks gazetteer, which must outlive the dialog.
  // saved, when given, is notified after every save that wrote the file
  // (see sites_editor::save), and the dialog follows it while open; it must
  // outlive the dialog.
  sites_editor_dialog(const std::string& path, const std::string& selected_site,
                      places::gazetteer& gazetteer, sites_notice* saved, QWidget* parent = nullptr);
  ~sites_editor_dialog() override;

  const sites_editor& editor() const { return editor_; }

  // Saves; on a refusal the reason shows and the edits stay. True when saved.
  // When the file's sites changed since they were read, asks first.
  bool save();

  // Closing with unsaved edits asks whether to save them first.
  void reject() override;

  // The first start's offer: a note asking for the person's own place, the
  // focus in the search field; the place chosen goes before every other site
  // and becomes the main window's site once saved.
  void offer_own_place();

 private:
  QPushButton* add_button(const char* text, const char* name, void (sites_editor_dialog::*run)());
  void add_shortcuts();
  void add_site();
  void remove_site();
  void move_up() { move_site(-1); }
  void move_down() { move_site(1); }
  void move_site(int by);
  void save_from_button() { save(); }
  void close_from_button() { reject(); }
  void show_state();
  void select_cell(int row, int column);
  void add_found_place(const place_match& match);
  void sites_changed(const std::string& window_site);
  bool changed_elsewhere() const;
  // Whether to go on saving over sites changed elsewhere; may reload instead.
  bool confirm_overwrite();
  void reload();

  sites_editor editor_;
  sites_table_model* model_;
  sites_table_view* table_;
  place_search_box* search_;
  QLabel* offer_;
  bool own_place_ = false;  // offer_own_place: the next place found goes first
  QLabel* problem_;
  QLabel* status_;
  QString blocked_text_;  // status_'s "line N must be fixed first", while it holds
  sites_notice* saved_;
  int subscription_ = -1;  // to saved_
  bool saving_ = false;    // the notice is then the editor's own
  std::string window_site_;
  std::string sites_read_;  // listed_sites_text of the file as the table read it
  QPushButton* save_button_ = nullptr;
  std::vector<QPushButton*> row_buttons_;  // those that act on the current site
};

// The editor for the main window: keeps the window's selected site, gives
// the window's sites_saved notice after every save that wrote the file, and
// follows that notice when the window gives it for another program's edit.
std::unique_ptr<sites_editor_dialog> make_sites_editor(TForm1& form, places::gazetteer& gazetteer,
                                                       QWidget* parent);

}  // namespace tovalin::gui
