#include "documents/picture_labels.h"

#include <cmath>

#include "text/terminal_text.h"

namespace tovalin::documents {

bool overlap(const picture_label& a, const picture_label& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::vector<picture_label> place_labels(const std::vector<label_anchor>& anchors, double extent,
                                        double height) {
  std::vector<picture_label> placed;
  // A small margin from the frame, so that no glyph touches its edge.
  const double inner = extent - height * 0.15;
  for (const label_anchor& a : anchors) {
    if (a.text.empty()) continue;
    picture_label box{0, 0, (display_width(a.text) * 0.5 + 0.4) * height, height, a.text};
    // Outward from the picture's centre, else upward.
    const bool sided = a.toward_x != 0 || a.toward_y != 0;
    double ux = sided ? a.toward_x : a.x;
    double uy = sided ? a.toward_y : a.y;
    const double n = std::hypot(ux, uy);
    if (n < 1e-9) {
      ux = 0;
      uy = -1;
    } else {
      ux /= n;
      uy /= n;
    }
    const double directions[][2] = {{ux, uy}, {-uy, ux}, {uy, -ux}, {0, -1},
                                    {0, 1},   {-1, 0},   {1, 0},    {-ux, -uy}};
    bool done = false;
    for (int step = 0; step < 4 && !done; ++step) {
      for (const auto& d : directions) {
        // The box's centre beyond the circle's edge along d, far enough for
        // the box's half-extent in that direction.
        const double reach = a.radius + height * (0.3 + step) + std::abs(d[0]) * box.width / 2 +
                             std::abs(d[1]) * box.height / 2;
        box.x = a.x + d[0] * reach - box.width / 2;
        box.y = a.y + d[1] * reach - box.height / 2;
        if (box.x < -inner || box.y < -inner || box.x + box.width > inner ||
            box.y + box.height > inner)
          continue;
        bool clear = true;
        for (const picture_label& other : placed) clear = clear && !overlap(box, other);
        if (!clear) continue;
        placed.push_back(box);
        done = true;
        break;
      }
    }
  }
  return placed;
}

}  // namespace tovalin::documents
