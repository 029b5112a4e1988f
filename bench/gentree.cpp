// Writes a tree in pre-order for the benchmark:
//   gentree SHAPE NODES [SEED]
// SHAPE: labels-random labels-left labels-right labels-zigzag
//        counts-random counts-left counts-right
//        counts-random-int32 (values uniform over the signed 32-bit range)
//        counts-random-digits (values of 1 to 10 digits, each length as
//                              likely, with random signs)
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::mt19937_64 rng;
// Values come from a stream of their own, so that a counted tree has the same
// shape whatever its values.
std::mt19937_64 valuerng;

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
  std::vector<long> pending{nodes};
  while (!pending.empty()) {
    const long size = pending.back();
    pending.pop_back();
    const long left = std::uniform_int_distribution<long>(0, size - 1)(rng);
    const long right = size - 1 - left;
    std::printf("%d %d %s\n", left > 0 ? 1 : 0, right > 0 ? 1 : 0, label().c_str());
    if (right > 0) {
      pending.push_back(right);
    }
    if (left > 0) {
      pending.push_back(left);
    }
  }
}

void countsrandom(long nodes) {
  std::vector<long> pending{nodes};
  while (!pending.empty()) {
    const long size = pending.back();
    pending.pop_back();
    const long below = size - 1;
    if (below == 0) {
      std::printf("0 %d\n", value());
    } else if (below == 1 || std::uniform_int_distribution<int>(0, 2)(rng) == 0) {
      std::printf("1 %d\n", value());
      pending.push_back(below);
    } else {
      const long left = std::uniform_int_distribution<long>(1, below - 1)(rng);
      std::printf("2 %d\n", value());
      pending.push_back(below - left);
      pending.push_back(left);
    }
  }
}

void labelschain(long nodes, std::string_view shape) {
  for (long i = 0; i + 1 < nodes; ++i) {
    const bool left = shape == "labels-left" || (shape == "labels-zigzag" && i % 2 == 0);
    std::printf("%s %s\n", left ? "1 0" : "0 1", label().c_str());
  }
  std::printf("0 0 %s\n", label().c_str());
}

void countsleft(long nodes) {
  for (long i = 0; i + 1 < nodes; ++i) {
    std::printf("1 %d\n", value());
  }
  std::printf("0 %d\n", value());
}

void countsright(long nodes) {
  long left = nodes;
  for (; left > 2; left -= 2) {
    std::printf("2 %d 0 %d\n", value(), value());
  }
  if (left == 2) {
    std::printf("1 %d\n", value());
  }
  std::printf("0 %d\n", value());
}

} // namespace

int main(int argc, char **argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: gentree SHAPE NODES [SEED]\n");
    return 2;
  }
  const std::string_view shape = argv[1];
  const long nodes = std::strtol(argv[2], nullptr, 10);
  rng.seed(argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1);
  valuerng.seed(rng());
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
    std::fprintf(stderr, "gentree: unknown shape %s\n", argv[1]);
    return 2;
  }
  return 0;
}
