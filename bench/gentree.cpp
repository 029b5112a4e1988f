// Writes a tree in pre-order for the benchmark:
//   gentree [--layout LAYOUT] SHAPE NODES [SEED]
// SHAPE: labels-random labels-left labels-right labels-zigzag
//        labels-control (labels-random with a control byte in every label:
//                        one of 0x01-0x08, 0x0e-0x1f, 0x7f, in place of a
//                        letter after the first or after the last)
//        counts-random counts-left counts-right
//        counts-random-int32 (values uniform over the signed 32-bit range)
//        counts-random-digits (values of 1 to 10 digits, each length as
//                              likely, with random signs)
//        counts-random-padded (values within +-999999 padded with zeros to
//                              11 to 14 digits, with random signs)
//        counts-random-saturating (values of 11 to 14 digits, beyond the
//                                  32-bit range, with random signs)
// The random shapes of one kind have the same tree whatever their values or
// labels' control bytes.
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

// Indentation and white space come from a stream of their own, so that the
// tokens are the same in every layout.
std::mt19937_64 layoutrng;
std::string out;
// The depth of the node whose line is written next, the root's 0.
long depth = 0;

// Whether a gap of the irregular layout is irregular: one in thirty.
bool rarely() { return std::uniform_int_distribution<int>(0, 29)(layoutrng) == 0; }

void noindent() {}
void randomindent() {
  out.append(std::uniform_int_distribution<std::size_t>(0, 6)(layoutrng), ' ');
}
void depthindent() { out.append(static_cast<std::size_t>(2 * depth), ' '); }

void space() { out += ' '; }
void newline() { out += '\n'; }
void tab() { out += '\t'; }
void crlf() { out += "\r\n"; }
// One to three bytes, each any of the six white-space bytes.
void randomgap() {
  static constexpr std::string_view whitespace = " \t\n\v\f\r";
  for (int n = std::uniform_int_distribution<int>(1, 3)(layoutrng); n > 0; --n) {
    out += whitespace[std::uniform_int_distribution<std::size_t>(0, 5)(layoutrng)];
  }
}
void irregulargap() {
  if (!rarely()) {
    out += ' ';
  } else {
    out += std::uniform_int_distribution<int>(0, 1)(layoutrng) == 0 ? "  " : "\t";
  }
}
void irregularend() { out += rarely() ? " \n" : "\n"; }

// A layout: what starts a line, what goes between two tokens of a line, and
// what ends a line; `oneline` ends the input with a newline instead.
struct Layout {
  std::string_view name;
  void (*indent)();
  void (*gap)();
  void (*lineend)();
  bool oneline = false;
};

constexpr Layout layouts[] = {
    {"lines", noindent, space, newline},
    {"oneline", noindent, space, space, true},
    {"indented", randomindent, space, newline},
    {"tokens", noindent, newline, newline},
    {"tabs-crlf", noindent, tab, crlf},
    {"random", noindent, randomgap, randomgap},
    {"irregular", noindent, irregulargap, irregularend},
    {"depth", depthindent, space, newline},
};
const Layout *layout = &layouts[0];

// Writes one line of `tokens` in the layout.
void line(std::initializer_list<std::string_view> tokens) {
  layout->indent();
  bool first = true;
  for (const std::string_view token : tokens) {
    if (!first) {
      layout->gap();
    }
    first = false;
    out += token;
  }
  layout->lineend();
  if (out.size() >= std::size_t{1} << 16) {
    std::fwrite(out.data(), 1, out.size(), stdout);
    out.clear();
  }
}

// Whether each label holds a control byte.
bool controlbytes = false;

// One to twelve letters. With `controlbytes`, a control byte that is not
// white space takes the place of a letter after the first or follows the
// last, drawn from the values' stream, so that the tree stays the same.
std::string label() {
  std::string text(std::uniform_int_distribution<int>(1, 12)(rng), 'a');
  for (char &c : text) {
    c = static_cast<char>('a' + std::uniform_int_distribution<int>(0, 25)(rng));
  }
  if (controlbytes) {
    static constexpr std::string_view controls =
        "\x01\x02\x03\x04\x05\x06\x07\x08\x0e\x0f\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19"
        "\x1a\x1b\x1c\x1d\x1e\x1f\x7f";
    const auto at = std::uniform_int_distribution<std::size_t>(1, text.size())(valuerng);
    const char control =
        controls[std::uniform_int_distribution<std::size_t>(0, controls.size() - 1)(valuerng)];
    if (at == text.size()) {
      text += control;
    } else {
      text[at] = control;
    }
  }
  return text;
}

