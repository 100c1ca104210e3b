#pragma once
// That a picture's labels stand inside its frame (-extent to extent both
// ways, in the picture's units) and clear of each other.

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "documents/picture_labels.h"

namespace tovalin::testing {

inline void expect_labels_inside_and_apart(const std::vector<documents::picture_label>& labels,
                                           double extent) {
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const documents::picture_label& l = labels[i];
    EXPECT_GE(l.x, -extent) << l.text;
    EXPECT_GE(l.y, -extent) << l.text;
    EXPECT_LE(l.x + l.width, extent) << l.text;
    EXPECT_LE(l.y + l.height, extent) << l.text;
    for (std::size_t j = i + 1; j < labels.size(); ++j)
      EXPECT_FALSE(overlap(l, labels[j])) << l.text << " " << labels[j].text;
  }
}

}  // namespace tovalin::testing
