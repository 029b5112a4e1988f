// A straightforward counttree for comparison: scanf, printf, one malloc per
// node, recursion. Only for shallow trees.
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
  node->leftptr = nullptr;
  node->rightptr = nullptr;
  node->val = 0;
  *slot = node;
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
  std::printf("The labeltree and counttree\ndevelopment team\n");
  std::printf("18\n12\n2026\nteam@example.org\n");
  print(root);
  return 0;
}
