// White space of every kind and length between tokens, in the layouts people
// and tools write, against the program's model; control bytes and the bytes
// beside the digits where the fast paths look for white space and digits.
// Built once for each program, and run in every CPU form of the reader.
#include "cpu_forms.hpp"
#include "listing_case.hpp"
#include "reference_models.hpp"
#include "same_text.hpp"
#include "tested_program.hpp"
#include "token_index.hpp"
#include "tree_text.hpp"
#include "white_space.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

// The tokens of a random tree of `nodes` nodes, a line of them a node.
std::vector<std::vector<std::string>> treelines(const TestedProgram &program, std::size_t nodes) {
  std::vector<std::vector<std::string>> lines;
  treetext(nodes, program.rightneedsleft, [&](bool left, bool right, std::size_t i) {
    lines.push_back(program.tokens(left, right, i));
    return std::string();
  });
  return lines;
}

// Lines of tokens joined by `between` within a line and `after` after each.
std::string join(const std::vector<std::vector<std::string>> &lines, const std::string &between,
                 const std::function<std::string(std::size_t line)> &after) {
  std::string text;
  for (std::size_t line = 0; line < lines.size(); ++line) {
    for (std::size_t token = 0; token < lines[line].size(); ++token) {
      text += lines[line][token];
      text += token + 1 < lines[line].size() ? between : after(line);
    }
  }
  return text;
}

// Every token of `lines`, each followed by the white space `gap()` gives.
std::string eachfollowedby(const std::vector<std::vector<std::string>> &lines,
                           const std::function<std::string()> &gap) {
  std::string text;
  for (const auto &line : lines) {
    for (const std::string &token : line) {
      text += token + gap();
    }
  }
  return text;
}

// A byte of white space drawn from all six.
char randomspace(std::mt19937 &random) {
  return whitespace[std::uniform_int_distribution<std::size_t>(0, whitespace.size() - 1)(random)];
}

// Input buffers that hold 2 to 9 bytes of input at a time, which puts the
// end of the buffer at every offset of every token and run of white space
// below, and the usual size.
const std::vector<std::size_t> everyoffset = [] {
  std::vector<std::size_t> sizes;
  for (std::size_t bytes = 2; bytes <= 9; ++bytes) {
    sizes.push_back(bytes);
  }
  sizes.push_back(4096);
  return sizes;
}();

// The program and the form its reader runs in; a form the machine lacks is
// skipped, and says so.
class Layouts : public testing::TestWithParam<std::tuple<TestedProgram, CpuForm>> {
protected:
  void SetUp() override {
    const CpuForm form = std::get<1>(GetParam());
    if (!cpuhas(form)) {
      GTEST_SKIP() << "this machine has no " << cpuformname(form) << " form";
    }
    usecpuform(form);
  }
  void TearDown() override { usecpuform(widest); }

  static const TestedProgram &program() { return std::get<0>(GetParam()); }

private:
  const CpuForm widest = cpuform();
};

// `input` gives the model's listing through every buffer of `buffers`.
void expectmodel(const TestedProgram &program, const std::string &input,
                 const std::vector<std::size_t> &buffers, const std::string &what) {
  const std::string expected = program.model(input);
  for (const std::size_t buffer : buffers) {
    EXPECT_PRED_FORMAT2(sametext, program.run(input, buffer), expected)
        << what << ", buffer " << buffer;
  }
}

TEST_P(Layouts, EveryWhiteSpaceByteAloneSeparatesTokens) {
  const auto lines = treelines(program(), 40);
  for (const char c : whitespace) {
    const std::string separator(1, c);
    expectmodel(program(), join(lines, separator, [c](std::size_t) { return std::string(1, c); }),
                everyoffset, "separator " + std::to_string(c));
  }
}

