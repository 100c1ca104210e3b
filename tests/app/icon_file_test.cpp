// Icon files: only regular files of a bounded size are read, and nothing
// under an icon's name can make the read wait.

#include "app/icon_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <ostream>
#include <string>

#include "files/file_error.h"
#include "support/temp_dir.h"

namespace tovalin {
namespace {

using testing::temp_working_dir;

constexpr const char* icon_name = "Tovalin_moon.ico";

std::string asset_bytes() {
  temp_working_dir::copy_asset(icon_name);
  return temp_working_dir::read(icon_name);
}

// An icon directory with one image whose data fills the file up to `size`
// bytes: well-formed at any size, so only the size can make it fail.
std::string icon_of_size(std::size_t size) {
  const std::size_t header = 6 + 16;
  const std::size_t data = size - header;
  std::string bytes = {0, 0, 1, 0, 1, 0, 32, 32, 0, 0, 1, 0, 32, 0};
  for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(data >> shift & 0xFF);
  bytes += std::string{22, 0, 0, 0};
  bytes.resize(size, '\x55');
  return bytes;
}

struct icon_case {
  const char* name;              // test name: what stands under the icon's name
  void (*make)();                // puts it there
  const char* error_after_name;  // the message after "<file> ", or nullptr: read
};

const icon_case cases[] = {
    {"GoodIcon", [] { asset_bytes(); }, nullptr},
    {"IconAtTheSizeLimit",
     [] { temp_working_dir::write(icon_name, icon_of_size(largest_icon_file)); }, nullptr},
    {"IconOneByteOverTheLimit",
     [] { temp_working_dir::write(icon_name, icon_of_size(largest_icon_file + 1)); },
     "はアイコン ファイルではありません"},
    {"TruncatedIcon",  // the last image's data ends past the end of the file
     [] {
       const std::string bytes = asset_bytes();
       temp_working_dir::write(icon_name, bytes.substr(0, bytes.size() - 1));
     },
     "はアイコン ファイルではありません"},
    {"EmptyFile", [] { temp_working_dir::write(icon_name, ""); },
     "はアイコン ファイルではありません"},
    {"FifoWithoutWriter", [] { ASSERT_EQ(::mkfifo(icon_name, 0600), 0); },
     "はアイコン ファイルではありません"},
    {"Directory", [] { std::filesystem::create_directory(icon_name); },
     "はアイコン ファイルではありません"},
    {"EndlessDeviceThroughASymlink",
     [] { std::filesystem::create_symlink("/dev/zero", icon_name); },
     "はアイコン ファイルではありません"},
    {"DanglingSymlink", [] { std::filesystem::create_symlink("nowhere.ico", icon_name); },
     "を開けません (No such file or directory)"},
    {"NoFile", [] {}, "を開けません (No such file or directory)"},
};

void PrintTo(const icon_case& c, std::ostream* out) {
  *out << c.name;
}

class IconFile : public ::testing::TestWithParam<icon_case> {
 protected:
  temp_working_dir dir;
};

// The outcome of read_icon_file(icon_name): the error message, or "" when it
// returned. A read still running after a few seconds fails the test; a writer
// opened and closed on a FIFO then lets it end, so the test run goes on.
std::string read_outcome() {
  auto outcome = std::async(std::launch::async, [] {
    try {
      read_icon_file(icon_name);
      return std::string();
    } catch (const platform_error& error) {
      return std::string(error.what());
    }
  });
  if (outcome.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
    ADD_FAILURE() << "reading " << icon_name << " waits";
    const int writer = ::open(icon_name, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (writer >= 0) ::close(writer);
  }
  return outcome.get();
}

TEST_P(IconFile, IsReadOrRefusedWithoutWaiting) {
  GetParam().make();
  const std::string error = read_outcome();
  if (GetParam().error_after_name == nullptr) {
    EXPECT_EQ(error, "");
  } else {
    EXPECT_EQ(error, std::string(icon_name) + " " + GetParam().error_after_name);
  }
}

INSTANTIATE_TEST_SUITE_P(Under, IconFile, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IconFileBytes, AreTheFileExactly) {
  const temp_working_dir dir;
  const std::string bytes = asset_bytes();
  const std::vector<unsigned char> read = read_icon_file(icon_name);
  EXPECT_EQ(std::string(read.begin(), read.end()), bytes);
}

}  // namespace
}  // namespace tovalin
