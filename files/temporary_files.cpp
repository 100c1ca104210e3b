/*
 * Keeps a fixed table of paths that a signal handler can unlink without allocating. Registering a
 * path claims a slot, copies the path in and then publishes it; destroying the registration
 * withdraws it. A caller holds the signals with signals_held, creates the file from
 * temporary_template, registers it and lets the signals go. What a killed process leaves behind is
 * recognised later by the pid in its name and removed by sweep_dead_temporaries.
 */
#include "files/temporary_files.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <cstring>
#include <mutex>

namespace tovalin {

namespace {

// Slots the signal handler reads: a path is usable once `ready` is set, and
// only unlink (async-signal-safe) is called on it.
struct temporary_slot {
  std::atomic<bool> taken{false};
  std::atomic<bool> ready{false};
  char path[PATH_MAX]{};
};
constexpr int slot_count = 16;
// constinit: zeros in .bss, untouched until used. A constructor run at start
// would write into each of these 64 KiB's 16 pages, in every process.
constinit temporary_slot slots[slot_count];

constexpr int ending_signals[] = {SIGINT, SIGTERM, SIGHUP};

void remove_and_end(int signal_number) {
  const int saved = errno;
  for (temporary_slot& slot : slots) {
    if (slot.ready.load()) ::unlink(slot.path);
  }
  errno = saved;
  // SA_RESETHAND restored the default action and SA_NODEFER lets it act now.
  ::raise(signal_number);
}

void install_handlers() {
  for (const int s : ending_signals) {
    struct sigaction current {};
    if (::sigaction(s, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
    struct sigaction action {};
    action.sa_handler = remove_and_end;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    ::sigaction(s, &action, nullptr);
  }
}

// The writer's pid in "<pid>-XXXXXX", or 0.
pid_t writer_of(const char* rest) {
  const char* end = rest + std::strlen(rest);
  pid_t pid = 0;
  // For "4321-a1B2c3" the parse stops at the dash with 7 characters left, so 4321 is returned;
  // "4321-a1B2c3.bak" leaves 11 and gives 0.
  const auto [after, ec] = std::from_chars(rest, end, pid);
  if (ec != std::errc() || pid <= 0 || end - after != 7 || *after != '-') return 0;
  return pid;
}

bool running(pid_t pid) {
  // Signal 0 only tests for the process. A failure such as EPERM means that it exists under
  // another user, so ESRCH alone counts as gone.
  return ::kill(pid, 0) == 0 || errno != ESRCH;
}

}  // namespace

registered_temporary::registered_temporary(const std::string& path) : slot_(-1) {
  static std::once_flag installed;
  std::call_once(installed, install_handlers);
  if (path.size() >= PATH_MAX) return;
  for (int i = 0; i < slot_count; ++i) {
    // Reset on each turn, because a failed exchange writes the true it found into expected.
    bool expected = false;
    if (!slots[i].taken.compare_exchange_strong(expected, true)) continue;
    std::memcpy(slots[i].path, path.c_str(), path.size() + 1);
    slots[i].ready.store(true);
    slot_ = i;
    return;
  }
}

registered_temporary::~registered_temporary() {
  if (slot_ < 0) return;
  // Cleared before taken: once taken is false another thread may overwrite the path, and the
  // handler must not unlink a half-written one.
  slots[slot_].ready.store(false);
  slots[slot_].taken.store(false);
}

signals_held::signals_held() {
  sigset_t held;
  sigemptyset(&held);
  for (const int s : ending_signals) sigaddset(&held, s);
  ::pthread_sigmask(SIG_BLOCK, &held, &previous_);
}

signals_held::~signals_held() {
  ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

std::string temporary_template(const std::string& folder, const std::string& name) {
  return folder + "/" + name + ".tmp-" + std::to_string(::getpid()) + "-XXXXXX";
}

void sweep_dead_temporaries(const std::string& folder, const std::string& name,
                            std::time_t max_age_seconds) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  const std::string prefix = name + ".tmp-";
  const std::time_t now = std::time(nullptr);
  while (const dirent* entry = ::readdir(dir)) {
    if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) != 0) continue;
    const pid_t pid = writer_of(entry->d_name + prefix.size());
    struct stat info;
    // The order matters: info is read only after fstatat has filled it. Links are not followed, so
    // a symbolic link fails the regular-file test, and a file exactly max_age_seconds old is kept.
    if (pid == 0 || running(pid) ||
        ::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() ||
        now - info.st_mtime <= max_age_seconds) {
      continue;
    }
    ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}

}  // namespace tovalin
