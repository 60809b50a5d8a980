#include "dialogs/repository_graph_tree.h"

#include <optional>

#include "infra/texts.h"
#include "provider/repository_paths.h"
#include "resources/repository_graph_icons.h"
#include "ui/notifications.h"

namespace harbrook::dialogs {

namespace {

using namespace harbrook::resources;

void Insert(ui::TreeView& tree, const GraphNode& node, ui::TreeItem parent) {
    const int image = static_cast<int>(node.kind);
    const ui::TreeItem item = tree.InsertItem(
        "[" + std::to_string(node.revision) + "] " + node.path, image, image, parent);
    for (const auto& child : node.children) Insert(tree, *child, item);
    tree.Expand(item, ui::TVE_EXPAND);
}

}  // namespace

std::unique_ptr<GraphNode> LoadRepositoryGraph(provider::CSccProvider& provider,
                                               const std::string& url) {
    std::string root;
    if (!provider.GetRepositoryRoot(url, root)) return nullptr;
    // The client gives the root escaped; the URL may come decoded, with the
    // host in other letter case. Cutting the text at the root's length
    // would give a path the log never names.
    const std::optional<provider::RootSplit> split = provider::SplitAtRoot(root, url);
    if (!split) return nullptr;
    provider::HistoryMap history;
    if (!provider.GetFileHistory(root, history, false, true, 0, "HEAD")) return nullptr;
    return BuildRepositoryGraph(history, split->path);
}

ui::ImageList GraphImages() {
    ui::ImageList images;
    for (const int icon : {kGraphRevisionIcon, kGraphOriginIcon, kGraphCopyIcon,
                           kGraphReplacementIcon, kGraphDeletionIcon, kGraphLatestChangeIcon}) {
        images.Add(icon);
    }
    return images;
}

void FillGraphTree(ui::TreeView& tree, const GraphNode* root) {
    tree.DeleteAllItems();
    if (root == nullptr) {
        tree.InsertItem(infra::Tr("Not available"));
        return;
    }
    Insert(tree, *root, ui::TVI_ROOT);
}

}  // namespace harbrook::dialogs
