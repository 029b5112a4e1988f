// A straightforward counttree for comparison: scanf, printf, one malloc per
// node, recursion. Only for shallow trees.
#include "banner_text.hpp"

#include <cstdio>
#include <cstdlib>

namespace {

struct Node {
  int val;
  int children;
  Node *leftptr;
  Node *rightptr;
};

void read(Node **slot) {
  int children = 0;
  auto *node = static_cast<Node *>(std::malloc(sizeof(Node)));
  if (node == nullptr) {
    return;
  }
  // Cleared before any reading, so a child that is absent or whose allocation fails stays an empty
  // subtree for print.
  node->leftptr = nullptr;
  node->rightptr = nullptr;
  node->val = 0;
  *slot = node;
  // At the end of the input the count becomes 0, so a node cut off there is a leaf and the
  // recursion stops.
  if (std::scanf("%d", &children) < 0) {
    children = 0;
  }
  node->children = children;
  if (std::scanf("%d", &node->val) < 0) {
    node->val = 0;
  }
  if (children == 2) {
    read(&node->leftptr);
    read(&node->rightptr);
  } else if (children == 1) {
    read(&node->leftptr);
  }
}

void print(const Node *node) {
  // A count outside 0 to 2 had no children read, so nothing is lost below it. The input 2 5 0 3 0
  // 7 lists as 0 3, 2 5, 0 7.
  if (node == nullptr || node->children < 0 || node->children > 2) {
    return;
  }
  print(node->leftptr);
  std::printf("%d", node->children);
  std::printf(" %d\n", node->val);
  print(node->rightptr);
}

} // namespace

int main() {
  Node *root = nullptr;
  read(&root);
  std::fwrite(bannername.data(), 1, bannername.size(), stdout);
  std::fwrite(bannerdate.data(), 1, bannerdate.size(), stdout);
  print(root);
  return 0;
}
