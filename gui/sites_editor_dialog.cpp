/*
 * Lets a person edit the list of observation sites in a table and writes it back on request. The
 * dialog owns the editor_ that holds the rows, and the table's model works on that same object, so
 * typed text, moves and places picked in the search all land there; show_state then brings the
 * problem text and buttons into line. A successful save and a reload both renew sites_read_, the
 * site list against which later notices and saves are compared. Adding, removing, saving and
 * reloading end any typing first, while the current cell is still the one being typed in.
 */
#include "gui/sites_editor_dialog.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <algorithm>

#include "gui/help_box.h"
#include "gui/place_search_box.h"
#include "gui/qt_text.h"
#include "gui/sites_table.h"
#include "sites/ini_file.h"

namespace tovalin::gui {

namespace {

constexpr const char* dialog_title = "観測地点の編集";

// Pixels at 96 dpi: room for a Japanese name, for a coordinate with its
// decimals and for a height; the zone column takes the rest.
constexpr int name_column_width = 150;
constexpr int coordinate_column_width = 95;
constexpr int elevation_column_width = 70;
constexpr int dialog_width = 680;
constexpr int dialog_height = 440;  // the place search and its matches above

}  // namespace

sites_editor_dialog::sites_editor_dialog(const std::string& path, const std::string& selected_site,
                                         places::gazetteer& gazetteer, sites_notice* saved,
                                         QWidget* parent)
    : QDialog(parent),
      editor_(path, selected_site, saved),
      model_(new sites_table_model(editor_, this)),
      table_(new sites_table_view(this)),
      search_(new place_search_box(
          gazetteer, [this](const place_match& match) { add_found_place(match); }, this)),
      offer_(new QLabel(this)),
      problem_(new QLabel(this)),
      status_(new QLabel(this)),
      saved_(saved),
      window_site_(selected_site) {
  setObjectName(QStringLiteral("SitesEditor"));
  setWindowTitle(QString::fromUtf8(dialog_title));
  resize(dialog_width, dialog_height);

  table_->setObjectName(QStringLiteral("SitesTable"));
  table_->setModel(model_);
  // The view does not own its delegate; having the table as parent is what frees it.
  table_->setItemDelegate(new sites_cell_delegate(table_));
  table_->setSelectionBehavior(QAbstractItemView::SelectItems);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Tab leaves the table (to the buttons) unless a field is being typed,
  // where it goes on to the next field.
  table_->setTabKeyNavigation(false);
  table_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::DoubleClicked);
  // The header has sections only once setModel has run, so widths and the stretch mode must be set
  // after it.
  table_->setColumnWidth(0, name_column_width);
  table_->setColumnWidth(1, coordinate_column_width);
  table_->setColumnWidth(2, coordinate_column_width);
  table_->setColumnWidth(static_cast<int>(site_field::elevation), elevation_column_width);
  table_->horizontalHeader()->setSectionResizeMode(static_cast<int>(site_field::zone),
                                                   QHeaderView::Stretch);

  problem_->setObjectName(QStringLiteral("ProblemText"));
  // Left to itself QLabel guesses whether a text is markup; these labels show messages that can
  // quote names, which must appear as they are written.
  problem_->setTextFormat(Qt::PlainText);
  problem_->setWordWrap(true);
  QPalette warning = problem_->palette();
  warning.setColor(QPalette::WindowText, QColor(176, 0, 0));
  problem_->setPalette(warning);
  status_->setObjectName(QStringLiteral("SaveStatus"));
  status_->setTextFormat(Qt::PlainText);
  status_->setWordWrap(true);
  status_->setText(text_of(editor_.read_problem()));

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(add_button("追加(&A)", "AddSite", &sites_editor_dialog::add_site));
  // These three need a current site, so they are also kept in row_buttons_, which show_state
  // enables and disables together. 追加, 保存 and 閉じる stay out of that list.
  for (const auto& [text, name, run] :
       {std::tuple{"削除(&R)", "RemoveSite", &sites_editor_dialog::remove_site},
        std::tuple{"上へ(&U)", "MoveUp", &sites_editor_dialog::move_up},
        std::tuple{"下へ(&D)", "MoveDown", &sites_editor_dialog::move_down}}) {
    row_buttons_.push_back(add_button(text, name, run));
    buttons->addWidget(row_buttons_.back());
  }
  buttons->addStretch();
  save_button_ = add_button("保存(&S)", "SaveSites", &sites_editor_dialog::save_from_button);
  buttons->addWidget(save_button_);
  buttons->addWidget(
      add_button("閉じる(&C)", "CloseEditor", &sites_editor_dialog::close_from_button));

