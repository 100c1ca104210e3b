#include "gui/sites_table.h"

#include <QAbstractItemView>
#include <QColor>
#include <QCompleter>
#include <QFont>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>

#include "almanac/zone.h"
#include "app/place_search.h"
#include "gui/qt_text.h"

namespace tovalin::gui {

namespace {

// The line edit's property holding the field's text from before the typing.
constexpr const char* text_before_typing = "text_before_typing";

const char* const column_titles[site_field_count] = {"名前", "緯度", "経度", "タイムゾーン",
                                                     "標高 (m)"};

// Backgrounds of a field with a problem.
const QColor stops_saving(255, 214, 214);  // light red
const QColor kept_as_read(255, 244, 200);  // light yellow

}  // namespace

sites_table_model::sites_table_model(sites_editor& editor, QObject* parent)
    : QAbstractTableModel(parent), editor_(editor) {}

site_field sites_table_model::field_of(const QModelIndex& index) {
  return static_cast<site_field>(index.column());
}

int sites_table_model::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : editor_.size();
}

int sites_table_model::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : site_field_count;
}

QVariant sites_table_model::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int row = index.row();
  const site_field field = field_of(index);
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return text_of(editor_.text(row, field));
    case Qt::ToolTipRole: {
      const std::string problem = editor_.problem_text(row, field);
      return problem.empty() ? QVariant() : QVariant(text_of(problem));
    }
    case Qt::BackgroundRole:
      if (editor_.problem(row, field) == field_problem::none) return {};
      return editor_.blocks_saving(row, field) ? stops_saving : kept_as_read;
    case Qt::FontRole: {
      if (row != editor_.selected_row()) return {};
      QFont bold;
      bold.setBold(true);
      return bold;
    }
    default:
      return {};
  }
}

QVariant sites_table_model::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return section + 1;
  if (section < 0 || section >= site_field_count) return {};
  return QString::fromUtf8(column_titles[section]);
}

Qt::ItemFlags sites_table_model::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool sites_table_model::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  const std::string text = value.toString().toStdString();
  if (text == editor_.text(index.row(), field_of(index))) return true;
  editor_.set_text(index.row(), field_of(index), text);
  emit dataChanged(index, index);
  // A name can make another row's name a duplicate, or stop being one.
  if (field_of(index) == site_field::name) {
    emit dataChanged(this->index(0, 0), this->index(rowCount() - 1, 0));
  }
  return true;
}

int sites_table_model::add_row() {
  beginInsertRows({}, editor_.size(), editor_.size());
  const int row = editor_.add();
  endInsertRows();
  return row;
}

int sites_table_model::add_place(const place_match& match, int at) {
  beginInsertRows({}, at, at);
  const int row = tovalin::add_place(editor_, match, at);
  endInsertRows();
  emit dataChanged(index(0, 0), index(rowCount() - 1, 0));  // its name may be another's
  return row;
}

void sites_table_model::remove_row(int row) {
  beginRemoveRows({}, row, row);
  editor_.remove(row);
  endRemoveRows();
  emit dataChanged(index(0, 0), index(rowCount() - 1, 0));  // duplicates may be gone
}

int sites_table_model::move_row(int row, int by) {
  const int to = std::clamp(row + by, 0, editor_.size() - 1);
  if (to == row) return row;
  // Qt names the row before which the moved one lands, counted before the move.
  beginMoveRows({}, row, row, {}, to > row ? to + 1 : to);
  editor_.move(row, by);
  endMoveRows();
  return to;
}

void sites_table_model::reread() {
  beginResetModel();
  endResetModel();
}

sites_cell_delegate::sites_cell_delegate(QObject* parent) : QStyledItemDelegate(parent) {
  for (const std::string& name : almanac::zone_names()) zone_names_ << text_of(name);
}

QWidget* sites_cell_delegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                           const QModelIndex& index) const {
  auto* line = new QLineEdit(parent);
  line->setObjectName(QStringLiteral("CellEditor"));
  line->setFrame(false);
  if (sites_table_model::field_of(index) == site_field::zone) {
    auto* completer = new QCompleter(zone_names_, line);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchContains);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    completer->popup()->setObjectName(QStringLiteral("ZoneCompletions"));
    line->setCompleter(completer);
  }
  // Every change, typed or picked from the completions, reaches the model
  // at once: the problem shows while the value is being typed.
  connect(line, &QLineEdit::textChanged, this,
          [this, line] { emit const_cast<sites_cell_delegate*>(this)->commitData(line); });
  return line;
}

void sites_cell_delegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* line = static_cast<QLineEdit*>(editor);
  const QString text = index.data(Qt::EditRole).toString();
  if (!line->property(text_before_typing).isValid()) line->setProperty(text_before_typing, text);
  // The model echoes each keystroke back; setting the same text again would
  // move the cursor to the end. Not a change to hand back to the model: the
  // view asks for this before it knows the line edit as its own.
  if (line->text() == text) return;
  const QSignalBlocker blocker(line);
  line->setText(text);
}

void sites_cell_delegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                       const QModelIndex& index) const {
  model->setData(index, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
}

bool sites_cell_delegate::eventFilter(QObject* object, QEvent* event) {
  auto* line = qobject_cast<QLineEdit*>(object);
  if (line != nullptr && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    line->setText(line->property(text_before_typing).toString());  // committed as typed text is
  }
  return QStyledItemDelegate::eventFilter(object, event);
}

void sites_table_view::end_typing() {
  if (state() != EditingState) return;
  if (QWidget* editor = indexWidget(currentIndex())) {
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

}  // namespace tovalin::gui
