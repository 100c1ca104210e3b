// A file's bytes on disk: what reads as no sites file, its size limit, and the
// reader's limit of any size.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/sites_fixture.h"

#include "files/file_bytes.h"
#include "sites/ini_file.h"
#include "sites/sites_error.h"

namespace tovalin {
namespace {

using testing::names;

class FileBytes : public testing::SitesFileTest {};

TEST_F(FileBytes, MissingEmptyOrDirectoryReadsAsNoSections) {
  EXPECT_TRUE(ini_file(path()).section_names().empty());
  EXPECT_TRUE(load("").section_names().empty());
  std::filesystem::remove(path());
  std::filesystem::create_directory(path());
  const ini_file dir(path());
  EXPECT_TRUE(dir.section_names().empty());
  EXPECT_EQ(dir.read_integer("SYSTEM", "INDEX", -1), -1);
}

// The file, padded by a comment line, at exactly size bytes.
std::string sites_of_size(std::size_t size) {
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
    at_limit.write_integer("SYSTEM", "INDEX", 12);
    ADD_FAILURE() << "the file grew past the limit";
  } catch (const sites_error& e) {
    EXPECT_EQ(e.reason(), file_reason::too_large);
    EXPECT_NE(e.detail().find("1048577 bytes"), std::string::npos) << e.detail();
  }

  const std::string over = sites_of_size(max_sites_file_bytes + 1);
  const ini_file too_large = load(over);
  EXPECT_TRUE(too_large.section_names().empty());
  EXPECT_EQ(too_large.read_integer("SYSTEM", "INDEX", -5), -5);
  ASSERT_TRUE(too_large.read_problem());
  EXPECT_EQ(too_large.read_problem()->reason, file_reason::too_large);
  EXPECT_EQ(too_large.read_problem()->detail,
            path() + ": 1048577 bytes, larger than the limit of 1048576 bytes (1 MiB)");
  try {
    too_large.write_integer("SYSTEM", "INDEX", 1);
    ADD_FAILURE() << "wrote a file over the limit";
  } catch (const sites_error& e) {
    EXPECT_EQ(e.reason(), file_reason::too_large);
    EXPECT_EQ(std::string(e.what()), path() + " に書き込めません");
  }
  EXPECT_EQ(get(path()), over);
}

// Any limit, not only the sites file's: a whole number of KiB or MiB is
// named as such.
TEST_F(FileBytes, TheReaderRefusesByItsOwnLimit) {
  put(path(), std::string(2049, 'x'));
  const struct {
    std::size_t limit;
    read_status status;
    const char* why;
  } cases[] = {
      {2049, read_status::ok, ""},
      {2048, read_status::failed, "2049 bytes, larger than the limit of 2048 bytes (2 KiB)"},
      {2000, read_status::failed, "2049 bytes, larger than the limit of 2000 bytes"},
  };
  for (const auto& c : cases) {
    const file_read read = read_file_bytes(path(), c.limit);
    EXPECT_EQ(read.status, c.status) << c.limit;
    EXPECT_EQ(read.why, c.why);
    EXPECT_EQ(read.bytes.size(), c.status == read_status::ok ? 2049u : 0u);
  }
}

TEST_F(FileBytes, ReadProblemsNameTheFile) {
  EXPECT_EQ(ini_file(path()).read_problem()->reason, file_reason::missing);
  EXPECT_EQ(ini_file(path()).read_problem()->detail, path() + ": no such file");
  std::filesystem::create_directory(path());
  EXPECT_EQ(ini_file(path()).read_problem()->detail, path() + ": not a regular file");
  EXPECT_FALSE(ini_file::from_text(path(), "").read_problem());
}

}  // namespace
}  // namespace tovalin