  offer_->setObjectName(QStringLiteral("OwnPlaceOffer"));
  offer_->setTextFormat(Qt::PlainText);
  offer_->setWordWrap(true);
  offer_->hide();

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(offer_);
  layout->addWidget(search_);
  layout->addWidget(table_);
  layout->addWidget(problem_);
  layout->addWidget(status_);
  layout->addLayout(buttons);

  add_shortcuts();
  add_help_key(*this, "観測地点ファイル");
  // Read while the person looks at the list: the first letters typed into
  // the search then need not wait for it.
  gazetteer.start_loading();
  // setModel gives the table a new selection model, so this connection would be lost if it were
  // made before it.
  connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this] { show_state(); });
  connect(model_, &QAbstractItemModel::dataChanged, this, [this] { show_state(); });
  // The main window's site first, where the person most likely looks.
  select_cell(std::max(0, editor_.selected_row()), 0);
  table_->setFocus();
  show_state();
  // The state that changed_elsewhere compares with. It must be taken before the subscription
  // below, whose callback makes that comparison.
  sites_read_ = listed_sites_text(ini_file(path));
  if (saved_ != nullptr) {
    subscription_ = saved_->subscribe([this](const std::string& kept) { sites_changed(kept); });
  }
}

sites_editor_dialog::~sites_editor_dialog() {
  // The callback captures this, so the subscription must end before the dialog does.
  if (saved_ != nullptr) saved_->unsubscribe(subscription_);
  // The child widgets outlive editor_, a member: hiding the dialog would hand
  // a field still being typed to the model after it is gone.
  delete table_;
}

QPushButton* sites_editor_dialog::add_button(const char* text, const char* name,
                                             void (sites_editor_dialog::*run)()) {
  auto* button = new QPushButton(QString::fromUtf8(text), this);
  button->setObjectName(QString::fromUtf8(name));
  // Enter ends the typing of a field; it never presses a button.
  button->setAutoDefault(false);
  connect(button, &QPushButton::clicked, this, run);
  return button;
}

void sites_editor_dialog::add_shortcuts() {
  // Delete and Insert while the table has the focus, not while a field is
  // being typed, where they edit the text.
  connect(new QShortcut(QKeySequence::Delete, table_, nullptr, nullptr, Qt::WidgetShortcut),
          &QShortcut::activated, this, &sites_editor_dialog::remove_site);
  connect(new QShortcut(QKeySequence(Qt::Key_Insert), table_, nullptr, nullptr, Qt::WidgetShortcut),
          &QShortcut::activated, this, &sites_editor_dialog::add_site);
  // Unlike the two above, these have the dialog as parent and the default window context: they
  // work wherever the focus is in it, in the search field too.
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up), this), &QShortcut::activated, this,
          &sites_editor_dialog::move_up);
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down), this), &QShortcut::activated, this,
          &sites_editor_dialog::move_down);
  connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this,
          &sites_editor_dialog::save_from_button);
  connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, search_,
          &place_search_box::start);
}

// Does nothing for a row outside the table, so callers can pass the result of a clamp without
// checking for an empty table: with no rows, both -1 and 0 are refused here.
void sites_editor_dialog::select_cell(int row, int column) {
  if (row < 0 || row >= model_->rowCount()) return;
  table_->setCurrentIndex(model_->index(row, column));
}

void sites_editor_dialog::add_site() {
  // The field must be closed while its cell is still current, since end_typing finds it through
  // the current index.
  table_->end_typing();
  const int row = model_->add_row();
  // The new row is never the current one yet, so selecting it emits currentChanged, and that
  // connection runs show_state; no direct call is needed.
  select_cell(row, 0);
  table_->setFocus();
  table_->edit(table_->currentIndex());
  status_->clear();
}

