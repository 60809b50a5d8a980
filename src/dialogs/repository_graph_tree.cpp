#include "dialogs/repository_graph_tree.h"

#include <stdexcept>

namespace harbrook::dialogs {

std::unique_ptr<GraphNode> LoadRepositoryGraph(provider::CSccProvider&, const std::string&) {
    throw std::logic_error("the repository graph is not built yet");
}

ui::ImageList GraphImages() {
    throw std::logic_error("the repository graph is not built yet");
}

void FillGraphTree(ui::TreeView&, const GraphNode*) {
    throw std::logic_error("the repository graph is not built yet");
}

}  // namespace harbrook::dialogs
