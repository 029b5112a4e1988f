// Runs the built programs as a user would: input from a file, output to a
// file, arguments, limits.
#include "banner_text.hpp"
#include "same_text.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <spawn.h>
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

// The command that runs a built program on this machine (an emulator, when
// the programs were built for another one), or nothing.
const std::vector<std::string> launcher = {PROGRAM_LAUNCHER};

// Starts `words` with the descriptors `in` and `out` (closed when -1) as its
// standard input and output, and `shut` (when not -1) closed; returns its
// process id. posix_spawn, not fork: a forked copy of a 32-bit test under
// qemu-user can hang before it runs.
pid_t start(const std::vector<std::string> &words, int in, int out, int shut = -1) {
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_adddup2(&actions, in, 0);
  if (out >= 0) {
    ::posix_spawn_file_actions_adddup2(&actions, out, 1);
  } else {
    ::posix_spawn_file_actions_addclose(&actions, 1);
  }
  if (shut >= 0) {
    ::posix_spawn_file_actions_addclose(&actions, shut);
  }
  std::vector<char *> argv;
  argv.reserve(words.size() + 1);
  for (const std::string &word : words) {
    argv.push_back(const_cast<char *>(word.c_str()));
  }
  argv.push_back(nullptr);
  pid_t child = -1;
  if (::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
    child = -1;
  }
  ::posix_spawn_file_actions_destroy(&actions);
  return child;
}

// Waits for `child` to end and returns its wait status, or -1 when it never
// started.
int waitfor(pid_t child) {
  int status = -1;
  if (child > 0) {
    ::waitpid(child, &status, 0);
  }
  return status;
}

// Runs `program` with `args` and with the descriptors `in` and `out` (closed
// when -1) as its standard input and output, under an address-space limit:
// set by prlimit(1) or, under the emulator, which does not pass a program's
// own limit on, as the size of the address space it emulates. Returns the
// wait status.
int runondescriptors(const std::string &program, int in, int out,
                     const std::vector<std::string> &args = {},
                     rlim_t addresslimit = RLIM_INFINITY) {
  std::vector<std::string> words = launcher;
  if (addresslimit != RLIM_INFINITY) {
    const std::string bytes = std::to_string(addresslimit);
    if (words.empty()) {
      words = {"prlimit", "--as=" + bytes, "--"};
    } else {
      // qemu-user gives the program an address space of just that size.
      words.insert(words.begin() + 1, {"-R", bytes});
    }
  }
  words.push_back(program);
  words.insert(words.end(), args.begin(), args.end());
  return waitfor(start(words, in, out));
}

