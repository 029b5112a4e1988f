// Pairs the wall times of whole runs of programs on small inputs, where
// starting the process is most of the cost: each round runs every PROGRAM
// once on each INPUT (standard output to /dev/null), in turn, RUNS rounds
// over. Prints, for each input and program, the median wall time of one run,
// the median over the rounds of its ratio to the last program's time in the
// same round, with the tenth and the ninth tenth of those ratios. (A spawned
// child's peak memory counts the parent's before its exec, so peak memory is
// measured elsewhere.)
//   startup RUNS INPUT... -- PROGRAM...
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

double now() {
  timespec at{};
  ::clock_gettime(CLOCK_MONOTONIC, &at);
  return static_cast<double>(at.tv_sec) + static_cast<double>(at.tv_nsec) * 1e-9;
}

double runonce(const std::string &program, const std::string &input) {
  const int in = ::open(input.c_str(), O_RDONLY);
  const int out = ::open("/dev/null", O_WRONLY);
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_adddup2(&actions, in, 0);
  ::posix_spawn_file_actions_adddup2(&actions, out, 1);
  char *argv[] = {const_cast<char *>(program.c_str()), nullptr};
  const double start = now();
  pid_t child = -1;
  if (::posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ) != 0) {
    std::fprintf(stderr, "cannot start %s\n", program.c_str());
    std::exit(1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  const double seconds = now() - start;
  ::posix_spawn_file_actions_destroy(&actions);
  ::close(in);
  ::close(out);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed on %s\n", program.c_str(), input.c_str());
    std::exit(1);
  }
  return seconds;
}

double quantile(std::vector<double> values, double at) {
  std::sort(values.begin(), values.end());
  const auto index =
      static_cast<std::size_t>(std::lround(at * static_cast<double>(values.size() - 1)));
  return values[index];
}

} // namespace

int main(int argc, char **argv) {
  std::vector<std::string> inputs;
  std::vector<std::string> programs;
  bool afterdashes = false;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) {
      afterdashes = true;
    } else {
      (afterdashes ? programs : inputs).emplace_back(argv[i]);
    }
  }
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 0;
  if (rounds < 1 || inputs.empty() || programs.empty()) {
    std::fprintf(stderr, "usage: startup RUNS INPUT... -- PROGRAM...\n");
    return 2;
  }
  std::printf("%-28s %-40s %9s %7s %-11s\n", "input", "program", "median_ms", "x_last", "x_spread");
  for (const std::string &input : inputs) {
    const std::string name = input.substr(input.find_last_of('/') + 1);
    std::vector<std::vector<double>> runs(programs.size());
    for (int round = 0; round < rounds; ++round) {
      for (std::size_t p = 0; p < programs.size(); ++p) {
        runs[p].push_back(runonce(programs[p], input));
      }
    }
    for (std::size_t p = 0; p < programs.size(); ++p) {
      std::vector<double> ratios;
      ratios.reserve(runs[p].size());
      for (int round = 0; round < rounds; ++round) {
        ratios.push_back(runs[p][round] / runs.back()[round]);
      }
      const std::string spread = std::to_string(quantile(ratios, 0.1)).substr(0, 4) + "-" +
                                 std::to_string(quantile(ratios, 0.9)).substr(0, 4);
      std::printf("%-28s %-40s %9.3f %7.3f %-11s\n", name.c_str(), programs[p].c_str(),
                  quantile(runs[p], 0.5) * 1e3, quantile(ratios, 0.5), spread.c_str());
    }
  }
  return 0;
}
