#pragma once
// What the search fields share (a place in the sites editor, a summit in
// the almanac window): a labelled field whose matches are listed beneath it
// as they are typed, Down and Up marking one, a double click or Enter
// choosing it. Each field says what it finds, and what Enter, Esc and other
// keys do.

#include <QString>
#include <QWidget>

class QLineEdit;
class QListWidget;

namespace tovalin::gui {

class search_box : public QWidget {
 public:
  QLineEdit* field() const { return field_; }

 protected:
  // Rows of matches visible without scrolling.
  static constexpr int visible_rows = 5;

  // The label (with its mnemonic), the field's and the list's object names
  // and the field's placeholder.
  struct names {
    QString label;
    QString field;
    QString placeholder;
    QString list;
  };
  search_box(const names& names, QWidget* parent);

  // Shows the list as filled, `visible_rows` high, its first row marked
  // when `marked`.
  void open_list(bool marked);
  // Moves the mark by `by` rows, within the matches.
  void mark(int by);

  // How many of the list's rows are matches (the others say why there are
  // none).
  virtual int match_count() const = 0;
  // Chooses the match in `row` of the list (nothing when there is none).
  virtual void choose(int row) = 0;
  // A key in the field other than Down and Up: true when it is used.
  virtual bool key_pressed(int key) = 0;
  bool eventFilter(QObject* watched, QEvent* event) override;

  QLineEdit* field_;
  QListWidget* list_;
};

}  // namespace tovalin::gui
