#include "files/file_replace.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "files/file_attributes.h"
#include "files/file_links.h"
#include "files/temporary_files.h"

namespace tovalin {

namespace {

std::string error_text(int error) {
  return std::strerror(error);
}

// The file the links at path end at, refusing a link into /proc: such a
// path names an open file, never one to replace.
std::string replaced_file(const std::string& path) {
  const link_end end = resolve_links(path, path);
  if (end.in_proc) {
    throw file_error(path, file_reason::not_a_file,
                     "it names an open file (" + end.path + "), not a file to replace");
  }
  return end.path;
}

// Throws unless the folder takes a new file.
void check_folder_writable(const std::string& folder, const std::string& shown_path) {
  if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
    const int error = errno;
    throw file_error(
        shown_path, file_reason::folder_unwritable,
        "the folder " + folder + " does not take new files (" + error_text(error) + ")", error);
  }
}

// Removes what a writer that crashed between creating and renaming its
// temporary file left behind. Only the lock holder has a temporary file, so
// under the lock every one found is stale.
void sweep_temporary_files(const std::string& folder, const std::string& name) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  const std::string prefix = "." + name + ".tmp-";
  while (const dirent* entry = ::readdir(dir)) {
    if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) == 0) {
      ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
  }
  ::closedir(dir);
}

// 0666 less the process's umask: the mode of any new file.
mode_t new_file_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

void sync_folder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // durability of the rename only; the file is already complete
  ::close(fd);
}

}  // namespace

// The temporary file, removed unless renamed over the target, even when a
// termination signal ends the process.
struct replace_transaction::temporary_file {
  std::string path;
  int fd = -1;
  bool renamed = false;
  std::optional<registered_temporary> registered;

  ~temporary_file() {
    if (fd >= 0) ::close(fd);
    if (!renamed) ::unlink(path.c_str());
  }
};

replace_transaction::replace_transaction(const std::string& path, const replace_options& options)
    : path_(path),
      options_(options),
      target_(options.through_links ? replaced_file(path) : path),
      folder_(folder_of(target_)),
      name_(name_of(target_)) {
  if (options_.lock_wait) take_lock(*options_.lock_wait);
  if (options_.read_limit) {
    read_current(*options_.read_limit);
  } else {
    exists_ = ::stat(target_.c_str(), &current_.info) == 0;
    if (exists_ && options_.keep_owner_and_attributes) open_for_attributes();
  }
  check_replaceable();
}

replace_transaction::~replace_transaction() = default;

void replace_transaction::refuse(file_reason reason, const std::string& why, int error) const {
  throw file_error(path_, reason, why, error);
}

void replace_transaction::take_lock(std::chrono::milliseconds wait) {
  check_folder_writable(folder_, path_);
  lock_.emplace(folder_, name_, path_, wait);
  sweep_temporary_files(folder_, name_);
}

