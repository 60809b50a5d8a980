#include "dialogs/repository_graph.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "provider/repository_paths.h"

namespace harbrook::dialogs {

namespace {

using provider::CChangedPath;
using provider::CoversPath;
using provider::HistoryMap;

int32_t RevisionOf(const provider::CHistoryRecord& record) {
    return static_cast<int32_t>(std::strtol(record.revision.c_str(), nullptr, 10));
}

// Revision 0 is the empty repository: nothing can have been copied from it,
// and a copy-from revision of 0 or less only says the item was not copied.
bool IsCopy(const CChangedPath& change) {
    return !change.copyFromPath.empty() && change.copyFromRevision > 0;
}

// What `path` has below `base`, "/" first; empty when they are equal. Only
// for a `base` that covers `path`.
std::string_view Below(std::string_view base, std::string_view path) {
    if (base.ends_with('/')) base.remove_suffix(1);
    return path.substr(base.size());
}

const char* KindName(GraphNodeKind kind) {
    switch (kind) {
        case GraphNodeKind::Revision:
            return "revision";
        case GraphNodeKind::Origin:
            return "origin";
        case GraphNodeKind::Copy:
            return "copy";
        case GraphNodeKind::Replacement:
            return "replaced";
        case GraphNodeKind::Deletion:
            return "deleted";
        case GraphNodeKind::LatestChange:
            return "latest";
    }
    return "?";
}

std::unique_ptr<GraphNode> MakeNode(GraphNodeKind kind, std::string path, int32_t revision) {
    auto node = std::make_unique<GraphNode>();
    node->kind = kind;
    node->path = std::move(path);
    node->revision = revision;
    return node;
}

struct Origin {
    std::string path;
    int32_t revision = 0;
};

// Follows `path` back through the copies that brought it where it is, to the
// revision that added it without history.
std::optional<Origin> FindPathOrigin(const HistoryMap& history, std::string path) {
    for (auto record = history.rbegin(); record != history.rend(); ++record) {
        // A record keeps its changed paths deepest first, so an item copied
        // into a copied folder (or added to it) is met before the folder and
        // follows its own source.
        for (const CChangedPath& change : record->second.changedPaths) {
            if (change.action != "A" || !CoversPath(change.path, path)) continue;
            if (IsCopy(change)) {
                path = change.copyFromPath + std::string(Below(change.path, path));
                // The source is where the path was before this revision;
                // older records go on from there.
                break;
            }
            if (change.path == path) return Origin{path, RevisionOf(record->second)};
        }
    }
    return std::nullopt;
}

class GraphBuilder {
  public:
    explicit GraphBuilder(const Origin& origin)
        : root_(MakeNode(GraphNodeKind::Origin, origin.path, origin.revision)) {}

    // The deepest node of a line that `path` covers and that existed in
    // `revision`: children first, in order.
    GraphNode* FindGraphNode(GraphNode& node, const std::string& path, int32_t revision) {
        for (const auto& child : node.children) {
            if (GraphNode* found = FindGraphNode(*child, path, revision)) return found;
        }
        const bool endsLine =
            node.kind == GraphNodeKind::Replacement || node.kind == GraphNodeKind::Deletion;
        if (!endsLine && revision >= node.revision && CoversPath(path, node.path)) return &node;
        return nullptr;
    }
    GraphNode* FindGraphNode(const std::string& path, int32_t revision) {
        return FindGraphNode(*root_, path, revision);
    }

    // A point of `node`'s line at `revision`, which takes over what followed
    // on the line.
    GraphNode& SplitGraphNode(GraphNode& node, int32_t revision) {
        auto point = MakeNode(GraphNodeKind::Revision, node.path, revision);
        // Every child of the line moves, in order: keeping only one lost the
        // others (a deletion, a line brought back) from the graph.
        auto sameLine = std::stable_partition(
            node.children.begin(), node.children.end(),
            [&](const std::unique_ptr<GraphNode>& child) { return child->path != node.path; });
        std::move(sameLine, node.children.end(), std::back_inserter(point->children));
        node.children.erase(sameLine, node.children.end());
        node.children.push_back(std::move(point));
        return *node.children.back();
    }

