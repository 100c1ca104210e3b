#pragma once
// The almanac window's 山にかかる日・月 tab: a summit chosen by name, the
// summary of its place as the site sees it, the year's crossings of it by
// the sun and the moon in a list (ダイヤモンド and パール marked, near misses
// greyed), and the chosen crossing's picture painted with QPainter from its
// geometry (documents/align_picture.h) as vectors, so that the same
// painting serves the screen and the printed page. Every figure and text
// comes from the model (app/almanac_alignments.h).

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/almanac_alignments.h"
#include "gui/picture_frame.h"

class QLabel;
class QPainter;
class QTableWidget;

namespace tovalin::gui {

class summit_search_box;

// Paints the picture into `area` (the painter's logical coordinates): its
// title, the drawing in a square, and its lines beside it when the area is
// wide, under it when it is not; texts in `font` and `ink`.
void paint_align_picture(QPainter& painter, const QRectF& area,
                         const documents::align_picture& picture, const QFont& font,
                         const QColor& ink);

// The picture of the list's chosen crossing.
class align_picture_view : public picture_frame_view {
 public:
  explicit align_picture_view(QWidget* parent = nullptr);
  // Nothing when nullopt.
  void set_picture(std::optional<documents::align_picture> picture);
  const std::optional<documents::align_picture>& picture() const { return picture_; }

 protected:
  bool has_picture() const override { return picture_.has_value(); }
  void paint_picture(QPainter& painter, const QRectF& area) const override;

 private:
  std::optional<documents::align_picture> picture_;
};

// The list's columns, on screen and on paper.
const std::vector<const char*>& alignment_headings();
std::vector<std::string> alignment_cells(const almanac_alignment& row);

class alignment_view : public QWidget {
 public:
  explicit alignment_view(QWidget* parent = nullptr);

  // The crossings to list (a copy); the chosen row stays when the year, the
  // summit and the number of rows stay, else `first` is chosen.
  void set_alignments(const almanac_alignments& alignments, std::size_t first);
  const almanac_alignments& alignments() const { return alignments_; }
  // The chosen row's index, or -1 for an empty list.
  int chosen() const;
  void choose(int index);
  // The chosen crossing's picture, if any.
  const std::optional<documents::align_picture>& picture() const;
  // Called with the summit the person picked in the search field.
  std::function<void(const places::summit&)> on_summit;
  summit_search_box* search() const { return search_; }

 private:
  void show_chosen();

  almanac_alignments alignments_;
  std::string shown_summit_;  // in the search field
  summit_search_box* search_ = nullptr;
  QLabel* summary_ = nullptr;
  QTableWidget* list_ = nullptr;
  align_picture_view* picture_ = nullptr;
};

}  // namespace tovalin::gui
