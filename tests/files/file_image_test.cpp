// A whole file mapped for use in place: its bytes exactly, and the reader's
// refusals (missing, not a regular file, over the limit) without waiting.

#include "files/file_image.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace tovalin {
namespace {

TEST(FileImage, GivesTheBytesOrSaysWhyNot) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "file_image";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "f").string();
  std::string bytes(70000, 'x');
  bytes[0] = '\0';
  bytes.back() = '\xff';
  std::ofstream(path, std::ios::binary) << bytes;

  file_image image = file_image::read(path, bytes.size());
  ASSERT_EQ(image.status(), read_status::ok);
  EXPECT_EQ(image.bytes(), bytes);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(image.bytes().data()) % 4096, 0u);
  const file_image moved = std::move(image);  // the bytes stay where they were
  EXPECT_EQ(moved.bytes(), bytes);
  EXPECT_TRUE(image.bytes().empty());

  EXPECT_EQ(file_image::read(path, bytes.size() - 1).status(), read_status::failed);
  EXPECT_EQ(file_image::read((dir / "none").string(), 100).status(), read_status::missing);
  EXPECT_EQ(file_image::read(dir.string(), 100).status(), read_status::failed);
  const std::string fifo = (dir / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(file_image::read(fifo, 100).status(), read_status::failed);  // not waited for
  std::ofstream(path, std::ios::trunc);
  const file_image empty = file_image::read(path, 100);
  EXPECT_EQ(empty.status(), read_status::ok);
  EXPECT_TRUE(empty.bytes().empty());
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tovalin
