#pragma once

// The repository graph read from a repository and shown in a tree view.

#include <memory>
#include <string>

#include "dialogs/repository_graph.h"
#include "provider/scc_provider.h"
#include "ui/image_list.h"
#include "ui/tree_view.h"

namespace harbrook::dialogs {

// Reads the whole log of the repository of `url` and builds the graph of
// `url`'s repository path. Nothing when the log cannot be read (the
// provider's error text says why) or never adds the path.
std::unique_ptr<GraphNode> LoadRepositoryGraph(provider::CSccProvider& provider,
                                               const std::string& url);

// The six node images, in kind order.
ui::ImageList GraphImages();

// Replaces the tree's items with the graph ("[<revision>] <path>", the
// kind's image, every item expanded), or one item "Not available".
void FillGraphTree(ui::TreeView& tree, const GraphNode* root);

}  // namespace harbrook::dialogs
