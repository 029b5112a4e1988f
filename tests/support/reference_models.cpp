/*
 * Builds a tree recursively from pre-order text, then walks it to make the listing, for two kinds
 * of node. Reader carries the input position, request count and output through the recursion, so
 * call order decides which node gets which tokens. Label trees have some labels reversed in
 * between.
 */
#include "reference_models.hpp"

#include "reference_reader.hpp"

#include <algorithm>
#include <memory>

namespace {

struct Reader {
  Reader(std::string_view input, FailureWindow window) : in(input), window(window) {}

  bool allocationfails() {
    // Failed requests count too: with failfrom 1 and failuntil 2, only the second node requested
    // fails.
    const std::size_t request = requests++;
    return request >= window.failfrom && request < window.failuntil;
  }

  ReferenceReader in;
  FailureWindow window;
  std::size_t requests = 0;
  std::string out;
};

struct LabelNode {
  std::int32_t sinistro = 0;
  std::int32_t destro = 0;
  std::int64_t nfigli = 0;
  std::string stringa;
  std::unique_ptr<LabelNode> left;
  std::unique_ptr<LabelNode> right;
};

void readlabels(Reader &reader, std::unique_ptr<LabelNode> &slot) {
  // A failed node consumes no input, so the next node requested reads the tokens it would have
  // taken.
  if (reader.allocationfails()) {
    reader.out += "niente memoria\n";
    return;
  }
  slot = std::make_unique<LabelNode>();
  LabelNode &node = *slot;
  // On "x 1" both numbers stay 0, "x" becomes the label and 1 is left for the next node.
  if (reader.in.readint(node.sinistro)) {
    reader.in.readint(node.destro);
  }
  node.nfigli = std::int64_t{node.sinistro} + node.destro;
  node.stringa = reader.in.readword();
  if (node.sinistro != 0) {
    readlabels(reader, node.left);
  }
  if (node.destro != 0) {
    readlabels(reader, node.right);
  }
}

void reverselabels(LabelNode *node) {
  if (node == nullptr) {
    return;
  }
  // Parity is that of each child's sum: children "1 0" and "0 1" both give 1, so the label stays;
  // a leaf gives 0, which is even.
  if (node->left && node->right && (node->left->nfigli % 2 == 0 || node->right->nfigli % 2 == 0)) {
    std::reverse(node->stringa.begin(), node->stringa.end());
  }
  if (node->sinistro != 0) {
    reverselabels(node->left.get());
  }
  if (node->destro != 0) {
    reverselabels(node->right.get());
  }
}

void listlabels(const LabelNode *node, std::string &out) {
  if (node == nullptr) {
    return;
  }
  out += std::to_string(node->sinistro) + " " + std::to_string(node->destro) + "\n";
  listlabels(node->left.get(), out);
  out += node->stringa + "\n";
  listlabels(node->right.get(), out);
}

struct CountNode {
  std::int32_t val = 0;
  std::int32_t nfigli = 0;
  std::unique_ptr<CountNode> left;
  std::unique_ptr<CountNode> right;
};

void readcounts(Reader &reader, std::unique_ptr<CountNode> &slot) {
  if (reader.allocationfails()) {
    return;
  }
  slot = std::make_unique<CountNode>();
  CountNode &node = *slot;
  // A token that is no number stays unread, so both reads fail on it and the node is a leaf of
  // value 0.
  reader.in.readint(node.nfigli);
  reader.in.readint(node.val);
  if (node.nfigli == 2) {
    readcounts(reader, node.left);
    readcounts(reader, node.right);
  } else if (node.nfigli == 1) {
    readcounts(reader, node.left);
  }
}

void listcounts(const CountNode *node, std::string &out) {
  // A count outside 0 to 2 drops this node alone, as readcounts() gave it no children.
  if (node == nullptr || node->nfigli < 0 || node->nfigli > 2) {
    return;
  }
  listcounts(node->left.get(), out);
  out += std::to_string(node->nfigli) + " " + std::to_string(node->val) + "\n";
  listcounts(node->right.get(), out);
}

} // namespace

std::string modellabeltree(std::string_view input, FailureWindow window) {
  Reader reader(input, window);
  std::unique_ptr<LabelNode> root;
  readlabels(reader, root);
  reverselabels(root.get());
  listlabels(root.get(), reader.out);
  return reader.out;
}

std::string modelcounttree(std::string_view input, FailureWindow window) {
  Reader reader(input, window);
  std::unique_ptr<CountNode> root;
  readcounts(reader, root);
  listcounts(root.get(), reader.out);
  return reader.out;
}