TEST_P(Layouts, RunsOfMixedWhiteSpaceOfEveryLengthSeparateTokens) {
  const auto lines = treelines(program(), 12);
  for (std::size_t length = 1; length <= 40; ++length) {
    // Runs of `length` bytes drawn from all six, a different one each time.
    std::mt19937 random(static_cast<unsigned>(length));
    const std::string input = eachfollowedby(lines, [&] {
      std::string text;
      for (std::size_t i = 0; i < length; ++i) {
        text += randomspace(random);
      }
      return text;
    });
    expectmodel(program(), input, everyoffset, "runs of " + std::to_string(length));
    // The same ending in the middle of a token or a run.
    for (const std::size_t cut : {input.size() / 3, input.size() / 2 + 1}) {
      expectmodel(program(), input.substr(0, cut), everyoffset,
                  "runs of " + std::to_string(length) + " cut at " + std::to_string(cut));
    }
  }
}

// White space that changes at random from gap to gap, in kind and length,
// as a file edited by hand or written by two tools has it.
TEST_P(Layouts, WhiteSpaceChangingFromGapToGapSeparatesTokens) {
  const auto lines = treelines(program(), 60);
  std::mt19937 random(3);
  const std::string input = eachfollowedby(lines, [&] {
    std::string text;
    for (std::size_t n = std::uniform_int_distribution<std::size_t>(1, 3)(random); n > 0; --n) {
      text += randomspace(random);
    }
    return text;
  });
  expectmodel(program(), input, everyoffset, "random gaps");
}

// Input is indexed a group of 64 bytes at a time, in stretches that end once
// their starts fill the index or their bytes reach the most a stretch has.
// White space of every length after the first token moves each later token,
// two tokens glued together and the end of a refilled buffer over every byte
// of a group's end and of a stretch's end, whether the stretch ends for its
// starts (a tree with more tokens than a stretch holds) or for its bytes (a
// gap as long as a stretch's most bytes, through a buffer that holds it);
// gaps longer than a stretch leave whole stretches without a token.
TEST_P(Layouts, TokensAtEveryOffsetOfTheIndexListAsTheModelSays) {
  std::vector<std::string> tokens;
  for (const auto &line : treelines(program(), 300)) {
    tokens.insert(tokens.end(), line.begin(), line.end());
  }
  ASSERT_GT(tokens.size(), TokenIndex::moststarts);
  std::vector<std::size_t> leads;
  for (std::size_t lead = 0; lead <= 140; ++lead) {
    leads.push_back(lead);
    leads.push_back(lead + TokenIndex::stretchbytes - 70);
  }
  leads.push_back(3000);
  for (const std::size_t lead : leads) {
    for (const bool glued : {false, true}) {
      std::string input = tokens[0] + std::string(lead + 1, ' ');
      for (std::size_t i = 1; i < tokens.size(); ++i) {
        input += tokens[i];
        // The fifth and sixth tokens as one.
        input += glued && i == 5 ? "" : i % 7 == 0 ? "\n\t" : " ";
      }
      expectmodel(program(), input, {97, 1100, 4096, std::size_t{1} << 17},
                  "lead " + std::to_string(lead) + (glued ? ", glued" : ""));
    }
  }
}

// `lines` in the layouts that people and tools write, and in one that
// changes from line to line.
std::vector<std::pair<const char *, std::string>>
layoutsof(const std::vector<std::vector<std::string>> &lines) {
  std::mt19937 random(7);
  return {
      {"a node a line", join(lines, " ", [](std::size_t) { return "\n"; })},
      {"one line", join(lines, " ", [](std::size_t) { return " "; })},
      {"one token a line", join(lines, "\n", [](std::size_t) { return "\n"; })},
      {"tabs and CR LF", join(lines, "\t", [](std::size_t) { return "\r\n"; })},
      {"indented",
       join(lines, " ",
            [](std::size_t line) { return std::string("\n").append(line * 5 % 7, ' '); })},
      {"indented as deep as a pretty-printed tree",
       join(lines, " ",
            [](std::size_t line) { return std::string("\n").append(line * 13 % 150, ' '); })},
      {"changing from line to line",
       join(lines, " ",
            [&](std::size_t) {
              const std::size_t length = std::uniform_int_distribution<std::size_t>(1, 5)(random);
              return std::string(length, randomspace(random));
            })},
  };
}

