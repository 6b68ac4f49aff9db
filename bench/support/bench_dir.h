// The benchmarks' own folders and child runs: every benchmark works in a new directory of its
// own under the temporary folder (mkdtemp), so that two runs on one machine never share one, and
// runs a program as a child process so that its time and its peak memory are its own.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace benchsupport {

// A new directory under the temporary folder, removed with its contents when this ends.
class BenchDir {
 public:
  explicit BenchDir(const std::string& name) {
    std::string pattern = (std::filesystem::temp_directory_path() / (name + "_XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::perror("mkdtemp");
      std::exit(1);
    }
    path_ = pattern;
  }
  ~BenchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  BenchDir(const BenchDir&) = delete;
  BenchDir& operator=(const BenchDir&) = delete;

  // The directory, without a closing separator.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

struct ChildRun {
  double seconds = 0;
  long peakKb = 0;  // the child's peak resident size
  int status = -1;  // the exit status, -1 when it did not exit
};

// Runs argv (argv[0] a path) with standard output and error on /dev/null, to its end.
inline ChildRun runChild(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  ChildRun run;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid;
  if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) == 0) {
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) == pid) {
      run.peakKb = usage.ru_maxrss;
      if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    }
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

// Runs a shell command; ends the benchmark when it fails.
inline void shell(const std::string& command) {
  if (std::system(command.c_str()) != 0) {
    std::fprintf(stderr, "failed: %s\n", command.c_str());
    std::exit(1);
  }
}

// The office sizes of a benchmark's command line (--clients N ...), 10 000 and 100 000 when none
// is given; another argument ends the benchmark with its usage.
inline std::vector<uint64_t> clientSizes(int argc, char** argv, const char* name) {
  std::vector<uint64_t> sizes;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--clients" && i + 1 < argc) {
      sizes.push_back(std::strtoull(argv[++i], nullptr, 10));
    } else {
      std::fprintf(stderr, "usage: %s [--clients N ...]\n", name);
      std::exit(64);
    }
  }
  if (sizes.empty()) sizes = {10000, 100000};
  return sizes;
}

// An office of qkseed in dir: per client 20 fees, 10 costs and 5 ledger records, seed 7.
inline void seedOffice(const std::string& binDir, const std::string& dir, uint64_t clients) {
  const auto count = [&](uint64_t per) { return std::to_string(per * clients); };
  shell(binDir + "/qkseed --quiet --out " + dir + " --clients " + count(1) + " --fees " +
        count(20) + " --costs " + count(10) + " --ledger " + count(5) + " --seed 7");
}

}  // namespace benchsupport
