/*
 * Keeps the sites file's list as rows of typed text and writes it back in one update. load fills
 * the rows, holding each text as read beside the one being edited; comparing the two tells which
 * values are written and which problems stop a save. save turns back at the first such problem,
 * otherwise hands the list to the writer and loads the file again, which replaces every row.
 * Callers address rows by position, while the selection is held as an id, so that moving rows does
 * not disturb it.
 */
#include "app/sites_editor.h"

#include <algorithm>
#include <utility>

#include "sites/ini_file.h"
#include "sites/site_entry.h"
#include "sites/site_name.h"

namespace tovalin {

namespace {

struct reason_words {
  file_reason reason;
  const char* words;
};

// Why a save was refused, in the user's words; the writer's English detail
// follows on the next line.
const reason_words refusal_table[] = {
    {file_reason::not_a_file, "その名前にあるのはファイルではありません（フォルダーなど）"},
    {file_reason::unreadable, "ファイルを読めません"},
    {file_reason::too_large, "ファイルが大きすぎます（1 MiB まで）"},
    {file_reason::read_only, "ファイルが読み取り専用です（書き込みが許可されていません）"},
    {file_reason::folder_unwritable, "フォルダーに書き込めません"},
    {file_reason::hard_links, "ファイルにほかの名前（ハードリンク）があります"},
    {file_reason::attributes, "ファイルの所有者や属性を保てません"},
    {file_reason::encoding, "ファイルの文字コードで書けない文字があります"},
    {file_reason::bad_name, "読み戻せない名前か値があります"},
    {file_reason::invalid_edit,
     "ファイルがほかのプログラムで変更されました。編集を閉じて開き直してください"},
    {file_reason::lock_timeout, "ほかのプログラムがファイルを書き込み中です"},
    {file_reason::io_error, "書き込みに失敗しました（ディスクの空きなど）"},
};

// In the order of site_field, as index_of picks from it.
const char* const field_names[site_field_count] = {"名前", "緯度", "経度", "タイムゾーン", "標高"};

// Joins the error's own message, the user's words and the detail, one under the other. A reason
// without a row in the table leaves its line out.
std::string refusal_text(const sites_error& error) {
  std::string text = error.what();
  for (const reason_words& row : refusal_table) {
    if (row.reason == error.reason()) text.append("\n").append(row.words);
  }
  return text + "\n" + error.detail();
}

// The enumerators count from 0 in declaration order, so their values serve directly as places in a
// row's text and read arrays.
std::size_t index_of(site_field field) {
  return static_cast<std::size_t>(field);
}

}  // namespace

sites_editor::sites_editor(std::string path, std::string selected_site, const sites_notice* saved)
    : path_(std::move(path)), saved_(saved) {
  load(selected_site);
}

// Runs at construction and again after a successful save. It discards all rows and edits, so
// whatever is needed from them must be taken before the call.
void sites_editor::load(std::string_view selected) {
  const ini_file file(path_);
  const auto& problem = file.read_problem();
  // A file that does not exist is not reported as a problem; it reads as an empty list.
  read_problem_ = problem && problem->reason != file_reason::missing ? problem->detail : "";
  shift_jis_ = file.encoding() == text_encoding::cp932;
  read_names_.clear();
  rows_.clear();
  selected_id_ = -1;
  for (const site_entry& site : list_sites(file)) {
    row r;
    // The counter is not reset by a reload, so an id from before it cannot match a new row.
    r.id = next_id_++;
    r.origin = site.name;
    // The order must be that of site_field, since the texts are later reached through index_of.
    r.read = {site.name, site.latitude.text, site.longitude.text, site.zone, site.elevation.text};
    r.text = r.read;
    // The test for a negative id lets the first match win when the file has several sites of that
    // name.
    if (selected_id_ < 0 && same_name(site.name, trim(selected))) selected_id_ = r.id;
    read_names_.push_back(site.name);
    rows_.push_back(std::move(r));
  }
  // The window falls back on the first site when it has none of that name.
  if (selected_id_ < 0 && !rows_.empty()) selected_id_ = rows_.front().id;
}

const sites_editor::row& sites_editor::at(int row) const {
  // A negative row becomes a huge index in the cast, so the vector's at throws for it as it does
  // for one past the end.
  return rows_.at(static_cast<std::size_t>(row));
}

const std::string& sites_editor::text(int row, site_field field) const {
  return at(row).text[index_of(field)];
}

void sites_editor::set_text(int row, site_field field, std::string text) {
  rows_.at(static_cast<std::size_t>(row)).text[index_of(field)] = std::move(text);
}

field_problem sites_editor::problem(int row, site_field field) const {
  const std::string& text = this->text(row, field);
  switch (field) {
    case site_field::name: {
      const field_problem own = name_problem(text, shift_jis_);
      if (own != field_problem::none) return own;
      // Looked for only once the name is good in itself. Both rows of a pair show the problem, but
      // blocks_saving holds it only against a row whose name is written: rename the second site to
      // the first one's name, and only the second stops the save.
      for (int other = 0; other < size(); ++other) {
        if (other != row && same_site_name(this->text(other, field), text)) {
          return field_problem::duplicate;
        }
      }
      return field_problem::none;
    }
    case site_field::latitude:
    case site_field::longitude:
      return coordinate_problem(field, text);
    case site_field::zone:
      return zone_problem(text);
    case site_field::elevation:
      return elevation_problem(text);
  }
  return field_problem::none;
}

std::string sites_editor::problem_text(int row, site_field field) const {
  return tovalin::problem_text(field, problem(row, field), text(row, field));
}

// A new site has all its fields written. Names are compared in stored form, so spaces typed around
// one are no edit; other fields are compared exactly, so "35.5" retyped as "35.50" is written.
bool sites_editor::written(const row& r, site_field field) const {
  if (!r.origin) return true;
  if (field == site_field::name) {
    return stored_site_name(r.text[index_of(field)]) != stored_site_name(*r.origin);
  }
  return r.text[index_of(field)] != r.read[index_of(field)];
}

bool sites_editor::blocks_saving(int row, site_field field) const {
  return written(at(row), field) && problem(row, field) != field_problem::none;
}

std::optional<sites_editor::field_at> sites_editor::first_blocking() const {
  for (int row = 0; row < size(); ++row) {
    for (int f = 0; f < site_field_count; ++f) {
      if (blocks_saving(row, static_cast<site_field>(f))) return field_at{row, site_field(f)};
    }
  }
  return std::nullopt;
}

// With no origin all its fields count as written, so the empty name, latitude and longitude stop a
// save until they are filled in; zone and height may stay empty.
int sites_editor::add() {
  row r;
  r.id = next_id_++;
  rows_.push_back(std::move(r));
  return size() - 1;
}

// The selected id is left alone: if its row goes, no row matches it and selected_row gives -1,
// instead of a neighbour inheriting the selection.
void sites_editor::remove(int row) {
  at(row);  // throws for a row that is not there
  rows_.erase(rows_.begin() + row);
}

int sites_editor::move(int row, int by) {
  // Throws for a row that is not there, which also rules out an empty list, where the clamp below
  // would have an upper limit of -1.
  at(row);
  const int to = std::clamp(row + by, 0, size() - 1);
  const auto from = rows_.begin() + row;
  // Rotating keeps the other rows in order: in A B C D, moving row 3 by -2 gives A D B C.
  if (to < row) std::rotate(rows_.begin() + to, from, from + 1);
  // The same the other way: moving row 0 by 2 gives B C A D.
  if (to > row) std::rotate(from, from + 1, rows_.begin() + to + 1);
  return to;
}

int sites_editor::selected_row() const {
  for (int row = 0; row < size(); ++row) {
    if (at(row).id == selected_id_) return row;
  }
  return -1;
}

std::string sites_editor::selected_site() const {
  const int row = selected_row();
  return row < 0 ? std::string() : std::string(stored_site_name(text(row, site_field::name)));
}

bool sites_editor::modified() const {
  // Besides catching a changed count, this keeps read_names_[i] within bounds in the loop.
  if (rows_.size() != read_names_.size()) return true;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const row& r = rows_[i];
    // Comparing origins by position finds moved sites, and a removal made up for by an addition. A
    // text edited and then put back counts as unmodified.
    if (!r.origin || *r.origin != read_names_[i] || r.text != r.read) return true;
  }
  return false;
}