// The common layouts, on a tree long enough to fill many buffers.
TEST_P(Layouts, CommonLayoutsListAsOneNodeALine) {
  const auto lines = treelines(program(), 3000);
  const std::string expected = program().model(join(lines, " ", [](std::size_t) { return "\n"; }));
  for (const auto &[name, input] : layoutsof(lines)) {
    for (const std::size_t buffer : {std::size_t{7}, std::size_t{4096}}) {
      EXPECT_PRED_FORMAT2(sametext, program().run(input, buffer), expected)
          << name << ", buffer " << buffer;
    }
  }
}

// A node with `odd` in place of one of its tokens, after a few nodes that
// take the fast paths, in every layout.
std::vector<std::string> withoddtoken(const TestedProgram &program, std::size_t position,
                                      const std::string &odd) {
  std::vector<std::vector<std::string>> lines;
  for (std::size_t i = 0; i < 6; ++i) {
    lines.push_back(program.tokens(true, false, i));
  }
  lines.push_back(program.tokens(true, false, 6));
  lines.back()[position] = odd;
  for (std::size_t i = 7; i < 10; ++i) {
    lines.push_back(program.tokens(i < 9, false, i));
  }
  std::vector<std::string> inputs;
  for (auto &layout : layoutsof(lines)) {
    inputs.push_back(std::move(layout.second));
  }
  return inputs;
}

// The bytes beside the digits, '/' below '0' and ':' to '?' above '9', where
// each number of a node is expected, alone and glued to a digit; and a digit
// more where the fast paths expect a single one.
TEST_P(Layouts, BytesBesideTheDigitsAreNoDigitsInEveryPosition) {
  for (const std::size_t position : {0, 1}) {
    for (const std::string &input : withoddtoken(program(), position, "12")) {
      expectmodel(program(), input, {3, 4096}, "two digits as number " + std::to_string(position));
    }
  }
  for (const char near : neardigits) {
    for (const std::size_t position : {0, 1}) {
      for (const std::string &odd :
           {std::string{near}, std::string{'1', near}, std::string{near, '1'}}) {
        for (const std::string &input : withoddtoken(program(), position, odd)) {
          expectmodel(program(), input, {3, 4096},
                      "'" + odd + "' as number " + std::to_string(position));
        }
      }
    }
  }
}

// Bytes below '!' that are not white space are no separators: inside a
// label they are part of it, next to a number they end it, alone they are a
// token of their own.
TEST_P(Layouts, ControlBytesAreNoWhiteSpace) {
  for (int value = 0; value < 0x21; ++value) {
    const char c = static_cast<char>(value);
    if (isspacebyte(c)) {
      continue;
    }
    for (std::size_t position = 0; position < program().tokens(false, false, 0).size();
         ++position) {
      for (const std::string &odd :
           {std::string{c}, std::string{'1', c}, std::string{c, '1'}, std::string{'a', c, 'b'}}) {
        for (const std::string &input : withoddtoken(program(), position, odd)) {
          expectmodel(program(), input, {3, 4096},
                      "byte " + std::to_string(value) + " in token " + std::to_string(position));
        }
      }
    }
  }
}

// Tokens that the fast paths give up on, one node in three, so that the
// index goes on after many of them in a stretch and across its seams: 11 to
// 14 digits, zero-padded and saturating numbers, glued to a word or not,
// and words holding control bytes, in every layout.
TEST_P(Layouts, TokensTheFastPathsGiveUpOnListAsTheModelSays) {
  const std::vector<std::string> odd = {"12345678901",          "-99999999999999",
                                        "00000000000042",       "+0000000000007",
                                        "4294967296123",        "123456789012x",
                                        std::string("a\x01b"),  std::string("lab\x7f\x02el"),
                                        std::string("\x03", 1), std::string("x\0y", 3)};
  auto lines = treelines(program(), 300);
  for (std::size_t line = 0; line < lines.size(); line += 3) {
    auto &tokens = lines[line];
    tokens[line % tokens.size()] = odd[line / 3 % odd.size()];
  }
  for (const auto &[name, input] : layoutsof(lines)) {
    expectmodel(program(), input, {5, 1100, 4096}, name);
  }
}

INSTANTIATE_TEST_SUITE_P(Program, Layouts,
                         testing::Combine(testing::Values(tested()), testing::ValuesIn(cpuforms)),
                         [](const auto &info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  cpuformname(std::get<1>(info.param));
                         });

} // namespace
