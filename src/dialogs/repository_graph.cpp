#include "dialogs/repository_graph.h"

#include <stdexcept>

namespace harbrook::dialogs {

std::unique_ptr<GraphNode> BuildRepositoryGraph(const provider::HistoryMap&, const std::string&) {
    throw std::logic_error("the repository graph is not built yet");
}

std::string FormatGraph(const GraphNode&) {
    throw std::logic_error("the repository graph is not built yet");
}

}  // namespace harbrook::dialogs