void replace_transaction::read_current(std::size_t limit) {
  file_.reset(::open(target_.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
  if (file_.get() < 0) {
    const int error = errno;
    if (error == ENOENT) return;
    refuse(error == ELOOP ? file_reason::not_a_file : file_reason::unreadable,
           "cannot open it (" + error_text(error) + ")", error);
  }
  exists_ = true;
  current_ = read_open_file(file_.get(), limit);
  if (current_.status != read_status::ok) {
    refuse(current_.reason, current_.why, current_.system_error);
  }
}

// The file's extended attributes are read through a descriptor.
void replace_transaction::open_for_attributes() {
  file_.reset(::open(target_.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
  if (file_.get() < 0) {
    const int error = errno;
    refuse(file_reason::attributes,
           "cannot open it to keep its attributes (" + error_text(error) + ")", error);
  }
}

void replace_transaction::check_replaceable() const {
  if (!exists_) return;
  const struct stat& info = current_.info;
  if (options_.refuse_hard_links && info.st_nlink > 1) {
    refuse(file_reason::hard_links,
           "it has " + std::to_string(info.st_nlink) + " hard links, which a new file would split");
  }
  if (!options_.refuse_read_only) return;
  // Write permission as the kernel would judge an open for writing, and no
  // write bit at all as a file marked read-only for everyone, root included.
  if (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) {
    const int error = errno;
    refuse(file_reason::read_only, error == EROFS ? "read-only file system" : "read-only file",
           error);
  }
  if ((info.st_mode & 0222) == 0) refuse(file_reason::read_only, "read-only file");
}

// Under the lock the temporary file has one name per process and is created
// anew with the permissions of a new file, which the kernel derives from the
// umask or the folder's default ACL. Without it mkstemp finds a unique name
// and creates it 0600; a new file then gets 0666 less the umask.
void replace_transaction::open_temporary(temporary_file& temp) const {
  if (!lock_) sweep_dead_temporaries(folder_, name_);
  const signals_held held;  // the file is registered before a signal can end us
  if (lock_) {
    temp.path = folder_ + "/." + name_ + ".tmp-" + std::to_string(::getpid());
    temp.fd = ::open(temp.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                     exists_ ? 0600 : 0666);
  } else {
    temp.path = temporary_template(folder_, name_);
    temp.fd = ::mkostemp(temp.path.data(), O_CLOEXEC);
  }
  if (temp.fd >= 0) temp.registered.emplace(temp.path);
  if (temp.fd < 0) {
    const int error = errno;
    temp.renamed = true;  // not ours to remove
    refuse(file_reason::folder_unwritable,
           "cannot create " + temp.path + " (" + error_text(error) + ")", error);
  }
  if (!lock_ && !exists_ && ::fchmod(temp.fd, new_file_mode()) != 0) {
    const int error = errno;
    refuse(file_reason::attributes, "cannot give it a new file's mode (" + error_text(error) + ")",
           error);
  }
}

void replace_transaction::keep_owner_and_xattrs(int temp_fd) const {
  const struct stat& old = current_.info;
  struct stat now;
  if (::fstat(temp_fd, &now) != 0) {
    const int error = errno;
    refuse(file_reason::io_error, error_text(error), error);
  }
  if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
      ::fchown(temp_fd, old.st_uid, old.st_gid) != 0) {
    const int error = errno;
    refuse(file_reason::attributes,
           "cannot keep its owner " + std::to_string(old.st_uid) + " and group " +
               std::to_string(old.st_gid) + " (" + error_text(error) + ")",
           error);
  }
  const xattr_failure failure = copy_xattrs(file_.get(), temp_fd);
  if (!failure.why.empty()) refuse(file_reason::attributes, failure.why, failure.error);
}

void replace_transaction::keep_attributes(int temp_fd) const {
  const struct stat& old = current_.info;
  // Owner first: chown clears set-id bits and file capabilities.
  if (options_.keep_owner_and_attributes) keep_owner_and_xattrs(temp_fd);
  if (::fchmod(temp_fd, old.st_mode & 07777) != 0) {
    const int error = errno;
    refuse(file_reason::attributes, "cannot keep its mode (" + error_text(error) + ")", error);
  }
}

void replace_transaction::sync_temporary(temporary_file& temp) const {
  if (options_.calls->fsync(temp.fd) != 0) {
    const int error = errno;
    refuse(file_reason::io_error, "cannot write " + temp.path + " (" + error_text(error) + ")",
           error);
  }
  const int closed = options_.calls->close(temp.fd);
  const int error = errno;
  temp.fd = -1;
  if (closed != 0) refuse(file_reason::io_error, "cannot write " + temp.path, error);
}

void replace_transaction::rename_temporary(temporary_file& temp) const {
  if (options_.calls->rename(temp.path.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    refuse(file_reason::io_error, "cannot rename the new file over it (" + error_text(error) + ")",
           error);
  }
  temp.renamed = true;
  temp.registered.reset();
}

void replace_transaction::start_temporary() {
  temp_ = std::make_unique<temporary_file>();
  open_temporary(*temp_);
  if (exists_) keep_attributes(temp_->fd);
}

void replace_transaction::append(std::string_view part) {
  try {
    if (!temp_) start_temporary();
    if (!write_all(temp_->fd, part, *options_.calls)) {
      const int error = errno;
      refuse(file_reason::io_error, "cannot write " + temp_->path + " (" + error_text(error) + ")",
             error);
    }
  } catch (...) {
    temp_.reset();
    throw;
  }
}

void replace_transaction::finish() {
  try {
    if (!temp_) start_temporary();
    sync_temporary(*temp_);
    rename_temporary(*temp_);
  } catch (...) {
    temp_.reset();
    throw;
  }
  temp_.reset();
  if (options_.sync_folder) sync_folder(folder_);
}

void replace_transaction::commit(std::string_view content) {
  append(content);
  finish();
}

void replace_file(const std::string& path, std::string_view content,
                  const replace_options& options) {
  replace_transaction(path, options).commit(content);
}

}  // namespace tovalin