void sites_editor_dialog::offer_own_place() {
  own_place_ = true;
  offer_->setText(QString::fromUtf8(
      "ようこそ。お住まいの地点を名前で探して選んでください（例: 鎌倉、かまくら、Kamakura）。"
      "見本の 8 都市の前に加わり、時計はその地点で始まります。保存は Ctrl+S です。"
      "見つからない町は「追加」で緯度と経度を入力できます。"));
  offer_->show();
  search_->start();
}

void sites_editor_dialog::add_found_place(const place_match& match) {
  const places::place& place = match.place;
  table_->end_typing();
  // After the first start's offer the place goes to row 0; otherwise it is appended, so with 8
  // sites listed it becomes row 8.
  const int row = model_->add_place(match, own_place_ ? 0 : model_->rowCount());
  if (own_place_) editor_.select_for_window(row);
  // The offer holds for one place: the next one found is appended and leaves the window's site
  // alone.
  own_place_ = false;
  offer_->hide();
  select_cell(row, 0);
  table_->setFocus();
  status_->setText(
      QString::fromUtf8("「") + text_of(place.name) +
      QString::fromUtf8("」を加えました。直すところがなければ保存してください（Ctrl+S）"));
  show_state();
}

void sites_editor_dialog::remove_site() {
  const QModelIndex current = table_->currentIndex();
  if (!current.isValid()) return;
  table_->end_typing();
  model_->remove_row(current.row());
  // current is a plain index that keeps its old numbers. Removing row 1 of 5 selects row 1 again,
  // now the following site; removing row 4 selects row 3, the new last one. Removing the only site
  // gives -1, which select_cell ignores.
  select_cell(std::min(current.row(), model_->rowCount() - 1), current.column());
  status_->clear();
  show_state();
}

void sites_editor_dialog::move_site(int by) {
  const QModelIndex current = table_->currentIndex();
  if (!current.isValid()) return;
  // move_row returns the row where the site ended up, clamped to the table: moving row 0 up
  // returns 0, so the selection stays put at either end.
  select_cell(model_->move_row(current.row(), by), current.column());
  status_->clear();
  show_state();
}

// Returns true also when there was nothing to save. A false result leaves the dialog open, as
// reject relies on it to stop a close.
bool sites_editor_dialog::save() {
  table_->end_typing();
  if (!editor_.modified()) {
    status_->setText(QStringLiteral("変更はありません"));
    return true;
  }
  // Looked up before the save so that a refusal can lead to the field at fault. With such a field
  // present the overwrite question is skipped.
  const auto bad = editor_.first_blocking();
  // False covers both cancelling and reloading; after a reload the edits are gone and there is
  // nothing left to write.
  if (!bad && changed_elsewhere() && !confirm_overwrite()) return false;
  // A save that writes the file gives the notice while sites_read_ still holds the old list.
  // Without this flag sites_changed would take the dialog's own save for another program's edit.
  saving_ = true;
  const std::string refused = editor_.save();
  saving_ = false;
  if (!refused.empty()) {
    status_->setText(text_of(refused));
    if (bad) {
      // Read back from the label, so that show_state can later tell whether this very message is
      // still showing.
      blocked_text_ = status_->text();
      select_cell(bad->row, static_cast<int>(bad->field));
    }
    show_state();
    return false;
  }
  sites_read_ = listed_sites_text(ini_file(editor_.path()));
  // Taken before reread, because the model's reset clears the table's current index. The clamps
  // below cover a list that has become shorter, and a missing current cell gives row -1, which
  // selects nothing.
  const QModelIndex current = table_->currentIndex();
  model_->reread();
  select_cell(std::min(current.row(), model_->rowCount() - 1), std::max(0, current.column()));
  status_->setText(QStringLiteral("保存しました"));
  show_state();
  return true;
}

