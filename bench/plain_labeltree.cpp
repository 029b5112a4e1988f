// A straightforward labeltree for comparison: scanf, printf, one malloc per
// node, recursion. Only for shallow trees.
#include "banner_text.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct Node {
  char label[50];
  int left;
  int right;
  int children;
  Node *leftptr;
  Node *rightptr;
};

void read(Node **slot) {
  int s = 0;
  int d = 0;
  char word[50] = {};
  auto *node = static_cast<Node *>(std::malloc(sizeof(Node)));
  if (node == nullptr) {
    std::printf("niente memoria\n");
    return;
  }
  node->leftptr = nullptr;
  node->rightptr = nullptr;
  *slot = node;
  if (std::scanf("%d %d", &s, &d) < 0) {
    s = 0;
  }
  node->left = s;
  node->right = d;
  node->children = s + d;
  if (std::scanf("%49s", word) < 0) {
    word[0] = '\0';
  }
  // Copies all 50 bytes, terminator included; word was zeroed, so the tail is defined too.
  std::memcpy(node->label, word, sizeof word);
  if (s != 0) {
    read(&node->leftptr);
  }
  if (d != 0) {
    read(&node->rightptr);
  }
}

// Reverses a label when the node has both children and at least one of them has an even child
// count; a leaf's 0 counts as even. The test reads only counts, which reversing leaves alone, so
// the order of the visits does not matter.
void reverse(Node *node) {
  if (node == nullptr) {
    return;
  }
  if (node->leftptr != nullptr && node->rightptr != nullptr &&
      (node->leftptr->children % 2 == 0 || node->rightptr->children % 2 == 0)) {
    char copy[50];
    std::memcpy(copy, node->label, sizeof copy);
    const int k = static_cast<int>(std::strlen(copy));
    for (int j = 0; j < k; ++j) {
      node->label[j] = copy[k - 1 - j];
    }
  }
  reverse(node->leftptr);
  reverse(node->rightptr);
}

// Flags come out in pre-order and labels in in-order, interleaved. After reverse, the input 1 1 ab
// 0 0 x 0 0 y prints 1 1, 0 0, x, ba, 0 0, y, one per line.
void print(const Node *node) {
  if (node == nullptr) {
    return;
  }
  std::printf("%d %d\n", node->left, node->right);
  print(node->leftptr);
  std::printf("%s\n", node->label);
  print(node->rightptr);
}

} // namespace

int main() {
  Node *root = nullptr;
  read(&root);
  reverse(root);
  std::fwrite(bannername.data(), 1, bannername.size(), stdout);
  std::fwrite(bannerdate.data(), 1, bannerdate.size(), stdout);
  print(root);
  return 0;
}
