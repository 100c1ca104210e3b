#pragma once
// What the main window's figures are, in Japanese: for a screen reader (a
// name with the unit and a description) and for the tooltips. The help F1
// opens is the users' guide, docs/tsukaikata.md. The window's own texts
// stay as they are.

#include <optional>
#include <span>
#include <string_view>

namespace tovalin {

struct label_help {
  const char* label;        // the value label's name (TForm1's member)
  const char* name;         // caption and unit: "黄経 (度)"
  const char* description;  // what the figure is, one sentence; also the tooltip
};

// Every value label of the window, one row each.
std::span<const label_help> window_label_help();

// The row of a label by its name; nullopt for captions and unknown names.
std::optional<label_help> help_of_label(std::string_view label);

}  // namespace tovalin