// Sets only the values that are written; the others stay as a new listed_site has them. The
// coordinates are converted without a check, which save has made by calling first_blocking before
// this.
std::vector<listed_site> sites_editor::listed() const {
  std::vector<listed_site> sites;
  for (const row& r : rows_) {
    listed_site site;
    site.origin = r.origin;
    // An unedited name stays byte for byte, spaces the file gave it included.
    site.name = written(r, site_field::name)
                    ? std::string(stored_site_name(r.text[index_of(site_field::name)]))
                    : *r.origin;
    if (written(r, site_field::latitude)) {
      site.latitude = coordinate_file_text(r.text[index_of(site_field::latitude)]);
    }
    if (written(r, site_field::longitude)) {
      site.longitude = coordinate_file_text(r.text[index_of(site_field::longitude)]);
    }
    if (written(r, site_field::zone)) site.zone = trim(r.text[index_of(site_field::zone)]);
    if (written(r, site_field::elevation)) {
      site.elevation = elevation_file_text(r.text[index_of(site_field::elevation)]);
    }
    sites.push_back(std::move(site));
  }
  return sites;
}

std::string sites_editor::save() {
  if (const std::optional<field_at> bad = first_blocking()) {
    // Rows are counted from 1 for the user, so row 0 is named as 1.
    return std::to_string(bad->row + 1) + " 行目の" + field_names[index_of(bad->field)] +
           "を直すまで保存できません: " + problem_text(bad->row, bad->field);
  }
  const std::vector<listed_site> sites = listed();
  // Taken before the write, together with the list and the modified state, because load replaces
  // the rows they come from. The name as edited is what finds the site again, under its new id.
  const std::string selected = selected_site();
  const bool changed = modified();
  try {
    update_ini_file(path_, [&](ini_editor& editor) {
      rewrite_site_list(editor, read_names_, sites, selected);
    });
  } catch (const sites_error& error) {
    // Leaves before load, so the rows keep their edits and the user can try again. Exceptions of
    // other types pass through to the caller.
    return refusal_text(error);
  }
  load(selected);
  // An unmodified list is written too, but gives no notice. The name is asked for anew, since
  // after the selected site's removal load has fallen back on the first one.
  if (changed && saved_ != nullptr) saved_->notify(selected_site());
  return {};
}

}  // namespace tovalin
