#include "block_chain.hpp"
#include "node_arena.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// A system that grants blocks up to a size limit and counts its calls.
struct FakeSystem {
  // Static because the chain is given `map` as a plain function, which has no object to read a
  // limit from.
  static inline std::size_t largest = 0;
  static inline std::vector<std::size_t> asked;

  static std::byte *map(std::size_t size) {
    // Logged before the decision, so refused sizes are in the log as well as granted ones.
    asked.push_back(size);
    return size <= largest ? BlockChain::mapblock(size) : nullptr;
  }

  explicit FakeSystem(std::size_t limit) {
    largest = limit;
    asked.clear();
  }
};

constexpr std::size_t mib = std::size_t{1} << 20;

// The sizes of a chain that grows from the initial block to `last`.
std::vector<std::size_t> doubling(std::size_t last) {
  // `last` itself is included only if doubling from the initial size reaches it exactly.
  std::vector<std::size_t> sizes;
  for (std::size_t size = BlockChain::initial; size <= last; size *= 2) {
    sizes.push_back(size);
  }
  return sizes;
}

TEST(BlockChain, GrowsFromASmallBlockToTheLargest) {
  FakeSystem system(SIZE_MAX);
  BlockChain chain(FakeSystem::map);
  std::vector<std::size_t> expected = doubling(BlockChain::largest);
  // Two more blocks after the largest size is reached show that growth stops there instead of
  // doubling on.
  expected.insert(expected.end(), 2, BlockChain::largest);
  // Each `add` must map exactly one block, although 24 bytes would fit many times into the one
  // before; a reused block would leave the log short.
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_FALSE(chain.add(24).empty());
  }
  EXPECT_EQ(FakeSystem::asked, expected);
}

TEST(BlockChain, AfterARefusalStaysAtTheSizeThatWorked) {
  FakeSystem system(8 * mib);
  BlockChain chain(FakeSystem::map);
  const std::vector<std::size_t> granted = doubling(8 * mib);
  for (std::size_t i = 0; i < granted.size(); ++i) {
    EXPECT_FALSE(chain.add(24).empty());
  }
  EXPECT_EQ(FakeSystem::asked, granted);
  FakeSystem::asked.clear();
  EXPECT_FALSE(chain.add(24).empty());
  // The next doubling, 16 MiB, is over the limit, so the same call falls back to 8 MiB and still
  // succeeds.
  EXPECT_EQ(FakeSystem::asked, (std::vector<std::size_t>{16 * mib, 8 * mib}));
  FakeSystem::asked.clear();
  EXPECT_FALSE(chain.add(24).empty());
  // One request only: the refused 16 MiB is not tried again.
  EXPECT_EQ(FakeSystem::asked, std::vector<std::size_t>{8 * mib});
}

TEST(BlockChain, ARequestLargerThanTheGrowthGetsABlockOfItsSize) {
  FakeSystem system(SIZE_MAX);
  BlockChain chain(FakeSystem::map);
  EXPECT_GE(chain.add(BlockChain::initial * 4).size(), BlockChain::initial * 4);
  // The large request also raises the size of later blocks; growth does not return to the initial
  // size.
  EXPECT_GE(chain.add(24).size(), BlockChain::initial * 4);
}

TEST(BlockChain, OnceEvenTheSmallestIsRefusedAsksOnlyRarely) {
  FakeSystem system(0);
  BlockChain chain(FakeSystem::map);
  EXPECT_TRUE(chain.add(24).empty());
  const std::size_t firsttry = FakeSystem::asked.size();
  FakeSystem::asked.clear();
  for (int i = 0; i < 1'000'000; ++i) {
    EXPECT_TRUE(chain.add(24).empty());
  }
  // After 1, 2, 4, ... further failures: about twenty tries in a million.
  EXPECT_LE(FakeSystem::asked.size(), 21U);
  // Nineteen doubling gaps, 1 + 2 + ... + 262144, sum to 524287, and a twentieth brings the sum to
  // 1048575, just past the million calls. The bounds leave one try of slack around that, and hold
  // only if a retry asks for a single size.
  EXPECT_GE(FakeSystem::asked.size(), 19U);
  EXPECT_GT(firsttry, 1U);
  for (const std::size_t size : FakeSystem::asked) {
    EXPECT_LT(size, mib); // never from the largest size again
  }
  // Memory that comes back is used.
  FakeSystem::largest = 64 * mib;
  std::size_t calls = 0;
  // Ends only when a retry falls due, so the count shows that the growing gaps stay bounded in
  // practice.
  while (chain.add(24).empty()) {
    ++calls;
  }
  EXPECT_LT(calls, 2'000'000U);
}

TEST(BlockChain, WalksTheBlocksInTheOrderAddedAndBack) {
  BlockChain chain;
  EXPECT_TRUE(chain.first().empty());
  EXPECT_TRUE(chain.last().empty());
  std::vector<std::byte *> added;
  added.reserve(3);
  for (int i = 0; i < 3; ++i) {
    added.push_back(chain.add(24).data());
  }
  std::vector<std::byte *> walked;
  // The neighbour is found from the room alone, without the chain, and an empty room marks the end
  // in both directions.
  for (auto room = chain.first(); !room.empty(); room = BlockChain::after(room)) {
    walked.push_back(room.data());
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(room.data()) % alignof(std::max_align_t), 0U);
  }
  EXPECT_EQ(walked, added);
  std::vector<std::byte *> back;
  for (auto room = chain.last(); !room.empty(); room = BlockChain::before(room)) {
    back.push_back(room.data());
  }
  EXPECT_EQ(back, std::vector<std::byte *>(added.rbegin(), added.rend()));
}

TEST(NodeArena, RunsCoverTheNodesHandedOutInOrderAndBackward) {
  struct Node {
    int value;
  };
  // Blocks of one node, of three, and with no practical limit put the run boundaries in different
  // places; the visiting order must not depend on them.
  for (const std::size_t blocknodes : {std::size_t{1}, std::size_t{3}, SIZE_MAX}) {
    NodeArena<Node> arena(4, 6, blocknodes); // requests 4 and 5 fail
    std::vector<Node *> handed;
    for (int i = 0; i < 10; ++i) {
      // Failed requests return null and are left out, so ten requests give the eight nodes
      // expected below, and no run may show a gap for the two failures.
      if (Node *node = arena.allocate()) {
        handed.push_back(node);
      }
    }
    std::vector<Node *> walked;
    arena.forruns([&walked](Node *begin, Node *end) {
      for (Node *node = begin; node != end; ++node) {
        walked.push_back(node);
      }
    });
    std::vector<Node *> back;
    arena.forrunsbackward([&back](Node *begin, Node *end) {
      for (Node *node = end; node-- != begin;) {
        back.push_back(node);
      }
    });
    EXPECT_EQ(handed.size(), 8U);
    EXPECT_EQ(walked, handed) << "blocks of " << blocknodes;
    EXPECT_EQ(back, std::vector<Node *>(handed.rbegin(), handed.rend()))
        << "blocks of " << blocknodes;
  }
}

} // namespace
