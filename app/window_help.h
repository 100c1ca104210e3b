#pragma once
// What the main window's figures are, in Japanese: for a screen reader (a
// name with the unit and a description), for the tooltips, and the short
// help that F1 opens. The window's own texts stay as they are.

#include <optional>
#include <span>
#include <string>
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

// The help's title and its text (plain text, lines ended by '\n').
inline constexpr const char* window_help_title = "Tovalin の見方";
std::string window_help_text();

}  // namespace tovalin
