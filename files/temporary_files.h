#pragma once
// Temporary files that never outlive the process: removed when SIGINT,
// SIGTERM or SIGHUP ends it, and those of dead writers swept later.

#include <signal.h>

#include <ctime>
#include <string>

namespace tovalin {

// A temporary file's path, held from creation until the file is renamed or
// removed; if a termination signal arrives meanwhile, the signal handler
// removes the file, then the signal ends the process as it would have. The
// handlers are installed at the first registration, for each of the three
// signals whose disposition is still the default (one the program or its
// parent set, such as nohup's ignored SIGHUP, stays). At most 16 at once;
// beyond that a file is simply not registered.
class registered_temporary {
 public:
  explicit registered_temporary(const std::string& path);
  ~registered_temporary();
  registered_temporary(const registered_temporary&) = delete;
  registered_temporary& operator=(const registered_temporary&) = delete;

 private:
  int slot_;  // -1 when not registered
};

// Holds back SIGINT, SIGTERM and SIGHUP in this thread while it lives, so
// that a temporary file is registered before one of them can end the
// process; one that arrived meanwhile acts when it goes.
class signals_held {
 public:
  signals_held();
  ~signals_held();
  signals_held(const signals_held&) = delete;
  signals_held& operator=(const signals_held&) = delete;

 private:
  sigset_t previous_;
};

// "<name>.tmp-<pid>-XXXXXX": the template of a temporary file beside
// folder/name, for mkstemp, naming the process that writes it.
std::string temporary_template(const std::string& folder, const std::string& name);

// Removes the temporary files of folder/name (temporary_template's) that the
// user owns, whose writer is no longer running and which were last written
// more than max_age_seconds ago. The age guards a writer on another machine
// sharing the folder, whose process ids are not ours.
void sweep_dead_temporaries(const std::string& folder, const std::string& name,
                            std::time_t max_age_seconds = 3600);

}  // namespace tovalin
