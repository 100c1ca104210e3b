// The sites file's bytes on disk: what reads as no file, and the size limit.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "sites_fixture.h"

#include "sites/errors.h"
#include "sites/file_bytes.h"

namespace tovalin {
namespace {

using testing::names;

// Checks what an ini_file does when its path is missing, empty, a directory or over the size
// limit: it has no sections, reads give the caller's default, and read_problem() tells why a file
// could not be read. Writes that would pass the limit throw sites_error. The tests put each state
// at the fixture's one path().
class FileBytes : public testing::SitesFileTest {};

TEST_F(FileBytes, MissingEmptyOrDirectoryReadsAsNoSections) {
  EXPECT_TRUE(ini_file(path()).section_names().empty());
  EXPECT_TRUE(load("").section_names().empty());
  // create_directory fails where a regular file already has the name.
  std::filesystem::remove(path());
  std::filesystem::create_directory(path());
  const ini_file dir(path());
  EXPECT_TRUE(dir.section_names().empty());
  EXPECT_EQ(dir.read_integer("SYSTEM", "INDEX", -1), -1);
}

// The file, padded by a comment line, at exactly size bytes.
std::string sites_of_size(std::size_t size) {
  // These 28 bytes and the final newline leave 1048547 fillers for a size of 1048576. A size under
  // 29 would wrap the unsigned subtraction.
  std::string bytes = "[SYSTEM]\nINDEX=0\n[A]\nIDO=1\n;";
  bytes.append(size - bytes.size() - 1, 'x');
  return bytes + "\n";
}

TEST_F(FileBytes, FilesOverOneMebibyteAreRefusedUnread) {
  const ini_file at_limit = load(sites_of_size(max_sites_file_bytes));
  EXPECT_EQ(at_limit.section_names(), (names{"SYSTEM", "A"}));
  EXPECT_FALSE(at_limit.read_problem());
  // Growing it past the limit is refused like writing an unwritable file.
  try {
    // INDEX=0 becoming INDEX=12 adds one byte, taking 1048576 to 1048577.
    at_limit.write_integer("SYSTEM", "INDEX", 12);
    ADD_FAILURE() << "the file grew past the limit";
  } catch (const sites_error& e) {
    EXPECT_EQ(e.reason(), sites_reason::too_large);
    EXPECT_NE(e.detail().find("1048577 bytes"), std::string::npos) << e.detail();
  }

  const std::string over = sites_of_size(max_sites_file_bytes + 1);
  const ini_file too_large = load(over);
  EXPECT_TRUE(too_large.section_names().empty());
  EXPECT_EQ(too_large.read_integer("SYSTEM", "INDEX", -5), -5);
  // An assertion, since the next lines dereference the result.
  ASSERT_TRUE(too_large.read_problem());
  EXPECT_EQ(too_large.read_problem()->reason, sites_reason::too_large);
  EXPECT_EQ(too_large.read_problem()->detail,
            path() + ": 1048577 bytes, larger than the limit of 1048576 bytes (1 MiB)");
  try {
    too_large.write_integer("SYSTEM", "INDEX", 1);
    ADD_FAILURE() << "wrote a file over the limit";
  } catch (const sites_error& e) {
    EXPECT_EQ(e.reason(), sites_reason::too_large);
    EXPECT_EQ(std::string(e.what()), path() + " に書き込めません");
  }
  // The refused write left the bytes on disk as they were.
  EXPECT_EQ(get(path()), over);
}

TEST_F(FileBytes, ReadProblemsNameTheFile) {
  EXPECT_EQ(ini_file(path()).read_problem()->reason, sites_reason::missing);
  EXPECT_EQ(ini_file(path()).read_problem()->detail, path() + ": no such file");
  std::filesystem::create_directory(path());
  EXPECT_EQ(ini_file(path()).read_problem()->detail, path() + ": not a regular file");
  // The path is still a directory here, yet text passed in directly reports no problem.
  EXPECT_FALSE(ini_file::from_text(path(), "").read_problem());
}

}  // namespace
}  // namespace tovalin
