#pragma once
// Icon files for the window, read from the working directory.

#include <string>
#include <vector>

namespace tovalin {

// True when bytes hold an icon file: a directory of at least one image whose
// data lies inside the file.
bool is_icon_data(const std::vector<unsigned char>& bytes);

// The bytes of an icon file. Throws platform_error naming the file when it
// cannot be read or is not an icon.
std::vector<unsigned char> read_icon_file(const std::string& file_name);

}  // namespace tovalin
