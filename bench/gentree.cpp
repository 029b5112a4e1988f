// Writes a tree in pre-order for the benchmark:
//   gentree [--layout LAYOUT] SHAPE NODES [SEED]
// SHAPE: labels-random labels-left labels-right labels-zigzag
//        counts-random counts-left counts-right
//        counts-random-int32 (values uniform over the signed 32-bit range)
//        counts-random-digits (values of 1 to 10 digits, each length as
//                              likely, with random signs)
// LAYOUT: lines (the default: a node a line, one space between tokens;
//                counts-right has two nodes a line)
//         oneline (the whole tree on one line, one space between tokens)
//         indented (lines indented by zero to six spaces)
//         tokens (one token a line)
//         tabs-crlf (a tab between tokens, lines ended by CR LF)
//         random (white space that changes at random from gap to gap: one to
//                 three bytes, each any of the six white-space bytes)
//         irregular (a node a line, with a few gaps of two blanks or a tab
//                    and a few lines ending in a blank)
//         depth (a node a line, indented by two spaces a level of depth, as
//                a pretty-printed tree is)
// The layout changes only the white space: the tree and its tokens are the
// same in every one.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

std::mt19937_64 rng;
// Values come from a stream of their own, so that a counted tree has the same
// shape whatever its values.
std::mt19937_64 valuerng;

enum class Layout { lines, oneline, indented, tokens, tabscrlf, random, irregular, depth };
Layout layout = Layout::lines;
// Indentation comes from a stream of its own, so that the tokens are the
// same in every layout.
std::mt19937_64 layoutrng;
std::string out;
// The depth of the node whose line is written next, the root's 0.
long depth = 0;

// The white space of a random gap: one to three bytes, each any of the six.
void randomgap() {
  static constexpr std::string_view whitespace = " \t\n\v\f\r";
  for (int n = std::uniform_int_distribution<int>(1, 3)(layoutrng); n > 0; --n) {
    out += whitespace[std::uniform_int_distribution<std::size_t>(0, 5)(layoutrng)];
  }
}

// Whether a gap of the irregular layout is irregular: one in thirty.
bool rarely() { return std::uniform_int_distribution<int>(0, 29)(layoutrng) == 0; }

// The white space between two tokens of a line.
void gap() {
  switch (layout) {
  case Layout::tokens:
    out += '\n';
    return;
  case Layout::tabscrlf:
    out += '\t';
    return;
  case Layout::random:
    randomgap();
    return;
  case Layout::irregular:
    if (!rarely()) {
      out += ' ';
    } else {
      out += std::uniform_int_distribution<int>(0, 1)(layoutrng) == 0 ? "  " : "\t";
    }
    return;
  default:
    out += ' ';
  }
}

// The white space after a line's last token.
void lineend() {
  switch (layout) {
  case Layout::oneline:
    out += ' ';
    return;
  case Layout::tabscrlf:
    out += "\r\n";
    return;
  case Layout::random:
    randomgap();
    return;
  case Layout::irregular:
    out += rarely() ? " \n" : "\n";
    return;
  default:
    out += '\n';
  }
}

// Writes one line of `tokens` in the layout.
void line(std::initializer_list<std::string_view> tokens) {
  if (layout == Layout::indented) {
    out.append(std::uniform_int_distribution<std::size_t>(0, 6)(layoutrng), ' ');
  } else if (layout == Layout::depth) {
    out.append(static_cast<std::size_t>(2 * depth), ' ');
  }
  bool first = true;
  for (const std::string_view token : tokens) {
    if (!first) {
      gap();
    }
    first = false;
    out += token;
  }
  lineend();
  if (out.size() >= std::size_t{1} << 16) {
    std::fwrite(out.data(), 1, out.size(), stdout);
    out.clear();
  }
}

std::string label() {
  std::string text(std::uniform_int_distribution<int>(1, 12)(rng), 'a');
  for (char &c : text) {
    c = static_cast<char>('a' + std::uniform_int_distribution<int>(0, 25)(rng));
  }
  return text;
}

enum class Values { small, int32, digits };
Values values = Values::small;

// A node's value: within +-999999, over the whole signed 32-bit range, or of
// a digit count drawn first.
int value() {
  switch (values) {
  case Values::small:
    return std::uniform_int_distribution<int>(-999999, 999999)(valuerng);
  case Values::int32:
    return std::uniform_int_distribution<int>(INT32_MIN, INT32_MAX)(valuerng);
  case Values::digits:
    break;
  }
  const int digits = std::uniform_int_distribution<int>(1, 10)(valuerng);
  long long low = 1;
  for (int i = 1; i < digits; ++i) {
    low *= 10;
  }
  const long long high = std::min(low * 10 - 1, static_cast<long long>(INT32_MAX));
  const auto magnitude =
      std::uniform_int_distribution<long long>(digits == 1 ? 0 : low, high)(valuerng);
  return static_cast<int>(std::uniform_int_distribution<int>(0, 1)(valuerng) == 0 ? magnitude
                                                                                  : -magnitude);
}

