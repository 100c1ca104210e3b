#pragma once
// The sites editor as a toolkit-free model: the sites of the sites file in
// file order, each as five texts a person edits (name, latitude, longitude,
// time zone, height), with what is wrong with each; adding, removing and moving
// sites; and saving the whole list through the one writer, in one write that
// changes only what was edited. A view shows the texts and problems and
// hands in what the person types; every rule is here.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/site_fields.h"
#include "app/sites_notice.h"
#include "sites/site_list.h"

namespace tovalin {

class sites_editor {
 public:
  // Reads the sites file at path. selected_site names the site selected in
  // the main window (the first site stands in when the file has none of that
  // name, as the window falls back on it): saving keeps the window on it.
  // saved, when given, is notified after every save that wrote the list
  // (with selected_site() as it then is), and must outlive the editor.
  sites_editor(std::string path, std::string selected_site, const sites_notice* saved = nullptr);

  const std::string& path() const { return path_; }

  // Why the file read as having no sites when it exists but cannot be read
  // (a folder, no permission, too large); empty otherwise.
  const std::string& read_problem() const { return read_problem_; }

  int size() const { return static_cast<int>(rows_.size()); }

  // The text of a field as typed, or as the file holds it (a coordinate's
  // text without its comment; empty when the key is absent).
  const std::string& text(int row, site_field field) const;
  void set_text(int row, site_field field, std::string text);

  field_problem problem(int row, site_field field) const;
  // Words for the problem, to show beside the field; empty for none.
  std::string problem_text(int row, site_field field) const;
  // Whether the problem stops a save. A value the file held and that was not
  // edited is not written, so its problem (a value the window already takes
  // its default for) is shown but does not stop the save.
  bool blocks_saving(int row, site_field field) const;

  struct field_at {
    int row;
    site_field field;
  };
  // The first field, row by row, whose problem stops a save.
  std::optional<field_at> first_blocking() const;

  // An empty new site at the end; returns its row.
  int add();
  void remove(int row);
  // Moves a site by places up (negative) or down, as far as the ends allow;
  // returns its new row.
  int move(int row, int by);

  // The row of the main window's site; -1 when there is none or it was removed.
  int selected_row() const;
  // Its name as edited; empty when there is none or it was removed.
  std::string selected_site() const;
  // Makes the site at row the main window's site once saved (the user's own
  // place, added on first start).
  void select_for_window(int row) { selected_id_ = at(row).id; }

  // Whether the list differs from the file as read.
  bool modified() const;

  // Writes the list to the sites file and reads it back (the texts become
  // the file's, "３５，５" now "35.5"), then, when the list was modified,
  // gives the saved notice. Returns an empty text when saved; else why not,
  // every edit kept: a field with a problem (named by row and field), or the
  // writer's refusal in words with its cause.
  std::string save();

 private:
  struct row {
    int id = 0;                         // stable across moves, for the selection
    std::optional<std::string> origin;  // its section when read; nullopt for a new site
    std::array<std::string, site_field_count> text;
    std::array<std::string, site_field_count> read;  // the texts as read; empty for a new site
  };

  void load(std::string_view selected);
  const row& at(int row) const;
  bool written(const row& r, site_field field) const;
  std::vector<listed_site> listed() const;

  std::string path_;
  const sites_notice* saved_;
  std::string read_problem_;
  bool shift_jis_ = false;
  std::vector<std::string> read_names_;  // the list as read, in file order
  std::vector<row> rows_;
  int next_id_ = 0;
  int selected_id_ = -1;
};

}  // namespace tovalin
