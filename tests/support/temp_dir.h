/*
 * Moves the whole process into a fresh directory for an object's lifetime, then moves it back and
 * deletes the directory with its contents. The static helpers resolve relative names against the
 * current directory, so they reach the temporary one only while an object lives.
 */
#pragma once
// A temporary working directory for tests that use files by relative name.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace tovalin::testing {

class temp_working_dir {
 public:
  temp_working_dir() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tovalin-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so it needs a writable buffer.
    path_ = ::mkdtemp(pattern.data());
    std::filesystem::current_path(path_);
  }
  ~temp_working_dir() {
    // Leave the directory before deleting it; the error_code overload then keeps a failed removal
    // from throwing out of the destructor.
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  temp_working_dir(const temp_working_dir&) = delete;
  temp_working_dir& operator=(const temp_working_dir&) = delete;

  const std::filesystem::path& path() const { return path_; }

  static void write(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }
  static std::string read(const std::string& name) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Copies an icon of the project's assets into the working directory.
  static void copy_asset(const std::string& name) {
    std::filesystem::copy_file(std::filesystem::path(TOVALIN_SOURCE_DIR) / "assets" / name, name,
                               std::filesystem::copy_options::overwrite_existing);
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

}  // namespace tovalin::testing
