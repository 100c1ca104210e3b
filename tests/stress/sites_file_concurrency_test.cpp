// Two processes writing the sites file at once, as two windows closing
// together or a window and a tool would: a thousand rounds each, every round
// reading the file without the lock (it must always be whole) and then, as
// one update under the lock, adding one to the process's own counter. At the
// end both counters must stand at the number of rounds (no update lost) and
// every other byte must be as it was. Once on a plain file, once with one
// process writing through a symbolic link from another folder.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sites/ini_file.h"

namespace tovalin {
namespace {

constexpr int rounds = 1000;
constexpr int writers = 2;

const std::string head = "; shared sites\r\n[大阪]\r\nIDO=34.6937\r\nKEIDO=135.5023\r\n";
const std::string tail = "[SYSTEM]\r\nINDEX=0 ; kept as it is\r\n";

std::string file_with(int first, int second) {
  return head + "[Counters]\r\nP0=" + std::to_string(first) + "\r\nP1=" + std::to_string(second) +
         "\r\n" + tail;
}

std::string read_all(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Exit statuses of a writer.
enum writer_status { done = 0, torn = 1, lost = 2, refused = 3 };

// P0, P1: built by appending, since GCC 12 warns falsely (-Wrestrict) about
// "literal" + std::string in Release builds.
std::string counter_key(int id) {
  std::string key = "P";
  return key.append(std::to_string(id));
}

// One writer's rounds; its counter is P<id>, which no other process touches.
// moves counts the rounds in which the other writer's counter had changed
// since the round before: proof that the two ran interleaved.
writer_status write_rounds(const std::string& path, int id, int& moves) {
  const std::string key = counter_key(id);
  const std::string other_key = counter_key(1 - id);
  int other_before = -1;
  moves = 0;
  for (int round = 0; round < rounds; ++round) {
    const std::string seen = read_all(path);
    const bool whole = seen.size() > head.size() + tail.size() && seen.rfind(head, 0) == 0 &&
                       seen.compare(seen.size() - tail.size(), tail.size(), tail) == 0;
    if (!whole) return torn;
    const ini_file seen_file = ini_file::from_text(path, seen);
    if (seen_file.read_integer("Counters", key, -1) != round) return lost;
    const int other = seen_file.read_integer("Counters", other_key, -1);
    if (round > 0 && other != other_before) ++moves;
    other_before = other;
    bool counted = true;
    try {
      update_ini_file(path, [&](ini_editor& e) {
        const int count = e.file().read_integer("Counters", key, -1);
        counted = count == round;
        e.set_value("Counters", key, std::to_string(count + 1));
      });
    } catch (const sites_error& e) {
      std::fprintf(stderr, "writer %d, round %d: %s\n", id, round, e.detail().c_str());
      return refused;
    }
    if (!counted) return lost;
  }
  return done;
}

class SitesFileConcurrency : public ::testing::Test {
 protected:
  // On tmpfs when there is one: every update syncs the file and its folder,
  // which on a disk costs some 10 ms and says nothing about the locking.
  void SetUp() override {
    std::error_code error;
    std::filesystem::path base = "/dev/shm";
    if (!std::filesystem::is_directory(base, error) || ::access(base.c_str(), W_OK) != 0) {
      base = std::filesystem::temp_directory_path();
    }
    std::string pattern = (base / "tovalin-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  // Runs one writer per path, all let go together; their statuses. Sets
  // seconds_, and moves_: the rounds that saw the other writer's count move.
  std::vector<int> run_writers(const std::vector<std::string>& paths) {
    int start_gate[2];
    EXPECT_EQ(::pipe(start_gate), 0);
    std::vector<pid_t> children;
    for (int id = 0; id < writers; ++id) {
      const pid_t pid = ::fork();
      if (pid == 0) {
        ::close(start_gate[1]);
        char ignored;
        (void)!::read(start_gate[0], &ignored, 1);  // end of file once all are forked
        int moves = 0;
        const writer_status status = write_rounds(paths[static_cast<std::size_t>(id)], id, moves);
        std::ofstream(moves_record(id)) << moves;
        ::_exit(status);
      }
      children.push_back(pid);
    }
    const auto start = std::chrono::steady_clock::now();
    ::close(start_gate[1]);
    ::close(start_gate[0]);
    std::vector<int> statuses;
    for (const pid_t pid : children) {
      int status = 0;
      ::waitpid(pid, &status, 0);
      statuses.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    }
    seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    moves_ = 0;
    for (int id = 0; id < writers; ++id) {
      const std::string record = moves_record(id);
      moves_ += std::atoi(read_all(record).c_str());
      std::filesystem::remove(record);
    }
    return statuses;
  }

  std::string moves_record(int id) const {
    std::string record = dir_;
    return record.append("/moves-").append(std::to_string(id));
  }

  void report(const char* what) {
    const int total = writers * rounds;
    std::printf(
        "sites file, %s: %d processes x %d rounds = %d updates in %.2f s (%.0f per second); "
        "%d rounds saw the other writer's count move\n",
        what, writers, rounds, total, seconds_, total / seconds_, moves_);
    RecordProperty(std::string(what) + " seconds", std::to_string(seconds_));
    // Had the writers not overlapped, the test would prove nothing of the lock.
    EXPECT_GT(moves_, 0);
  }

  static std::vector<std::string> entries_of(const std::string& folder) {
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
      found.push_back(e.path().filename().string());
    }
    std::sort(found.begin(), found.end());
    return found;
  }

  std::string dir_;
  double seconds_ = 0;
  int moves_ = 0;
};

TEST_F(SitesFileConcurrency, TwoWritersOnAPlainFileLoseNoUpdate) {
  const std::string path = dir_ + "/Tovalin.ini";
  std::ofstream(path, std::ios::binary) << file_with(0, 0);
  EXPECT_EQ(run_writers({path, path}), (std::vector<int>{done, done}));
  report("plain file");
  EXPECT_EQ(read_all(path), file_with(rounds, rounds));
  EXPECT_EQ(entries_of(dir_), (std::vector<std::string>{".Tovalin.ini.lock", "Tovalin.ini"}));
}

TEST_F(SitesFileConcurrency, WritersThroughALinkAndDirectLoseNoUpdate) {
  std::filesystem::create_directory(dir_ + "/data");
  std::filesystem::create_directory(dir_ + "/work");
  const std::string target = dir_ + "/data/sites.ini";
  const std::string link = dir_ + "/work/Tovalin.ini";
  std::ofstream(target, std::ios::binary) << file_with(0, 0);
  std::filesystem::create_symlink("../data/sites.ini", link);
  EXPECT_EQ(run_writers({link, target}), (std::vector<int>{done, done}));
  report("symbolic link and target");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(read_all(target), file_with(rounds, rounds));
  EXPECT_EQ(entries_of(dir_ + "/data"), (std::vector<std::string>{".sites.ini.lock", "sites.ini"}));
  EXPECT_EQ(entries_of(dir_ + "/work"), (std::vector<std::string>{"Tovalin.ini"}));
}

}  // namespace
}  // namespace tovalin