enum class Values { small, int32, digits, padded, saturating };
Values values = Values::small;

// The random counted shapes and the values each writes.
struct ValueShape {
  std::string_view name;
  Values values;
};
constexpr ValueShape valueshapes[] = {
    {"counts-random", Values::small},
    {"counts-random-int32", Values::int32},
    {"counts-random-digits", Values::digits},
    {"counts-random-padded", Values::padded},
    {"counts-random-saturating", Values::saturating},
};

// A number of `digits` digits, each as likely, at most `most`, with a minus
// sign half the time.
std::string signedofdigits(int digits, long long most) {
  long long low = 1;
  for (int i = 1; i < digits; ++i) {
    low *= 10;
  }
  const auto magnitude = std::uniform_int_distribution<long long>(
      digits == 1 ? 0 : low, std::min(low * 10 - 1, most))(valuerng);
  return std::to_string(std::uniform_int_distribution<int>(0, 1)(valuerng) == 0 ? magnitude
                                                                                : -magnitude);
}

// A node's value as written: within +-999999, over the whole signed 32-bit
// range, of 1 to 10 digits (the count drawn first), within +-999999 padded
// with zeros to 11 to 14 digits, or of 11 to 14 digits (beyond the 32-bit
// range, so it saturates).
std::string value() {
  switch (values) {
  case Values::small:
    return std::to_string(std::uniform_int_distribution<int>(-999999, 999999)(valuerng));
  case Values::int32:
    return std::to_string(std::uniform_int_distribution<int>(INT32_MIN, INT32_MAX)(valuerng));
  case Values::digits:
    return signedofdigits(std::uniform_int_distribution<int>(1, 10)(valuerng), INT32_MAX);
  case Values::padded: {
    const int digits = std::uniform_int_distribution<int>(11, 14)(valuerng);
    const bool negative = std::uniform_int_distribution<int>(0, 1)(valuerng) != 0;
    const std::string magnitude =
        std::to_string(std::uniform_int_distribution<int>(0, 999999)(valuerng));
    std::string text(negative ? 1 : 0, '-');
    text.append(static_cast<std::size_t>(digits) - magnitude.size(), '0');
    return text.append(magnitude);
  }
  case Values::saturating:
    return signedofdigits(std::uniform_int_distribution<int>(11, 14)(valuerng), INT64_MAX);
  }
  return {};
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
      line({"0", value()});
    } else if (below == 1 || std::uniform_int_distribution<int>(0, 2)(rng) == 0) {
      line({"1", value()});
      pending.emplace_back(below, at + 1);
    } else {
      const long left = std::uniform_int_distribution<long>(1, below - 1)(rng);
      line({"2", value()});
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
    line({"1", value()});
  }
  depth = nodes - 1;
  line({"0", value()});
}

void countsright(long nodes) {
  long left = nodes;
  for (; left > 2; left -= 2) {
    // The child's value is drawn first, as the earlier form of this line,
    // whose arguments were evaluated last to first, drew them.
    const std::string child = value();
    line({"2", value(), "0", child});
    ++depth;
  }
  if (left == 2) {
    line({"1", value()});
    ++depth;
  }
  line({"0", value()});
}

} // namespace

int main(int argc, char **argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.size() >= 2 && args[0] == "--layout") {
    const auto *found = std::find_if(std::begin(layouts), std::end(layouts),
                                     [&](const Layout &rules) { return rules.name == args[1]; });
    if (found == std::end(layouts)) {
      std::fprintf(stderr, "gentree: unknown layout %s\n", argv[2]);
      return 2;
    }
    layout = found;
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
  if (shape == "labels-random" || shape == "labels-control") {
    controlbytes = shape == "labels-control";
    labelsrandom(nodes);
  } else if (const auto *kind =
                 std::find_if(std::begin(valueshapes), std::end(valueshapes),
                              [&](const ValueShape &known) { return known.name == shape; });
             kind != std::end(valueshapes)) {
    values = kind->values;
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
  if (layout->oneline) {
    out.back() = '\n';
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
