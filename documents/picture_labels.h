#pragma once
// Labels beside the circles of a picture (eclipse_picture.h): each placed
// next to its circle, inside the frame [-extent, extent] in x and y, and
// clear of every other label. Picture units, y down.

#include <string>
#include <vector>

namespace tovalin::documents {

struct picture_label {
  double x = 0;  // the box's left edge
  double y = 0;  // its top edge (y down)
  double width = 0;
  double height = 0;
  std::string text;
};

// What a label is placed beside: a circle and its text.
struct label_anchor {
  double x = 0;
  double y = 0;
  double radius = 0;
  std::string text;
  // The side to try first, any length: none when both are 0 (then outward
  // from the picture's centre).
  double toward_x = 0;
  double toward_y = 0;
};

// The labels' boxes, `height` tall and as wide as their text (display
// columns at half the height each, as a proportional font's figures and
// Latin letters run; a wide character two). Each is tried toward its side, else
// outward from the picture's centre, then to either side, then farther out; a label that
// finds no room inside the frame clear of the others is left out (the
// picture's lines still give it).
std::vector<picture_label> place_labels(const std::vector<label_anchor>& anchors, double extent,
                                        double height);

// Whether two boxes share any area.
bool overlap(const picture_label& a, const picture_label& b);

}  // namespace tovalin::documents
