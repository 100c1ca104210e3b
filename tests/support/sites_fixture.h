#pragma once
// A fresh directory per test, with the sites file inside it at path().

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "sites/ini_file.h"
#include "sites/sites_error.h"

namespace tovalin::testing {

using names = std::vector<std::string>;

// What a folder holds after writes of its sites file: the file and the
// writers' lock file, which stays, and no temporary file.
inline const names file_and_lock = {".Tovalin.ini.lock", "Tovalin.ini"};

// Shift_JIS names whose second bytes are '\' (0x5C), '[' (0x5B), ']' (0x5D)
// and ASCII letters: 表 95 5C, ソ 83 5C, ー 81 5B, ゾ 83 5D, ア 83 41,
// ヂ 83 61, 地 92 6E, 点 93 5F.
inline const std::string sjis_file =
    "[SYSTEM]\r\n"
    "INDEX=1\r\n"
    "; \x95\x5C\x83\x5C\r\n"
    "[\x95\x5C\x83\x5C\x81\x5B]\r\n"
    "IDO=35.5\r\n"
    "KEIDO=139.25\r\n"
    "[\x83\x5D]\r\n"
    "  IDO = -33.75 \r\n"
    "[\x83\x41]\r\n"
    "IDO=1\r\n"
    "[\x83\x61]\r\n"
    "IDO=2\r\n"
    "[\x92\x6E\x93\x5F]\r\n"
    "IDO=3\r\n";

class SitesFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = ::testing::TempDir() + "sites_file_XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  std::string path() const { return dir_ + "/Tovalin.ini"; }

  static void put(const std::string& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good());
  }
  static std::string get(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // Everything in the directory, to catch left-over temporary files.
  names entries() const {
    names found;
    for (const auto& e : std::filesystem::directory_iterator(dir_)) {
      found.push_back(e.path().filename().string());
    }
    std::sort(found.begin(), found.end());
    return found;
  }

  ini_file load(const std::string& bytes) {
    put(path(), bytes);
    return ini_file(path());
  }

  std::string dir_;
};

// Runs body in a child process and returns its exit status, or -1 when it
// has not ended within timeout (it is then killed): for what must not block,
// and for what runs as another user.
inline int run_in_child(const std::function<int()>& body,
                        std::chrono::seconds timeout = std::chrono::seconds(30)) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(body());
  if (pid < 0) return -2;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return -1;
    }
    ::usleep(1000);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -3;
}

// A child's exit status for the outcome of a write: 0 done, 100 + the
// reason when refused with sites_error, 99 for any other failure.
inline int write_outcome(const std::function<void()>& write) {
  try {
    write();
    return 0;
  } catch (const sites_error& e) {
    return 100 + static_cast<int>(e.reason());
  } catch (...) {
    return 99;
  }
}

inline int refused_with(file_reason reason) {
  return 100 + static_cast<int>(reason);
}

}  // namespace tovalin::testing
