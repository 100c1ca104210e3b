// Output files (an almanac, an export): written whole or not at all, never
// over a file the command reads, into a FIFO or device as a stream, through
// links as the sites file is, keeping what the shell's `>` would keep, and
// leaving no temporary file behind even when a signal ends the writer.

#include "files/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "sites/sites_file_guard.h"
#include "support/cannot_run.h"
#include "support/sites_fixture.h"
#include "support/temp_dir.h"

namespace tovalin {
namespace {

using testing::refused_with;
using testing::run_in_child;
using testing::temp_working_dir;

struct stat status_of(const std::string& file) {
  struct stat info {};
  EXPECT_EQ(::lstat(file.c_str(), &info), 0) << file;
  return info;
}

mode_t mode_of(const std::string& file) {
  return status_of(file).st_mode & 07777;
}

std::vector<std::string> entries_in(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    names.push_back(e.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The writer's outcome in a child: 0 when written, 100 + the reason when
// refused, 99 for anything else.
int outcome_of(const std::function<void()>& write) {
  try {
    write();
    return 0;
  } catch (const file_error& e) {
    return 100 + static_cast<int>(e.reason());
  } catch (...) {
    return 99;
  }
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
  EXPECT_EQ(entries_in("."), std::vector<std::string>{"new.csv"});  // no temporary file stays
}

// As the sites file: the link stays, the file it ends at is replaced.
TEST(OutputFile, ASymbolicLinkIsKeptAndItsTargetReplaced) {
  const temp_working_dir dir;
  temp_working_dir::write("kept.ics", "old");
  std::filesystem::create_symlink("kept.ics", "year.ics");
  write_output_file("year.ics", "new");
  EXPECT_TRUE(std::filesystem::is_symlink("year.ics"));
  EXPECT_EQ(temp_working_dir::read("kept.ics"), "new");
}

TEST(OutputFile, AFailureNamesThePathAndTheReason) {
  const temp_working_dir dir;
  std::filesystem::create_directories("taken/inside");
  temp_working_dir::write("input.ini", "[Tokyo]\n");
  std::filesystem::create_symlink("input.ini", "link.ini");
  temp_working_dir::write("locked.csv", "old");
  ASSERT_EQ(::chmod("locked.csv", 0444), 0);
  temp_working_dir::write("twice.csv", "old");
  ASSERT_EQ(::link("twice.csv", "other-name.csv"), 0);
  const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, "socket");
  ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  const std::vector<std::string> inputs = {"input.ini"};
  const struct {
    const char* path;
    file_reason reason;
    const char* why;  // what() after "cannot write PATH: "
  } cases[] = {
      {"no/such/folder/march.csv", file_reason::folder_unwritable, std::strerror(ENOENT)},
      {"taken", file_reason::not_a_file, std::strerror(EISDIR)},
      // The command's own input, by its name or through a link: the shell
      // would truncate it before the command read it; we refuse.
      {"input.ini", file_reason::input_file,
       "it is input.ini, which the command reads; name another file"},
      {"link.ini", file_reason::input_file,
       "it is input.ini, which the command reads; name another file"},
      // No write bit at all: refused even for root, as the user marked it.
      {"locked.csv", file_reason::read_only, "read-only file"},
      {"twice.csv", file_reason::hard_links, "it has 2 hard links, which a new file would split"},
      {"socket", file_reason::not_a_file, "it is a socket"},  // neither a stream nor replaced
  };
  for (const auto& c : cases) {
    try {
      write_output_file(c.path, "bytes", inputs);
      ADD_FAILURE() << "wrote " << c.path;
    } catch (const file_error& e) {
      EXPECT_EQ(std::string(e.what()), std::string("cannot write ") + c.path + ": " + c.why);
      EXPECT_EQ(e.reason(), c.reason) << c.path;
    }
  }
  EXPECT_TRUE(std::filesystem::is_directory("taken/inside"));
  EXPECT_TRUE(std::filesystem::is_socket("socket"));
  ::close(listening);
  EXPECT_EQ(temp_working_dir::read("input.ini"), "[Tokyo]\n");
  EXPECT_EQ(temp_working_dir::read("locked.csv"), "old");
  EXPECT_EQ(temp_working_dir::read("twice.csv"), "old");
  EXPECT_EQ(entries_in("."),
            (std::vector<std::string>{"input.ini", "link.ini", "locked.csv", "other-name.csv",
                                      "socket", "taken", "twice.csv"}));
}

// A FIFO and a device are written into, never replaced: the reader gets the
// bytes and the node stays what it was.
TEST(OutputFile, AFifoAndADeviceAreWrittenAsStreams) {
  const temp_working_dir dir;
  ASSERT_EQ(::mkfifo("pipe", 0600), 0);
  std::string received;
  std::thread reader([&received] { received = temp_working_dir::read("pipe"); });
  write_output_file("pipe", "through the pipe\n");
  reader.join();
  EXPECT_EQ(received, "through the pipe\n");
  EXPECT_TRUE(S_ISFIFO(status_of("pipe").st_mode));

  write_output_file("/dev/null", "nothing");  // as root too: still the device
  EXPECT_TRUE(S_ISCHR(status_of("/dev/null").st_mode));
}

// A stream that fails (/dev/full: every write ENOSPC) is reported, not
// taken as written.
TEST(OutputFile, AFailedWriteIntoAStreamIsReported) {
  try {
    write_output_file("/dev/full", "koyomi");
    ADD_FAILURE() << "no error";
  } catch (const file_error& e) {
    EXPECT_EQ(std::string(e.what()),
              std::string("cannot write /dev/full: ") + std::strerror(ENOSPC));
    EXPECT_EQ(e.reason(), file_reason::io_error);
    EXPECT_EQ(e.system_error(), ENOSPC);
  }
}

// /proc/PID/fd/N of another process names the file it holds open: written
// into without truncation it would keep old bytes past the new ones, and
// it is not the user's to name. Refused, the file as it was.
TEST(OutputFile, AnotherProcesssOpenFileThroughProcIsRefused) {
  const temp_working_dir dir;
  temp_working_dir::write("held.txt", "the other process's bytes, longer than the new ones");
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    const int fd = ::open("held.txt", O_WRONLY | O_APPEND);
    if (::write(ready[1], &fd, sizeof fd) != sizeof fd) ::_exit(1);
    ::pause();
    ::_exit(0);
  }
  int fd = -1;
  ASSERT_EQ(::read(ready[0], &fd, sizeof fd), static_cast<ssize_t>(sizeof fd));
  ASSERT_GE(fd, 0);
  const std::string held = "/proc/" + std::to_string(holder) + "/fd/" + std::to_string(fd);
  EXPECT_EQ(outcome_of([&held] { write_output_file(held, "new"); }),
            refused_with(file_reason::not_a_file));
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  EXPECT_EQ(temp_working_dir::read("held.txt"),
            "the other process's bytes, longer than the new ones");
  EXPECT_EQ(entries_in("."), std::vector<std::string>{"held.txt"});
}

// The sites file's own protection: a signal between the temporary file's
// creation and its rename still removes it.
TEST(OutputFile, ATerminationSignalDuringAWriteLeavesNoTemporaryFile) {
  const temp_working_dir dir;
  temp_working_dir::write("year.csv", "old");
  const pid_t pid = ::fork();
  if (pid == 0) {
    output_file out("year.csv");
    out.write("half of it");
    ::kill(::getpid(), SIGTERM);
    ::_exit(0);  // not reached: SIGTERM ends the writer
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  EXPECT_EQ(entries_in("."), std::vector<std::string>{"year.csv"});
  EXPECT_EQ(temp_working_dir::read("year.csv"), "old");
}

// A writer killed outright leaves its temporary file; the next writer of
// the same file removes it once its process is gone and an hour has passed
// (a writer on another machine has process ids that are not ours).
TEST(OutputFile, TemporaryFilesOfDeadWritersAreSwept) {
  const temp_working_dir dir;
  const pid_t dead = ::fork();
  if (dead == 0) ::_exit(0);
  ::waitpid(dead, nullptr, 0);
  const std::string dead_old = "year.csv.tmp-" + std::to_string(dead) + "-abcdef";
  const std::string dead_new = "year.csv.tmp-" + std::to_string(dead) + "-ghijkl";
  const std::string alive_old = "year.csv.tmp-" + std::to_string(::getpid()) + "-mnopqr";
  for (const std::string& name : {dead_old, dead_new, alive_old}) {
    temp_working_dir::write(name, "half");
  }
  const struct timespec two_hours_ago[2] = {{::time(nullptr) - 7200, 0},
                                            {::time(nullptr) - 7200, 0}};
  for (const std::string& name : {dead_old, alive_old}) {
    ASSERT_EQ(::utimensat(AT_FDCWD, name.c_str(), two_hours_ago, 0), 0);
  }
  write_output_file("year.csv", "whole");
  std::vector<std::string> kept = {"year.csv", dead_new, alive_old};
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(entries_in("."), kept);
}

// In /tmp anyone may plant a link; the kernel follows one there only for
// its owner or the folder's, and so does the writer, which resolves links
// itself. Root writing through a stranger's link would overwrite the file
// it names.
TEST(OutputFile, AStrangersLinkInAStickyFolderIsNotFollowed) {
  if (::geteuid() != 0) TOVALIN_CANNOT_RUN("needs root to own a link as another user");
  const temp_working_dir dir;
  ASSERT_EQ(::chmod(".", 01777), 0);
  temp_working_dir::write("victim", "root's own");
  ASSERT_EQ(::chmod("victim", 0600), 0);
  std::filesystem::create_symlink(dir.path() / "victim", "Tovalin.ini");
  std::filesystem::create_symlink(dir.path() / "victim", "year.csv");
  ASSERT_EQ(::lchown("Tovalin.ini", 65534, 65534), 0);
  ASSERT_EQ(::lchown("year.csv", 65534, 65534), 0);

  EXPECT_EQ(outcome_of([] { write_output_file("year.csv", "almanac"); }),
            refused_with(file_reason::untrusted_link));
  EXPECT_EQ(outcome_of([] { ini_file("Tovalin.ini").write_integer("SYSTEM", "INDEX", 1); }),
            refused_with(file_reason::untrusted_link));
  EXPECT_EQ(temp_working_dir::read("victim"), "root's own");

  ASSERT_EQ(::lchown("year.csv", 0, 0), 0);  // root's own link is followed
  write_output_file("year.csv", "almanac");
  EXPECT_EQ(temp_working_dir::read("victim"), "almanac");
}

TEST(OutputFile, RootKeepsAnotherUsersOwnerAndMode) {
  if (::geteuid() != 0) TOVALIN_CANNOT_RUN("needs root to own files as others");
  const temp_working_dir dir;
  temp_working_dir::write("theirs.csv", "old");
  ASSERT_EQ(::chown("theirs.csv", 12345, 23456), 0);
  ASSERT_EQ(::chmod("theirs.csv", 0640), 0);
  write_output_file("theirs.csv", "new");
  const struct stat after = status_of("theirs.csv");
  EXPECT_EQ(after.st_uid, 12345u);
  EXPECT_EQ(after.st_gid, 23456u);
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  EXPECT_EQ(temp_working_dir::read("theirs.csv"), "new");
}

// A full disk, as a file-size limit gives it: every writer reports the
// failed write and leaves the old file whole, with no temporary file.
TEST(OutputFile, AFullDiskLeavesTheFileAndNoTemporary) {
  const temp_working_dir dir;
  const std::string old_sites = "[SYSTEM]\nINDEX=0\n[Tokyo]\nIDO=35.6895\nKEIDO=139.6917\n";
  temp_working_dir::write("Tovalin.ini", old_sites);
  temp_working_dir::write("year.csv", "old");
  const std::string big(8192, 'x');
  const auto limited = [](const std::function<void()>& write) {
    return run_in_child([&write] {
      ::signal(SIGXFSZ, SIG_IGN);
      const struct rlimit limit = {1024, 1024};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      return outcome_of(write);
    });
  };
  EXPECT_EQ(limited([&big] { write_output_file("year.csv", big); }),
            refused_with(file_reason::io_error));
  EXPECT_EQ(limited([&big] {
              update_ini_file("Tovalin.ini", [&big](ini_editor& editor) {
                editor.set_value("Tokyo", "NOTE", big);
              });
            }),
            refused_with(file_reason::io_error));
  EXPECT_EQ(temp_working_dir::read("year.csv"), "old");
  EXPECT_EQ(temp_working_dir::read("Tovalin.ini"), old_sites);
  EXPECT_EQ(entries_in("."),
            (std::vector<std::string>{".Tovalin.ini.lock", "Tovalin.ini", "year.csv"}));
}

// The guard of every -o and export: a sites file under any spelling of its
// path, and any file that reads as one, are refused before a byte is written.
TEST(OutputFile, TheSitesGuardRefusesEverySitesFileUnderAnySpelling) {
  const temp_working_dir dir;
  const std::string sites = "[Osaka]\nIDO=34.6937\nKEIDO=135.5023\n";
  temp_working_dir::write("Tovalin.ini", sites);
  temp_working_dir::write("club.ini", "[SYSTEM]\r\nindex = 2\r\n");
  temp_working_dir::write("notes.ini", "[Osaka]\nNOTE=castle\n");  // no IDO, KEIDO or INDEX
  std::filesystem::create_directory("sub");
  std::filesystem::create_symlink("../Tovalin.ini", "sub/link.ini");
  ASSERT_EQ(::link("Tovalin.ini", "hard.ini"), 0);
  const output_guard guard = window_sites_guard();
  const std::string kept = "it is ./Tovalin.ini, the window's sites file; choose another file";
  const std::pair<std::string, std::string> refused[] = {
      {"Tovalin.ini", kept},
      {"sub/../Tovalin.ini", kept},
      {"/proc/self/cwd/Tovalin.ini", kept},
      {"sub/link.ini", kept},
      {"hard.ini", kept},
      {"club.ini", "it holds sites (it reads as a sites file); choose another file"},
  };
  for (const auto& [path, why] : refused) {
    try {
      write_output_file(path, "almanac", guard);
      ADD_FAILURE() << "wrote " << path;
    } catch (const file_error& e) {
      EXPECT_EQ(std::string(e.what()), "cannot write " + path + ": " + why);
      EXPECT_EQ(e.reason(), file_reason::input_file) << path;
    }
  }
  EXPECT_EQ(temp_working_dir::read("Tovalin.ini"), sites);
  EXPECT_EQ(temp_working_dir::read("club.ini"), "[SYSTEM]\r\nindex = 2\r\n");
  write_output_file("notes.ini", "almanac", guard);
  write_output_file("new.txt", "almanac", guard);
  EXPECT_EQ(temp_working_dir::read("notes.ini"), "almanac");
  EXPECT_EQ(temp_working_dir::read("new.txt"), "almanac");
}

}  // namespace
}  // namespace tovalin
