// Replacing the sites file: through symbolic links, refusing files that must
// not be replaced, keeping owner, mode and attributes, and cleaning up after
// a crashed writer.

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "files/file_replace.h"
#include "files/output_file.h"
#include "support/cannot_run.h"
#include "support/sites_fixture.h"

namespace tovalin {
namespace {

using testing::file_and_lock;
using testing::names;
using testing::refused_with;
using testing::run_in_child;
using testing::write_outcome;

const std::string sites_text = "[Tokyo]\nIDO=35.6895\n[SYSTEM]\nINDEX=0\n";

class FileReplace : public testing::SitesFileTest {
 protected:
  static ino_t inode_of(const std::string& file) {
    struct stat info {};
    ::stat(file.c_str(), &info);
    return info.st_ino;
  }
  static struct stat stat_of(const std::string& file) {
    struct stat info {};
    EXPECT_EQ(::stat(file.c_str(), &info), 0) << file;
    return info;
  }
  static names entries_of(const std::string& folder) {
    names found;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
      found.push_back(e.path().filename().string());
    }
    std::sort(found.begin(), found.end());
    return found;
  }

  // Writing INDEX to file must be refused for reason, with the window's
  // message, a detail saying why, and the file as it was.
  void expect_refused(const std::string& file, file_reason reason, const std::string& why) {
    const std::string before = get(file);
    try {
      ini_file(file).write_integer("SYSTEM", "INDEX", 7);
      ADD_FAILURE() << "no error writing " << file;
    } catch (const sites_error& e) {
      EXPECT_EQ(std::string(e.what()), file + " に書き込めません");
      EXPECT_EQ(e.reason(), reason) << e.detail();
      EXPECT_EQ(e.detail().rfind(file + ": cannot write: ", 0), 0u) << e.detail();
      EXPECT_NE(e.detail().find(why), std::string::npos) << e.detail();
    }
    EXPECT_EQ(get(file), before);
  }
};

TEST_F(FileReplace, WriteReadsTheFileAfreshAndKeepsItsPermissions) {
  const ini_file ini = load("[SYSTEM]\nINDEX=1\n");
  put(path(), "[SYSTEM]\nINDEX=1\n[Added]\nIDO=10\n");  // changed by someone else
  ASSERT_EQ(::chmod(path().c_str(), 0640), 0);
  ini.write_integer("SYSTEM", "INDEX", 2);
  EXPECT_EQ(get(path()), "[SYSTEM]\nINDEX=2\n[Added]\nIDO=10\n");
  struct stat info;
  ASSERT_EQ(::stat(path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(entries(), file_and_lock);
}

TEST_F(FileReplace, WriteThroughASymlinkKeepsTheLink) {
  const std::string target = dir_ + "/real.ini";
  put(target, "[SYSTEM]\nINDEX=1\n");
  std::filesystem::create_symlink("real.ini", path());
  ini_file(path()).write_integer("SYSTEM", "INDEX", 3);
  EXPECT_TRUE(std::filesystem::is_symlink(path()));
  EXPECT_EQ(get(target), "[SYSTEM]\nINDEX=3\n");
}

// Tests run as root, where permission bits stop nothing; a directory in the
// way or a missing folder does.
TEST_F(FileReplace, UnwritableTargetThrowsWithThePathAsGiven) {
  const auto expect_failure = [](const std::string& file) {
    try {
      ini_file(file).write_integer("SYSTEM", "INDEX", 1);
      ADD_FAILURE() << "no error writing " << file;
    } catch (const platform_error& e) {
      EXPECT_EQ(std::string(e.what()), file + " に書き込めません");
    }
  };
  expect_failure(dir_ + "/missing/Tovalin.ini");

  std::filesystem::create_directory(path());
  put(path() + "/inside", "x");
  expect_failure(path());
  EXPECT_TRUE(std::filesystem::is_directory(path()));
  EXPECT_EQ(get(path() + "/inside"), "x");
  EXPECT_EQ(entries(), file_and_lock);

  // The program's own relative path, exactly as it names it.
  const std::string cwd = std::filesystem::current_path().string();
  ASSERT_EQ(::chdir(dir_.c_str()), 0);
  expect_failure("./Tovalin.ini");
  ASSERT_EQ(::chdir(cwd.c_str()), 0);
}

TEST_F(FileReplace, SymbolicLinkStaysAndItsTargetIsReplacedWhole) {
  std::filesystem::create_directory(dir_ + "/real");
  const std::string target = dir_ + "/real/sites.ini";
  put(target, sites_text);
  std::filesystem::create_symlink("real/sites.ini", path());
  std::filesystem::create_symlink("Tovalin.ini", dir_ + "/chain.ini");
  const ino_t before = inode_of(target);

  ini_file(dir_ + "/chain.ini").write_integer("SYSTEM", "INDEX", 3);
  EXPECT_EQ(std::filesystem::read_symlink(path()), "real/sites.ini");
  EXPECT_EQ(std::filesystem::read_symlink(dir_ + "/chain.ini"), "Tovalin.ini");
  EXPECT_EQ(get(target), "[Tokyo]\nIDO=35.6895\n[SYSTEM]\nINDEX=3\n");
  EXPECT_NE(inode_of(target), before);  // a new file, renamed over the old one
  // The lock and the temporary file belong beside the target.
  EXPECT_EQ(entries_of(dir_ + "/real"), (names{".sites.ini.lock", "sites.ini"}));
  EXPECT_EQ(entries(), (names{"Tovalin.ini", "chain.ini", "real"}));

  // A dangling link: the file is created where it points.
  std::filesystem::remove(target);
  ini_file(path()).write_integer("SYSTEM", "INDEX", -1);
  EXPECT_TRUE(std::filesystem::is_symlink(path()));
  EXPECT_EQ(get(target), "[SYSTEM]\nINDEX=-1\n");
}

// Root may write anything; a file with no write permission for anyone is
// still left alone, as the user marked it.
TEST_F(FileReplace, ReadOnlyFileIsRefusedEvenForRoot) {
  put(path(), sites_text);
  ASSERT_EQ(::chmod(path().c_str(), 0444), 0);
  expect_refused(path(), file_reason::read_only, "read-only file");
  EXPECT_EQ(stat_of(path()).st_mode & 07777, 0444u);
}

TEST_F(FileReplace, HardLinkedFileIsRefusedRatherThanSplit) {
  put(path(), sites_text);
  const std::string other = dir_ + "/other.ini";
  ASSERT_EQ(::link(path().c_str(), other.c_str()), 0);
  expect_refused(path(), file_reason::hard_links, "2 hard links");
  EXPECT_EQ(inode_of(path()), inode_of(other));
  EXPECT_EQ(get(other), sites_text);
}

// Runs as root, and as other users in children that drop root.
TEST_F(FileReplace, ForeignOwnerIsKeptOrTheWriteRefused) {
  if (::geteuid() != 0) TOVALIN_CANNOT_RUN("needs root to own files as others and to switch users");
  constexpr uid_t owner = 12345, stranger = 34567;
  constexpr gid_t group = 23456;
  const auto write_as = [this](uid_t user) {
    return run_in_child([this, user] {
      if (::setgroups(0, nullptr) != 0 || ::setresgid(user, user, user) != 0 ||
          ::setresuid(user, user, user) != 0) {
        return 98;
      }
      return write_outcome([this] { ini_file(path()).write_integer("SYSTEM", "INDEX", 7); });
    });
  };
  ASSERT_EQ(::chmod(dir_.c_str(), 0777), 0);
  put(path(), sites_text);
  ASSERT_EQ(::chown(path().c_str(), owner, group), 0);
  ASSERT_EQ(::chmod(path().c_str(), 0640), 0);

  ini_file(path()).write_integer("SYSTEM", "INDEX", 1);  // root keeps owner, group and mode
  const struct stat kept = stat_of(path());
  EXPECT_EQ(kept.st_uid, owner);
  EXPECT_EQ(kept.st_gid, group);
  EXPECT_EQ(kept.st_mode & 07777, 0640u);
  const std::string after_root = get(path());
  EXPECT_NE(after_root.find("INDEX=1"), std::string::npos);

  ASSERT_EQ(::chmod(path().c_str(), 0644), 0);  // others may read only
  EXPECT_EQ(write_as(stranger), refused_with(file_reason::read_only));
  ASSERT_EQ(::chmod(path().c_str(), 0666), 0);  // others may write, but not own it
  EXPECT_EQ(write_as(stranger), refused_with(file_reason::attributes));
  EXPECT_EQ(get(path()), after_root);
  EXPECT_EQ(stat_of(path()).st_uid, owner);

  ASSERT_EQ(::chown(path().c_str(), stranger, stranger), 0);  // the user's own file ...
  ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);                  // ... in root's folder
  EXPECT_EQ(write_as(stranger), refused_with(file_reason::folder_unwritable));
  EXPECT_EQ(get(path()), after_root);
  ASSERT_EQ(::chmod(dir_.c_str(), 0777), 0);
  EXPECT_EQ(write_as(stranger), 0);
  EXPECT_NE(get(path()).find("INDEX=7"), std::string::npos);
  EXPECT_EQ(stat_of(path()).st_uid, stranger);
}

// A POSIX access ACL in the kernel's xattr form: version 2, then entries of
// tag, permissions and id, little-endian.
std::string posix_acl(std::initializer_list<std::array<std::uint32_t, 3>> entries) {
  std::string bytes;
  const auto put_le = [&bytes](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  put_le(2, 4);
  for (const auto& [tag, permissions, id] : entries) {
    put_le(tag, 2);
    put_le(permissions, 2);
    put_le(id, 4);
  }
  return bytes;
}

constexpr std::uint32_t no_id = 0xFFFFFFFF;
// user::rw- user:12345:r-- group::r-- mask::r-- other::---
const std::string user_acl = posix_acl(
    {{0x01, 6, no_id}, {0x02, 4, 12345}, {0x04, 4, no_id}, {0x10, 4, no_id}, {0x20, 0, no_id}});

std::string xattr_of(const std::string& file, const char* name) {
  std::string value(4096, '\0');
  const ssize_t n = ::getxattr(file.c_str(), name, value.data(), value.size());
  return n < 0 ? "(none)" : value.substr(0, static_cast<std::size_t>(n));
}

// In a folder on the build tree's disk: the temporary folder may be a tmpfs,
// which takes no user attributes before Linux 6.6, or one without ACLs.
class FileAttributes : public FileReplace {
 protected:
  void SetUp() override {
    std::string tmpl = std::filesystem::absolute("attributes_XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
};

TEST_F(FileAttributes, ExtendedAttributesAndAclAreKept) {
  put(path(), sites_text);
  const std::string note = "sites of the club";
  if (::setxattr(path().c_str(), "user.tovalin.note", note.data(), note.size(), 0) != 0 ||
      ::setxattr(path().c_str(), "system.posix_acl_access", user_acl.data(), user_acl.size(), 0) !=
          0) {
    TOVALIN_CANNOT_RUN("the file system of " << dir_ << " takes no user attributes or ACLs ("
                                             << std::strerror(errno) << ")");
  }
  const mode_t mode = stat_of(path()).st_mode & 07777;
  ini_file(path()).write_integer("SYSTEM", "INDEX", 1);
  EXPECT_NE(get(path()).find("INDEX=1"), std::string::npos);
  EXPECT_EQ(xattr_of(path(), "user.tovalin.note"), note);
  EXPECT_EQ(xattr_of(path(), "system.posix_acl_access"), user_acl);
  EXPECT_EQ(stat_of(path()).st_mode & 07777, mode);
}

// The folder's default ACL reaches every new file, the temporary one too;
// the sites file did not have it, and must not get it.
TEST_F(FileAttributes, FolderDefaultAclDoesNotLeakIntoTheFile) {
  put(path(), sites_text);
  ASSERT_EQ(::chmod(path().c_str(), 0600), 0);
  if (::setxattr(dir_.c_str(), "system.posix_acl_default", user_acl.data(), user_acl.size(), 0) !=
      0) {
    TOVALIN_CANNOT_RUN("the file system of " << dir_ << " takes no ACLs (" << std::strerror(errno)
                                             << ")");
  }
  ini_file(path()).write_integer("SYSTEM", "INDEX", 1);
  EXPECT_EQ(xattr_of(path(), "system.posix_acl_access"), "(none)");
  EXPECT_EQ(stat_of(path()).st_mode & 07777, 0600u);
}

// The calls that put a new file in place, failing as a full or failing disk
// makes them fail.
ssize_t write_fails(int, const void*, std::size_t) {
  errno = ENOSPC;
  return -1;
}
int fsync_fails(int) {
  errno = EIO;
  return -1;
}
int close_fails(int fd) {  // closed, but a write reported lost, as NFS does
  ::close(fd);
  errno = EIO;
  return -1;
}
int rename_fails(const char*, const char*) {
  errno = EXDEV;
  return -1;
}

// Each failure is reported with its errno, the old file keeps its bytes (a
// new one is not made) and no temporary file stays, with the writers' lock
// (the sites file) or without (an output file).
TEST_F(FileReplace, AFailedWriteSyncCloseOrRenameLeavesTheOldFileAndNoTemporary) {
  const file_calls& real = system_file_calls;
  const struct {
    const char* call;
    file_calls calls;
    int error;
  } failing[] = {
      {"write", {write_fails, real.fsync, real.close, real.rename}, ENOSPC},
      {"fsync", {real.write, fsync_fails, real.close, real.rename}, EIO},
      {"close", {real.write, real.fsync, close_fails, real.rename}, EIO},
      {"rename", {real.write, real.fsync, real.close, rename_fails}, EXDEV},
  };
  replace_options locked;
  locked.lock_wait = std::chrono::seconds(1);
  locked.read_limit = 1 << 20;
  const std::string lock = dir_ + "/.Tovalin.ini.lock";
  for (const auto& f : failing) {
    for (replace_options options : {output_file_options, locked}) {
      for (const bool exists : {true, false}) {
        SCOPED_TRACE(std::string(f.call) + (options.lock_wait ? " locked" : "") +
                     (exists ? " replacing" : " creating"));
        std::filesystem::remove(lock);
        std::filesystem::remove(path());
        if (exists) put(path(), sites_text);
        options.calls = &f.calls;
        try {
          replace_file(path(), "[SYSTEM]\nINDEX=9\n", options);
          ADD_FAILURE() << "no error";
        } catch (const file_error& e) {
          EXPECT_EQ(e.reason(), file_reason::io_error);
          EXPECT_EQ(e.system_error(), f.error);
        }
        EXPECT_EQ(std::filesystem::exists(path()), exists);
        if (exists) {
          EXPECT_EQ(get(path()), sites_text);
        }
        names expected = exists ? names{"Tovalin.ini"} : names{};
        if (options.lock_wait) expected.insert(expected.begin(), ".Tovalin.ini.lock");
        EXPECT_EQ(entries(), expected);
      }
    }
  }
}

TEST_F(FileReplace, TemporaryFilesOfACrashedWriterAreSwept) {
  put(path(), sites_text);
  for (const char* name :
       {".Tovalin.ini.tmp-99999", ".Tovalin.ini.tmp-1", ".Other.ini.tmp-5", "Tovalin.ini.tmp-7"}) {
    put(dir_ + "/" + name, "[half a file");
  }
  ini_file(path()).write_integer("SYSTEM", "INDEX", 1);
  EXPECT_EQ(entries(),
            (names{".Other.ini.tmp-5", ".Tovalin.ini.lock", "Tovalin.ini", "Tovalin.ini.tmp-7"}));
}

// Opening a FIFO for reading waits for a writer unless told not to; the
// sites file must not hang the window at start or at exit.
TEST_F(FileReplace, FifoNeitherBlocksReadingNorWriting) {
  ASSERT_EQ(::mkfifo(path().c_str(), 0644), 0);
  const int status = run_in_child(
      [this] {
        const ini_file read(path());
        if (!read.section_names().empty() || !read.read_problem() ||
            read.read_problem()->reason != file_reason::not_a_file) {
          return 1;
        }
        return write_outcome([this] { ini_file(path()).write_integer("SYSTEM", "INDEX", 1); });
      },
      std::chrono::seconds(20));
  EXPECT_EQ(status, refused_with(file_reason::not_a_file));
  EXPECT_TRUE(std::filesystem::is_fifo(path()));
}

}  // namespace
}  // namespace tovalin