void sites_editor_dialog::reject() {
  table_->end_typing();
  if (editor_.modified()) {
    const QMessageBox::StandardButton answer = QMessageBox::question(
        this, QString::fromUtf8(dialog_title), QStringLiteral("変更を保存しますか？"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Cancel) return;
    // A refused or cancelled save keeps the dialog open with its message showing. Discard falls
    // through to the close.
    if (answer == QMessageBox::Save && !save()) return;
  }
  QDialog::reject();
}

bool sites_editor_dialog::changed_elsewhere() const {
  // Compares the site lists, not the file's time stamp: a file rewritten with the same listed
  // sites counts as unchanged.
  return listed_sites_text(ini_file(editor_.path())) != sites_read_;
}

bool sites_editor_dialog::confirm_overwrite() {
  QMessageBox box(QMessageBox::Warning, QString::fromUtf8(dialog_title),
                  QString::fromUtf8("観測地点のファイルは、読み込んだ後にほかのプログラムで"
                                    "変更されました。"),
                  QMessageBox::NoButton, this);
  box.setObjectName(QStringLiteral("ChangedElsewhere"));
  box.setInformativeText(
      QString::fromUtf8("上書き: ここでの編集を保存します（ほかで加えた地点は残ります）。\n"
                        "再読み込み: ここでの編集を捨てて、ファイルを読み直します。"));
  const auto add = [&box](const char* text, const char* name, QMessageBox::ButtonRole role) {
    QPushButton* button = box.addButton(QString::fromUtf8(text), role);
    button->setObjectName(QString::fromUtf8(name));
    return button;
  };
  QPushButton* overwrite = add("上書き(&O)", "Overwrite", QMessageBox::AcceptRole);
  QPushButton* reread = add("再読み込み(&L)", "Reload", QMessageBox::ResetRole);
  QPushButton* cancel = add("キャンセル", "Cancel", QMessageBox::RejectRole);
  // Enter and Esc both cancel, so overwriting or dropping the edits takes a deliberate choice.
  box.setDefaultButton(cancel);
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == reread) {
    reload();
    // Must follow reload, which sets the status text itself.
    status_->setText(QString::fromUtf8("ファイルを読み直しました（ここでの編集は捨てました）"));
  }
  return box.clickedButton() == overwrite;
}

void sites_editor_dialog::reload() {
  table_->end_typing();
  // The model holds a reference to editor_, so the new editor is assigned into the same object
  // rather than put beside it. The reread below then makes the view drop what it knew of the old
  // rows.
  editor_ = sites_editor(editor_.path(), window_site_, saved_);
  sites_read_ = listed_sites_text(ini_file(editor_.path()));
  model_->reread();
  select_cell(std::max(0, editor_.selected_row()), 0);
  status_->setText(text_of(editor_.read_problem()));
  show_state();
}

void sites_editor_dialog::sites_changed(const std::string& window_site) {
  // Kept even when the notice is otherwise ignored, since a later reload looks up its selected row
  // by this name.
  window_site_ = window_site;
  if (saving_ || !changed_elsewhere()) return;
  // A field being typed is in the model already: it commits every change.
  if (!editor_.modified()) {
    reload();
    status_->setText(QString::fromUtf8("ほかのプログラムによる変更を読み込みました"));
  } else {
    // sites_read_ is left as it was, so the next save still finds the difference and asks through
    // confirm_overwrite.
    status_->setText(QString::fromUtf8(
        "観測地点のファイルがほかのプログラムで変更されました。保存の前に確かめます"));
  }
}

void sites_editor_dialog::show_state() {
  const QModelIndex current = table_->currentIndex();
  // The save's "line N must be fixed first" goes once nothing stops a save.
  if (!blocked_text_.isEmpty() && !editor_.first_blocking()) {
    // Any other message that has replaced the blocking one since then is left in place.
    if (status_->text() == blocked_text_) status_->clear();
    blocked_text_.clear();
  }
  problem_->setText(current.isValid() ? text_of(editor_.problem_text(
                                            current.row(), sites_table_model::field_of(current)))
                                      : QString());
  save_button_->setEnabled(editor_.modified());
  for (QPushButton* button : row_buttons_) button->setEnabled(current.isValid());
}

std::unique_ptr<sites_editor_dialog> make_sites_editor(TForm1& form, places::gazetteer& gazetteer,
                                                       QWidget* parent) {
  // The index is negative when the window has no site selected; the editor then gets an empty
  // name.
  const int index = form.BashoSelect.item_index();
  const std::string site = index >= 0 ? form.BashoSelect.item(index) : std::string();
  // The dialog keeps a pointer to form.sites_saved and a subscription to it, so the form must
  // outlive the returned dialog.
  return std::make_unique<sites_editor_dialog>(form.sites_file_name(), site, gazetteer,
                                               &form.sites_saved, parent);
}

}  // namespace tovalin::gui
