#pragma once
// Icon files for the window, read from the working directory.

#include <cstddef>
#include <string>
#include <vector>

namespace tovalin {

// Largest icon file read, bytes: 512 KiB holds an uncompressed 256 x 256
// 32-bit image (about 260 KiB) with its smaller sizes beside it. Anything
// larger is refused unread, as not an icon.
inline constexpr std::size_t largest_icon_file = 512 * 1024;

// True when bytes hold an icon file: a directory of at least one image whose
// data lies inside the file.
bool is_icon_data(const std::vector<unsigned char>& bytes);

// The bytes of an icon file. Only a regular file is read, and never waited
// for: a FIFO, a device or a directory under that name is refused without
// blocking, like a file over largest_icon_file or one whose bytes are not an
// icon. Throws platform_error naming the file: "<file> を開けません (<reason>)"
// when it cannot be opened, "<file> はアイコン ファイルではありません" otherwise.
std::vector<unsigned char> read_icon_file(const std::string& file_name);

}  // namespace tovalin
