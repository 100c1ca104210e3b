// The writers' lock: a writer waits for another, and gives up on one that
// never lets go, leaving the file as it was.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "support/sites_fixture.h"

namespace tovalin {
namespace {

const std::string sites = "[Tokyo]\nIDO=35.6895\n[SYSTEM]\nINDEX=0\n";

class FileLock : public testing::SitesFileTest {};

TEST_F(FileLock, WriterGivesUpOnALockHeldTooLong) {
  put(path(), sites);
  const std::string lock = dir_ + "/.Tovalin.ini.lock";
  const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  const auto set_index = [](ini_editor& e) { e.set_value("SYSTEM", "INDEX", "5"); };
  try {
    update_ini_file(path(), set_index, std::chrono::milliseconds(200));
    ADD_FAILURE() << "wrote under another writer's lock";
  } catch (const sites_error& e) {
    EXPECT_EQ(e.reason(), file_reason::lock_timeout) << e.detail();
  }
  EXPECT_EQ(get(path()), sites);
  ::close(fd);  // lets go: the abandoned wait ends and the next writer goes ahead
  update_ini_file(path(), set_index, std::chrono::milliseconds(5000));
  EXPECT_NE(get(path()).find("INDEX=5"), std::string::npos);
}

}  // namespace
}  // namespace tovalin
