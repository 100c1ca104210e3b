/*
 * Maps each failure reason to its script token through one table, and builds the write exception,
 * whose two texts serve different readers.
 */
#include "sites/errors.h"

namespace tovalin {

namespace {

struct reason_row {
  sites_reason reason;
  const char* token;
};

// Searched by value, so row order is free; a new enumerator needs a row here.
const reason_row reason_tokens[] = {
    {sites_reason::missing, "missing"},
    {sites_reason::not_a_file, "not-a-file"},
    {sites_reason::unreadable, "unreadable"},
    {sites_reason::too_large, "too-large"},
    {sites_reason::read_only, "read-only"},
    {sites_reason::folder_unwritable, "folder-unwritable"},
    {sites_reason::hard_links, "hard-links"},
    {sites_reason::attributes, "attributes"},
    {sites_reason::encoding, "encoding"},
    {sites_reason::bad_name, "bad-name"},
    {sites_reason::invalid_edit, "invalid-edit"},
    {sites_reason::lock_timeout, "lock-timeout"},
    {sites_reason::io_error, "io-error"},
};

}  // namespace

const char* reason_token(sites_reason reason) {
  for (const reason_row& row : reason_tokens) {
    if (row.reason == reason) return row.token;
  }
  // Reached only by a value that has no row above.
  return "unknown";
}

// The cause goes into detail_ alone, so what() names the path but not why.
sites_error::sites_error(const std::string& path, sites_reason reason, const std::string& why)
    : platform_error(path + " に書き込めません"),
      reason_(reason),
      detail_(path + ": cannot write: " + why) {}

}  // namespace tovalin
