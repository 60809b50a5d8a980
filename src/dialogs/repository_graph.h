#pragma once

// The repository graph of a path: where its line began, every copy of it or
// of a folder above it (branches and tags), replacements, deletions and the
// newest change of each line, built from a repository's whole log.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "provider/provider_types.h"

namespace harbrook::dialogs {

// The values are the tree's image indexes.
enum class GraphNodeKind : int {
    Revision = 0,     // a point on a line that something was copied from
    Origin = 1,       // where the path was first added
    Copy = 2,         // a copy (branch or tag)
    Replacement = 3,  // a replacement with history
    Deletion = 4,
    LatestChange = 5,  // the newest change of a line
};

struct GraphNode {
    GraphNodeKind kind = GraphNodeKind::Revision;
    std::string path;  // repository path, "/" first
    int32_t revision = 0;
    std::vector<std::unique_ptr<GraphNode>> children;
};

// The graph of `path` (a repository path, "/" first) from `history` (a
// repository's log with changed paths); nothing when the log never adds it.
std::unique_ptr<GraphNode> BuildRepositoryGraph(const provider::HistoryMap& history,
                                                const std::string& path);

// One line per node, depth first, children in order, two blanks of indent
// per level: "<kind> [<revision>] <path>", the kinds named "revision",
// "origin", "copy", "replaced", "deleted" and "latest".
std::string FormatGraph(const GraphNode& root);

}  // namespace harbrook::dialogs
