// Output files (an almanac, an export): the writer with the options of
// exports replaces whatever stands at the path, keeps only the old mode, and
// names the system's reason when it fails, leaving everything as it was.

#include "files/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace tovalin {
namespace {

using testing::temp_working_dir;

mode_t mode_of(const std::string& file) {
  struct stat info {};
  EXPECT_EQ(::lstat(file.c_str(), &info), 0) << file;
  return info.st_mode & 07777;
}

std::size_t entries_in(const std::string& folder) {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++count;
  return count;
}

TEST(OutputFile, NewFileTakesTheUmaskAndAReplacedOneKeepsItsMode) {
  const temp_working_dir dir;
  const mode_t previous = ::umask(027);
  write_output_file("new.csv", "a,b\n");
  EXPECT_EQ(mode_of("new.csv"), 0640u);
  ::umask(previous);

  ASSERT_EQ(::chmod("new.csv", 0604), 0);
  write_output_file("new.csv", "c,d\n");
  EXPECT_EQ(temp_working_dir::read("new.csv"), "c,d\n");
  EXPECT_EQ(mode_of("new.csv"), 0604u);
  EXPECT_EQ(entries_in("."), 1u);  // no temporary file stays
}

// Unlike the sites file, an export does not write through a link: the link
// itself gives way to the new file, and what it pointed at is untouched.
TEST(OutputFile, ASymbolicLinkAtThePathIsReplacedNotFollowed) {
  const temp_working_dir dir;
  temp_working_dir::write("kept.ics", "old");
  std::filesystem::create_symlink("kept.ics", "year.ics");
  write_output_file("year.ics", "new");
  EXPECT_FALSE(std::filesystem::is_symlink("year.ics"));
  EXPECT_EQ(temp_working_dir::read("year.ics"), "new");
  EXPECT_EQ(temp_working_dir::read("kept.ics"), "old");
}

TEST(OutputFile, AFailureNamesThePathAndTheSystemsReason) {
  const temp_working_dir dir;
  std::filesystem::create_directories("taken/inside");
  const struct {
    const char* path;
    int error;  // the errno the system gives
  } cases[] = {
      {"no/such/folder/march.csv", ENOENT},
      {"taken", EISDIR},  // a folder, not empty, at the path: the rename fails
  };
  for (const auto& c : cases) {
    try {
      write_output_file(c.path, "bytes");
      ADD_FAILURE() << "wrote " << c.path;
    } catch (const file_error& e) {
      EXPECT_EQ(std::string(e.what()),
                std::string("cannot write ") + c.path + ": " + std::strerror(c.error));
      EXPECT_EQ(e.system_error(), c.error);
    }
  }
  EXPECT_TRUE(std::filesystem::is_directory("taken/inside"));
  EXPECT_EQ(entries_in("."), 1u);  // the temporary file of the failed rename is gone
}

}  // namespace
}  // namespace tovalin
