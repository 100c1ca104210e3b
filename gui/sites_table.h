#pragma once
// The sites editor's table: a Qt item model over the toolkit-free
// sites_editor, and the cell editor that hands every keystroke to it, so
// that a problem shows while the value is being typed.

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>

#include "app/place_search.h"
#include "app/sites_editor.h"
#include "places/gazetteer.h"

namespace tovalin::gui {

// Rows are the sites in file order, columns the four fields. Display and
// edit texts are the model's; a field with a problem gets its words as the
// tooltip and a background: red when it stops a save, yellow when it is the
// file's own value, kept as it is. The main window's site is in bold.
class sites_table_model : public QAbstractTableModel {
 public:
  explicit sites_table_model(sites_editor& editor, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  // The edits of rows, through the model's signals.
  int add_row();
  // A place found by name as a new site at row `at`; returns its row.
  int add_place(const place_match& match, int at);
  void remove_row(int row);
  int move_row(int row, int by);
  // After a save: the rows are the file's again.
  void reread();

  static site_field field_of(const QModelIndex& index);

 private:
  sites_editor& editor_;
};

// A line edit per cell that commits on every change (so Esc, which ends the
// typing, puts the text from before it back itself); the time zone's offers
// the tz database's names, matched anywhere in the name, case ignored.
class sites_cell_delegate : public QStyledItemDelegate {
 public:
  explicit sites_cell_delegate(QObject* parent = nullptr);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override;

 protected:
  // Esc gives the field back the text it had before the typing began.
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  QStringList zone_names_;
};

// The table's view, which can end the typing of a field on request.
class sites_table_view : public QTableView {
 public:
  using QTableView::QTableView;

  // Commits the field being typed, if any, and closes its line edit.
  void end_typing();
};

}  // namespace tovalin::gui