// Runs `program` with standard input from `inputpath` and standard output to
// `outputpath` (a temporary file when empty), under an address-space limit.
Outcome runprogram(const std::string &program, const std::string &inputpath,
                   const std::vector<std::string> &args = {}, rlim_t addresslimit = RLIM_INFINITY,
                   std::string outputpath = {}) {
  TempFile output;
  if (outputpath.empty()) {
    outputpath = output.path();
  }
  const int in = ::open(inputpath.c_str(), O_RDONLY);
  const int out = ::open(outputpath.c_str(), O_WRONLY | O_TRUNC);
  Outcome run;
  if (in >= 0 && out >= 0) {
    run.status = runondescriptors(program, in, out, args, addresslimit);
  }
  ::close(in);
  ::close(out);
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

bool exitedzero(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

bool exitedzero(const Outcome &run) { return exitedzero(run.status); }

const std::string labeltree = LABELTREE_PATH;
const std::string counttree = COUNTTREE_PATH;
const std::string examples = EXAMPLES_DIR;
constexpr std::size_t bannerlines = 6;

std::string banner() {
  const Outcome run = runprogram(labeltree, "/dev/null");
  return run.out.substr(0, run.out.size() - std::string("0 0\n\n").size());
}

// The banner is the text of its one definition, whose form the rules fix:
// two lines of name, a date of two, two and four digits, an address.
TEST(Programs, BannerIsTwoNameLinesADateAndAnAddress) {
  EXPECT_EQ(banner(), std::string(bannername) + std::string(bannerdate));
  const std::vector<std::string> shown = lines(banner());
  ASSERT_EQ(shown.size(), bannerlines);
  EXPECT_FALSE(shown[0].empty());
  EXPECT_FALSE(shown[1].empty());
  const auto digits = [](const std::string &line, std::size_t count) {
    return line.size() == count && line.find_first_not_of("0123456789") == std::string::npos;
  };
  EXPECT_TRUE(digits(shown[2], 2) && digits(shown[3], 2) && digits(shown[4], 4)) << banner();
  EXPECT_NE(shown[5].find('@'), std::string::npos);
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

std::string bigtree(const std::string &program) {
  std::string tree;
  for (int i = 0; i < 300'000; ++i) {
    tree += program == labeltree ? "0 1 label\n" : "1 -123456\n";
  }
  return tree;
}

// Writes bigtree(program) into `file` and opens it for reading.
int openbigtree(const std::string &program, const TempFile &file) {
  std::ofstream(file.path(), std::ios::binary) << bigtree(program);
  return ::open(file.path().c_str(), O_RDONLY);
}

TEST(Programs, ReaderClosingThePipeEarlyStillExitsZero) {
  for (const std::string &program : {labeltree, counttree}) {
    TempFile input;
    const int in = openbigtree(program, input);
    int pipeends[2];
    ASSERT_EQ(::pipe(pipeends), 0);
    const int nowhere = ::open("/dev/null", O_WRONLY);
    const pid_t reader = start({"head", "-c", "100"}, pipeends[0], nowhere, pipeends[1]);
    ASSERT_GT(reader, 0);
    ::close(nowhere);
    ::close(pipeends[0]);
    const int status = runondescriptors(program, in, pipeends[1]);
    ::close(pipeends[1]);
    ::close(in);
    ::waitpid(reader, nullptr, 0);
    EXPECT_TRUE(exitedzero(status)) << program << " ended with status " << status;
  }
}

TEST(Programs, ClosedOutputStillExitsZero) {
  for (const std::string &program : {labeltree, counttree}) {
    const int in = ::open((examples + "/labels.txt").c_str(), O_RDONLY);
    EXPECT_TRUE(exitedzero(runondescriptors(program, in, -1))) << program;
    ::close(in);
  }
}

// Starts `program` on the descriptors `in` and `out`, through the emulator
// when there is one.
pid_t startprogram(const std::string &program, int in, int out, int shut = -1) {
  std::vector<std::string> words = launcher;
  words.push_back(program);
  return start(words, in, out, shut);
}

// A parent that set O_NONBLOCK on its end of the pipe and reads slowly: the
// program meets a full pipe again and again and must wait, not give up.
TEST(Programs, NonBlockingOutputPipeDrainedSlowlyGetsTheWholeListing) {
  for (const std::string &program : {labeltree, counttree}) {
    TempFile input;
    const int in = openbigtree(program, input);
    int pipeends[2];
    ASSERT_EQ(::pipe(pipeends), 0);
    ASSERT_EQ(::fcntl(pipeends[1], F_SETFL, O_NONBLOCK), 0);
    const pid_t child = startprogram(program, in, pipeends[1], pipeends[0]);
    ::close(pipeends[1]);
    ::close(in);
    std::string received;
    char piece[16384];
    for (ssize_t got = 0; (got = ::read(pipeends[0], piece, sizeof piece)) != 0;) {
      if (got > 0) {
        received.append(piece, static_cast<std::size_t>(got));
      }
      ::usleep(200);
    }
    ::close(pipeends[0]);
    EXPECT_TRUE(exitedzero(waitfor(child))) << program;
    EXPECT_PRED_FORMAT2(sametext, received, runprogram(program, input.path()).out) << program;
  }
}

// A parent that set O_NONBLOCK on its end of the pipe and writes the tree in
// pieces: the program finds the pipe empty for a while and must wait, not
// take that for the end of the input.
TEST(Programs, NonBlockingInputPipeFedInPiecesIsReadWhole) {
  for (const std::string &program : {labeltree, counttree}) {
    const std::string tree = bigtree(program);
    TempFile output;
    const int out = ::open(output.path().c_str(), O_WRONLY | O_TRUNC);
    int pipeends[2];
    ASSERT_EQ(::pipe(pipeends), 0);
    ASSERT_EQ(::fcntl(pipeends[0], F_SETFL, O_NONBLOCK), 0);
    const pid_t child = startprogram(program, pipeends[0], out, pipeends[1]);
    ::close(pipeends[0]);
    ::close(out);
    // A program that stops reading early fails the writes instead of
    // killing the test.
    const auto oldaction = std::signal(SIGPIPE, SIG_IGN);
    constexpr std::size_t pieces = 8;
    const std::size_t piece = tree.size() / pieces + 1;
    std::size_t fed = 0;
    for (std::size_t at = 0; at < tree.size() && fed == at; at += piece) {
      ::usleep(20'000);
      const std::size_t end = std::min(at + piece, tree.size());
      for (ssize_t put = 0; fed < end; fed += static_cast<std::size_t>(put)) {
        put = ::write(pipeends[1], tree.data() + fed, end - fed);
        if (put <= 0) {
          break;
        }
      }
    }
    ::close(pipeends[1]);
    std::signal(SIGPIPE, oldaction);
    EXPECT_EQ(fed, tree.size()) << program << " stopped reading early";
    EXPECT_TRUE(exitedzero(waitfor(child))) << program;
    EXPECT_PRED_FORMAT2(sametext, readfile(output.path()), runprogramon(program, tree).out)
        << program;
  }
}

// A read that fails (here EISDIR) ends the input as the end of a file does.
TEST(Programs, ADirectoryAsInputIsReadAsEmpty) {
  for (const std::string &program : {labeltree, counttree}) {
    const Outcome run = runprogram(program, examples);
    EXPECT_TRUE(exitedzero(run)) << program;
    EXPECT_EQ(run.out, runprogram(program, "/dev/null").out) << program;
  }
}

// Output into a file under a file-size limit: the limit fails a write like a
// full disk instead of ending the program with SIGXFSZ, and what fits is
// written.
TEST(Programs, FileSizeLimitCutsTheOutputAndStillExitsZero) {
  constexpr std::size_t limit = 102'400;
  for (const std::string &program : {labeltree, counttree}) {
    TempFile input;
    const int in = openbigtree(program, input);
    TempFile output;
    const int out = ::open(output.path().c_str(), O_WRONLY | O_TRUNC);
    std::vector<std::string> words = {"prlimit", "--fsize=" + std::to_string(limit), "--"};
    words.insert(words.end(), launcher.begin(), launcher.end());
    words.push_back(program);
    const int status = waitfor(start(words, in, out));
    ::close(in);
    ::close(out);
    EXPECT_TRUE(exitedzero(status)) << program << " ended with status " << status;
    const std::string cut = readfile(output.path());
    EXPECT_EQ(cut.size(), limit) << program;
    EXPECT_TRUE(runprogram(program, input.path()).out.starts_with(cut)) << program;
  }
}

// Runs `program` on the open file `in` and returns where it left the offset.
off_t offsetafter(const std::string &program, int in) {
  const int out = ::open("/dev/null", O_WRONLY);
  EXPECT_TRUE(exitedzero(runondescriptors(program, in, out)));
  ::close(out);
  return ::lseek(in, 0, SEEK_CUR);
}

struct OffsetCase {
  const std::string &program;
  std::string input;
  off_t offset; // where the tree's last conversion ended
};

TEST(Programs, SeekableInputIsLeftJustAfterTheTree) {
  const std::vector<OffsetCase> cases = {
      {labeltree, "0 0 a 0 0 b", 5},
      {labeltree, "1 0 top\n0 0 leaf\nrest\n", 16},
      {labeltree, "0 0 " + std::string(60, 'w') + " next", 64},
      {labeltree, "0 0 end", 7},
      {labeltree, "0 0 a\n", 5}, // one byte left unread
      {labeltree, "1 1 r 0 0", 9},
      {counttree, "0 1 0 2", 3},
      {counttree, "0 1\n", 3},
      {counttree, "1 5 0 1 0 2", 7}, // the second pair is read by the fast path
      {counttree, "2 1 0 -5 0 +7\n8 9", 13},
      {counttree, "2 1 x 5", 4},
      {counttree, "  1 5\n\n", 7}, // the missing child's count skips the white space
  };
  for (const OffsetCase &c : cases) {
    TempFile input;
    std::ofstream(input.path(), std::ios::binary) << c.input;
    const int in = ::open(input.path().c_str(), O_RDONLY);
    EXPECT_EQ(offsetafter(c.program, in), c.offset) << c.input;
    ::close(in);
  }
}

TEST(Programs, TheRestOfALargeInputIsLeftForTheNextReader) {
  for (const std::string &program : {labeltree, counttree}) {
    const std::string first = bigtree(program) + (program == labeltree ? "0 0 end" : "0 -1");
    std::string rest = "\n";
    rest += bigtree(program);
    TempFile input;
    std::ofstream(input.path(), std::ios::binary) << first << rest;
    const int in = ::open(input.path().c_str(), O_RDONLY);
    EXPECT_EQ(offsetafter(program, in), static_cast<off_t>(first.size())) << program;
    // A second run reads the second tree: the same listing as on its own.
    TempFile second;
    std::ofstream(second.path(), std::ios::binary) << rest;
    const int out = ::open(second.path().c_str(), O_WRONLY | O_TRUNC);
    EXPECT_TRUE(exitedzero(runondescriptors(program, in, out)));
    ::close(out);
    ::close(in);
    EXPECT_PRED_FORMAT2(sametext, readfile(second.path()), runprogramon(program, rest).out)
        << program;
  }
}

// The built programs, with their own stack and memory, list chains a
// million levels deep whole; the input's end completes each with a leaf.
TEST(Programs, MillionLevelChains) {
  constexpr int depth = 1'000'000;
  std::string labels;
  std::string labellisting;
  std::string counts;
  std::string countlisting = "0 0\n";
  for (int i = 0; i < depth; ++i) {
    labels += "0 1 x\n";
    labellisting += "0 1\nx\n";
    counts += "1 5\n";
    countlisting += "1 5\n";
  }
  labellisting += "0 0\n\n";
  const Outcome labelrun = runprogramon(labeltree, labels);
  EXPECT_TRUE(exitedzero(labelrun));
  EXPECT_PRED_FORMAT2(sametext, labelrun.out, banner() + labellisting);
  const Outcome countrun = runprogramon(counttree, counts);
  EXPECT_TRUE(exitedzero(countrun));
  EXPECT_PRED_FORMAT2(sametext, countrun.out, banner() + countlisting);
}

#if defined(__SANITIZE_ADDRESS__)
#define TREETOOLS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TREETOOLS_SANITIZED 1
#endif
#endif

constexpr rlim_t mib = rlim_t{1} << 20;

// Whether a program's address space can be limited: qemu-arm keeps the
// 32-bit ARM kernel's helper page at the top of the address space, and so
// cannot emulate one smaller than 4 GiB.
bool addressspacecanbelimited() { return launcher.empty() || !launcher[0].ends_with("qemu-arm"); }

// The least address space, to a MiB, in which `program` lists an empty input
// as it does without a limit: what it needs before its first node, which
// differs between machines and under the emulator.
rlim_t leastaddressspace(const std::string &program) {
  static std::map<std::string, rlim_t> found;
  if (const auto known = found.find(program); known != found.end()) {
    return known->second;
  }
  const std::string unlimited = runprogram(program, "/dev/null").out;
  const auto suffices = [&](rlim_t megabytes) {
    const Outcome run = runprogram(program, "/dev/null", {}, megabytes * mib);
    return exitedzero(run) && run.out == unlimited;
  };
  // Doubling from below, since the emulator refuses an address space larger
  // than the machine it emulates has; then halving the interval.
  rlim_t toolittle = 0;
  rlim_t enough = 16; // MiB
  while (!suffices(enough)) {
    toolittle = enough;
    enough *= 2;
    if (enough > 65536) {
      ADD_FAILURE() << program << " lists nothing in 64 GiB of address space";
      return RLIM_INFINITY;
    }
  }
  while (enough - toolittle > 1) {
    const rlim_t middle = (enough + toolittle) / 2;
    (suffices(middle) ? enough : toolittle) = middle;
  }
  return found[program] = enough * mib;
}

// Address space for `program` with `extra` MiB for its nodes.
rlim_t addressspace(const std::string &program, rlim_t extra) {
  return leastaddressspace(program) + extra * mib;
}

// Runs only where a program's address space can be limited.
class ProgramsUnderMemoryLimits : public testing::Test {
protected:
  void SetUp() override {
#ifdef TREETOOLS_SANITIZED
    GTEST_SKIP() << "the sanitizers reserve more address space than the limit";
#endif
    if (!addressspacecanbelimited()) {
      GTEST_SKIP() << "the emulator cannot limit the address space";
    }
  }
};

TEST_F(ProgramsUnderMemoryLimits, SmallerBlocksServeWhenLargeOnesCannotBeHad) {
  std::string input;
  for (int i = 0; i < 100'000; ++i) {
    input += "1 0 x\n";
  }
  const Outcome limited = runprogramon(labeltree, input, addressspace(labeltree, 24));
  EXPECT_TRUE(exitedzero(limited));
  EXPECT_EQ(limited.out, runprogramon(labeltree, input).out);
}

TEST_F(ProgramsUnderMemoryLimits, OutOfMemoryIsReportedAndTheRestListed) {
  std::string labels;
  std::string counts;
  // Counted nodes are small: four million of them outgrow the limit also
  // where the address space left below the program's image adds to it.
  for (int i = 0; i < 1'000'000; ++i) {
    labels += "1 0 x\n";
    counts += "1 5\n1 5\n1 5\n1 5\n";
  }
  const Outcome labelrun = runprogramon(labeltree, labels, addressspace(labeltree, 24));
  EXPECT_TRUE(exitedzero(labelrun));
  const std::vector<std::string> shown = lines(labelrun.out);
  ASSERT_GT(shown.size(), bannerlines + 2);
  EXPECT_EQ(shown[0], "niente memoria");
  EXPECT_EQ((shown.size() - 1 - bannerlines) % 2, 0U);
  EXPECT_LT(shown.size(), bannerlines + 2'000'000);

  const Outcome countrun = runprogramon(counttree, counts, addressspace(counttree, 24));
  EXPECT_TRUE(exitedzero(countrun));
  EXPECT_TRUE(countrun.out.starts_with(banner()));
  EXPECT_LT(lines(countrun.out).size(), bannerlines + 4'000'000);
}

// A left comb: every node has two children, the left one the next node of
// the comb. Once memory runs out every later request fails too, so of the
// comb only its first k nodes are built, and each of their right subtrees
// is given up in turn.
TEST_F(ProgramsUnderMemoryLimits, OnceMemoryIsGoneEveryLaterNodeIsGivenUp) {
  constexpr int teeth = 1'000'000;
  std::string labels;
  std::string counts;
  constexpr int countteeth = 3 * teeth; // counted nodes are smaller
  for (int i = 0; i < teeth; ++i) {
    labels += "1 1 x\n";
  }
  for (int i = 0; i <= teeth; ++i) {
    labels += "0 0 y\n";
  }
  for (int i = 0; i < countteeth; ++i) {
    counts += "2 1\n";
  }
  for (int i = 0; i <= countteeth; ++i) {
    counts += "0 2\n";
  }
  const Outcome labelrun = runprogramon(labeltree, labels, addressspace(labeltree, 24));
  EXPECT_TRUE(exitedzero(labelrun));
  const std::vector<std::string> shown = lines(labelrun.out);
  std::size_t messages = 0;
  while (messages < shown.size() && shown[messages] == "niente memoria") {
    ++messages;
  }
  ASSERT_GT(messages, 1U);
  const std::size_t built = messages - 1;
  ASSERT_LT(built, static_cast<std::size_t>(teeth));
  std::string expected;
  for (std::size_t i = 0; i < messages; ++i) {
    expected += "niente memoria\n";
  }
  expected += banner();
  for (std::size_t i = 0; i < built; ++i) {
    expected += "1 1\n";
  }
  for (std::size_t i = 0; i < built; ++i) {
    expected += "x\n";
  }
  EXPECT_PRED_FORMAT2(sametext, labelrun.out, expected) << built << " nodes built";

  const Outcome countrun = runprogramon(counttree, counts, addressspace(counttree, 24));
  EXPECT_TRUE(exitedzero(countrun));
  const std::vector<std::string> listed = lines(countrun.out.substr(banner().size()));
  ASSERT_GT(listed.size(), 0U);
  ASSERT_LT(listed.size(), static_cast<std::size_t>(countteeth));
  EXPECT_EQ(std::count(listed.begin(), listed.end(), "2 1"), static_cast<long>(listed.size()));
}

} // namespace
