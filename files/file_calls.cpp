/*
 * Fills the table with the system's own four calls.
 */
#include "files/file_calls.h"

#include <unistd.h>

#include <cstdio>

namespace tovalin {

const file_calls system_file_calls = {::write, ::fsync, ::close, ::rename};

}  // namespace tovalin