void labelsrandom(long nodes) {
  // Subtrees still to write: their sizes and depths.
  std::vector<std::pair<long, long>> pending{{nodes, 0}};
  while (!pending.empty()) {
    const auto [size, at] = pending.back();
    pending.pop_back();
    depth = at;
    const long left = std::uniform_int_distribution<long>(0, size - 1)(rng);
    const long right = size - 1 - left;
    line({left > 0 ? "1" : "0", right > 0 ? "1" : "0", label()});
    if (right > 0) {
      pending.emplace_back(right, at + 1);
    }
    if (left > 0) {
      pending.emplace_back(left, at + 1);
    }
  }
}

void countsrandom(long nodes) {
  // Subtrees still to write: their sizes and depths.
  std::vector<std::pair<long, long>> pending{{nodes, 0}};
  while (!pending.empty()) {
    const auto [size, at] = pending.back();
    pending.pop_back();
    depth = at;
    const long below = size - 1;
    if (below == 0) {
      line({"0", std::to_string(value())});
    } else if (below == 1 || std::uniform_int_distribution<int>(0, 2)(rng) == 0) {
      line({"1", std::to_string(value())});
      pending.emplace_back(below, at + 1);
    } else {
      const long left = std::uniform_int_distribution<long>(1, below - 1)(rng);
      line({"2", std::to_string(value())});
      pending.emplace_back(below - left, at + 1);
      pending.emplace_back(left, at + 1);
    }
  }
}

void labelschain(long nodes, std::string_view shape) {
  for (long i = 0; i + 1 < nodes; ++i) {
    depth = i;
    const bool left = shape == "labels-left" || (shape == "labels-zigzag" && i % 2 == 0);
    line({left ? "1" : "0", left ? "0" : "1", label()});
  }
  depth = nodes - 1;
  line({"0", "0", label()});
}

void countsleft(long nodes) {
  for (long i = 0; i + 1 < nodes; ++i) {
    depth = i;
    line({"1", std::to_string(value())});
  }
  depth = nodes - 1;
  line({"0", std::to_string(value())});
}

void countsright(long nodes) {
  long left = nodes;
  for (; left > 2; left -= 2) {
    // The child's value is drawn first, as the earlier form of this line,
    // whose arguments were evaluated last to first, drew them.
    const std::string child = std::to_string(value());
    line({"2", std::to_string(value()), "0", child});
    ++depth;
  }
  if (left == 2) {
    line({"1", std::to_string(value())});
    ++depth;
  }
  line({"0", std::to_string(value())});
}

} // namespace

int main(int argc, char **argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.size() >= 2 && args[0] == "--layout") {
    const std::string_view name = args[1];
    if (name == "lines") {
      layout = Layout::lines;
    } else if (name == "oneline") {
      layout = Layout::oneline;
    } else if (name == "indented") {
      layout = Layout::indented;
    } else if (name == "tokens") {
      layout = Layout::tokens;
    } else if (name == "tabs-crlf") {
      layout = Layout::tabscrlf;
    } else if (name == "random") {
      layout = Layout::random;
    } else if (name == "irregular") {
      layout = Layout::irregular;
    } else if (name == "depth") {
      layout = Layout::depth;
    } else {
      std::fprintf(stderr, "gentree: unknown layout %s\n", argv[2]);
      return 2;
    }
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.size() < 2) {
    std::fprintf(stderr, "usage: gentree [--layout LAYOUT] SHAPE NODES [SEED]\n");
    return 2;
  }
  const std::string_view shape = args[0];
  const long nodes = std::strtol(std::string(args[1]).c_str(), nullptr, 10);
  const std::uint64_t seed =
      args.size() > 2 ? std::strtoull(std::string(args[2]).c_str(), nullptr, 10) : 1;
  rng.seed(seed);
  valuerng.seed(rng());
  layoutrng.seed(~seed);
  if (nodes < 1) {
    std::fprintf(stderr, "gentree: NODES must be at least 1\n");
    return 2;
  }
  if (shape == "labels-random") {
    labelsrandom(nodes);
  } else if (shape == "counts-random" || shape == "counts-random-int32" ||
             shape == "counts-random-digits") {
    values = shape == "counts-random"         ? Values::small
             : shape == "counts-random-int32" ? Values::int32
                                              : Values::digits;
    countsrandom(nodes);
  } else if (shape == "labels-left" || shape == "labels-right" || shape == "labels-zigzag") {
    labelschain(nodes, shape);
  } else if (shape == "counts-left") {
    countsleft(nodes);
  } else if (shape == "counts-right") {
    countsright(nodes);
  } else {
    std::fprintf(stderr, "gentree: unknown shape %s\n", std::string(shape).c_str());
    return 2;
  }
  if (layout == Layout::oneline) {
    out.back() = '\n';
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
