/*
 * Gives each file_reason its script token and builds the exception that carries a failed write.
 * The token comes from a linear search of a small table; the exception either composes its message
 * from path and reason text or takes over an earlier failure under a new message.
 */
#include "files/file_error.h"

namespace tovalin {

namespace {

struct reason_row {
  file_reason reason;
  const char* token;
};

const reason_row reason_tokens[] = {
    {file_reason::missing, "missing"},
    {file_reason::not_a_file, "not-a-file"},
    {file_reason::unreadable, "unreadable"},
    {file_reason::too_large, "too-large"},
    {file_reason::read_only, "read-only"},
    {file_reason::folder_unwritable, "folder-unwritable"},
    {file_reason::hard_links, "hard-links"},
    {file_reason::untrusted_link, "untrusted-link"},
    {file_reason::input_file, "input-file"},
    {file_reason::attributes, "attributes"},
    {file_reason::encoding, "encoding"},
    {file_reason::bad_name, "bad-name"},
    {file_reason::invalid_edit, "invalid-edit"},
    {file_reason::lock_timeout, "lock-timeout"},
    {file_reason::io_error, "io-error"},
};

}  // namespace

const char* reason_token(file_reason reason) {
  for (const reason_row& row : reason_tokens) {
    if (row.reason == reason) return row.token;
  }
  // Reached only by a value without a row: a reason added to the enum needs one in the table too,
  // as nothing checks this at compile time.
  return "unknown";
}

file_error::file_error(const std::string& path, file_reason reason, const std::string& why,
                       int system_error)
    : platform_error(path + ": cannot write: " + why),
      path_(path),
      reason_(reason),
      detail_(path + ": cannot write: " + why),
      why_(why),
      system_error_(system_error) {}

// Only what() changes; detail() keeps the text composed for the first failure.
file_error::file_error(const file_error& failure, const std::string& message)
    : platform_error(message),
      path_(failure.path_),
      reason_(failure.reason_),
      detail_(failure.detail_),
      why_(failure.why_),
      system_error_(failure.system_error_) {}

}  // namespace tovalin