    void AddDeletion(const std::string& path, int32_t revision) {
        if (GraphNode* line = FindGraphNode(path, revision)) {
            line->children.push_back(MakeNode(GraphNodeKind::Deletion, line->path, revision));
        }
    }

    void AddCopy(GraphNodeKind kind, const std::string& path, int32_t revision,
                 const std::string& copyFromPath, int32_t copyFromRevision) {
        GraphNode* source = FindGraphNode(copyFromPath, copyFromRevision);
        if (source == nullptr) return;
        if (source->revision != copyFromRevision) {
            source = &SplitGraphNode(*source, copyFromRevision);
        }
        source->children.push_back(
            MakeNode(kind, path + std::string(Below(copyFromPath, source->path)), revision));
    }

    void AddGraphNode(const CChangedPath& change, int32_t revision) {
        if (change.action == "D") {
            AddDeletion(change.path, revision);
        } else if (IsCopy(change)) {
            AddCopy(change.action == "R" ? GraphNodeKind::Replacement : GraphNodeKind::Copy,
                    change.path, revision, change.copyFromPath, change.copyFromRevision);
        }
    }

    // Every node that no child continues on its own path, children before
    // their parent. A replacement is left out: the search never continues
    // one, so its line is not followed to a newest change either.
    static void CollectLineEnds(GraphNode& node, std::vector<GraphNode*>& ends) {
        for (const auto& child : node.children) CollectLineEnds(*child, ends);
        if (node.kind == GraphNodeKind::Replacement) return;
        const bool continued = std::any_of(
            node.children.begin(), node.children.end(),
            [&](const std::unique_ptr<GraphNode>& child) { return child->path == node.path; });
        if (!continued) ends.push_back(&node);
    }

    // Gives each line its newest change: a latest-change child, or for a deleted
    // line a point at the last change before the deletion.
    void AddLatestChanges(const HistoryMap& history) {
        std::vector<GraphNode*> ends;
        CollectLineEnds(*root_, ends);
        for (auto record = history.rbegin(); record != history.rend() && !ends.empty(); ++record) {
            const int32_t revision = RevisionOf(record->second);
            for (const CChangedPath& change : record->second.changedPaths) {
                std::erase_if(ends, [&](GraphNode* end) {
                    return CoversPath(end->path, change.path) && MarkLatestChange(*end, revision);
                });
            }
        }
    }

    std::unique_ptr<GraphNode> TakeRoot() { return std::move(root_); }

  private:
    // Whether `end` is done with the change of `revision` to its path.
    bool MarkLatestChange(GraphNode& end, int32_t revision) {
        if (end.kind == GraphNodeKind::Deletion) {
            if (revision >= end.revision) return false;
            GraphNode* line = FindGraphNode(end.path, revision);
            if (line != nullptr && line->revision != revision) SplitGraphNode(*line, revision);
            return true;
        }
        if (end.revision < revision) {
            end.children.push_back(MakeNode(GraphNodeKind::LatestChange, end.path, revision));
        }
        return true;
    }

    std::unique_ptr<GraphNode> root_;
};

void Format(const GraphNode& node, int depth, std::string& text) {
    text.append(static_cast<size_t>(depth) * 2, ' ');
    text += KindName(node.kind);
    text += " [" + std::to_string(node.revision) + "] " + node.path + "\n";
    for (const auto& child : node.children) Format(*child, depth + 1, text);
}

}  // namespace

std::unique_ptr<GraphNode> BuildRepositoryGraph(const provider::HistoryMap& history,
                                                const std::string& path) {
    const std::optional<Origin> origin = FindPathOrigin(history, path);
    if (!origin) return nullptr;
    GraphBuilder builder(*origin);
    for (const auto& [key, record] : history) {
        // The component's order, which the record keeps reversed: a folder's
        // copy comes before what the same revision did inside the copy.
        for (auto change = record.changedPaths.rbegin(); change != record.changedPaths.rend();
             ++change) {
            builder.AddGraphNode(*change, RevisionOf(record));
        }
    }
    builder.AddLatestChanges(history);
    return builder.TakeRoot();
}

std::string FormatGraph(const GraphNode& root) {
    std::string text;
    Format(root, 0, text);
    return text;
}

}  // namespace harbrook::dialogs
