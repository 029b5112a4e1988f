// Runs the built programs as a user would: input from a file, output to a
// file, arguments, limits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Outcome {
  int status = -1;
  std::string out;
};

std::string readfile(const std::string &path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

class TempFile {
public:
  TempFile() {
    std::string pattern = testing::TempDir() + "treetoolsXXXXXX";
    const int fd = ::mkstemp(pattern.data());
    ::close(fd);
    path_ = pattern;
  }
  ~TempFile() { ::unlink(path_.c_str()); }
  const std::string &path() const { return path_; }

private:
  std::string path_;
};

// Runs `program` with standard input from `inputpath` and standard output to
// `outputpath` (a temporary file when empty), under an address-space limit.
Outcome runprogram(const std::string &program, const std::string &inputpath,
                   const std::vector<std::string> &args = {}, rlim_t addresslimit = RLIM_INFINITY,
                   std::string outputpath = {}) {
  TempFile output;
  if (outputpath.empty()) {
    outputpath = output.path();
  }
  const pid_t child = ::fork();
  if (child == 0) {
    const int in = ::open(inputpath.c_str(), O_RDONLY);
    const int out = ::open(outputpath.c_str(), O_WRONLY | O_TRUNC);
    if (in < 0 || out < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0) {
      ::_exit(127);
    }
    const rlimit limit{addresslimit, addresslimit};
    ::setrlimit(RLIMIT_AS, &limit);
    std::vector<char *> argv{const_cast<char *>(program.c_str())};
    for (const std::string &arg : args) {
      argv.push_back(const_cast<char *>(arg.c_str()));
    }
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  Outcome run;
  ::waitpid(child, &run.status, 0);
  run.out = readfile(output.path());
  return run;
}

Outcome runprogramon(const std::string &program, const std::string &input,
                     rlim_t addresslimit = RLIM_INFINITY) {
  TempFile file;
  std::ofstream(file.path(), std::ios::binary) << input;
  return runprogram(program, file.path(), {}, addresslimit);
}

std::vector<std::string> lines(const std::string &text) {
  std::vector<std::string> found;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    found.push_back(line);
  }
  return found;
}

bool exitedzero(const Outcome &run) {
  return WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0;
}

const std::string labeltree = LABELTREE_PATH;
const std::string counttree = COUNTTREE_PATH;
const std::string examples = EXAMPLES_DIR;
constexpr std::size_t bannerlines = 6;

std::string banner() {
  const Outcome run = runprogram(labeltree, "/dev/null");
  return run.out.substr(0, run.out.size() - std::string("0 0\n\n").size());
}

TEST(Programs, BannerIsTwoNameLinesADateAndAnAddress) {
  const std::vector<std::string> shown = lines(banner());
  ASSERT_EQ(shown.size(), bannerlines);
  EXPECT_FALSE(shown[0].empty());
  EXPECT_FALSE(shown[1].empty());
  EXPECT_EQ(shown[2], "18");
  EXPECT_EQ(shown[3], "12");
  EXPECT_EQ(shown[4], "2026");
  EXPECT_NE(shown[5].find("@example.org"), std::string::npos);
}

TEST(Programs, LabeltreeListsTheExample) {
  const Outcome run = runprogram(labeltree, examples + "/labels.txt");
  EXPECT_TRUE(exitedzero(run));
  EXPECT_EQ(run.out, banner() + "1 1\n1 1\n0 0\nf\ned\n0 0\ng\ncba\n0 0\nh\n");
}

TEST(Programs, CounttreeListsTheExampleAfterTheSameBanner) {
  const Outcome run = runprogram(counttree, examples + "/counts.txt");
  EXPECT_TRUE(exitedzero(run));
  EXPECT_EQ(run.out, banner() + "0 5\n2 10\n0 3\n1 7\n");
}

TEST(Programs, ArgumentsAreIgnored) {
  for (const std::string &program : {labeltree, counttree}) {
    const Outcome plain = runprogram(program, examples + "/labels.txt");
    const Outcome withargs =
        runprogram(program, examples + "/labels.txt", {"--help", "-x", "file"});
    EXPECT_TRUE(exitedzero(withargs)) << program;
    EXPECT_EQ(withargs.out, plain.out) << program;
  }
}

TEST(Programs, EmptyInputListsOneEmptyLeaf) {
  EXPECT_EQ(runprogram(labeltree, "/dev/null").out.substr(banner().size()), "0 0\n\n");
  EXPECT_EQ(runprogram(counttree, "/dev/null").out, banner() + "0 0\n");
}

TEST(Programs, UnwritableOutputStillExitsZero) {
  for (const std::string &program : {labeltree, counttree}) {
    const Outcome run =
        runprogram(program, examples + "/labels.txt", {}, RLIM_INFINITY, "/dev/full");
    EXPECT_TRUE(exitedzero(run)) << program;
  }
}

TEST(Programs, MillionLevelChains) {
  constexpr int depth = 1'000'000;
  std::string labels;
  std::string counts;
  for (int i = 0; i < depth; ++i) {
    labels += "0 1 x\n";
    counts += "1 5\n";
  }
  const Outcome labelrun = runprogramon(labeltree, labels);
  EXPECT_TRUE(exitedzero(labelrun));
  EXPECT_EQ(lines(labelrun.out).size(), bannerlines + std::size_t{2} * (depth + 1));
  const Outcome countrun = runprogramon(counttree, counts);
  EXPECT_TRUE(exitedzero(countrun));
  EXPECT_EQ(lines(countrun.out).size(), bannerlines + depth + 1);
  EXPECT_TRUE(countrun.out.ends_with("1 5\n1 5\n"));
}

#if defined(__SANITIZE_ADDRESS__)
#define TREETOOLS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TREETOOLS_SANITIZED 1
#endif
#endif

// Address space a program needs before its first node, plus `extra`.
rlim_t addressspace(rlim_t extra) {
  constexpr rlim_t mib = rlim_t{1} << 20;
  return 8 * mib + extra * mib;
}

TEST(ProgramsUnderMemoryLimits, SmallerBlocksServeWhenLargeOnesCannotBeHad) {
#ifdef TREETOOLS_SANITIZED
  GTEST_SKIP() << "the sanitizers reserve more address space than the limit";
#endif
  std::string input;
  for (int i = 0; i < 100'000; ++i) {
    input += "1 0 x\n";
  }
  const Outcome limited = runprogramon(labeltree, input, addressspace(24));
  EXPECT_TRUE(exitedzero(limited));
  EXPECT_EQ(limited.out, runprogramon(labeltree, input).out);
}

TEST(ProgramsUnderMemoryLimits, OutOfMemoryIsReportedAndTheRestListed) {
#ifdef TREETOOLS_SANITIZED
  GTEST_SKIP() << "the sanitizers reserve more address space than the limit";
#endif
  std::string labels;
  std::string counts;
  for (int i = 0; i < 1'000'000; ++i) {
    labels += "1 0 x\n";
    counts += "1 5\n1 5\n";
  }
  const Outcome labelrun = runprogramon(labeltree, labels, addressspace(24));
  EXPECT_TRUE(exitedzero(labelrun));
  const std::vector<std::string> shown = lines(labelrun.out);
  ASSERT_GT(shown.size(), bannerlines + 2);
  EXPECT_EQ(shown[0], "niente memoria");
  EXPECT_EQ((shown.size() - 1 - bannerlines) % 2, 0U);
  EXPECT_LT(shown.size(), bannerlines + 2'000'000);

  const Outcome countrun = runprogramon(counttree, counts, addressspace(24));
  EXPECT_TRUE(exitedzero(countrun));
  EXPECT_TRUE(countrun.out.starts_with(banner()));
  EXPECT_LT(lines(countrun.out).size(), bannerlines + 2'000'000);
}

} // namespace
