#pragma once

// A graph's tree view read back as the graph's dump reads.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ui/notifications.h"
#include "ui/tree_view.h"

namespace harbrook::dialogs::testing {

// The tree as the graph's dump reads: the image's kind name, the label,
// two blanks of indent per level; and whether every item with children is
// expanded.
struct TreeReading {
    std::string dump;
    bool allExpanded = true;
};

inline TreeReading ReadTree(const ui::TreeView& tree) {
    static const char* const kKindOfImage[] = {"revision", "origin",  "copy",
                                               "replaced", "deleted", "latest"};
    TreeReading reading;
    std::function<void(ui::TreeItem, int)> read = [&](ui::TreeItem item, int depth) {
        const int image = tree.GetItemImage(item);
        EXPECT_EQ(tree.GetItemSelectedImage(item), image);
        reading.dump += std::string(static_cast<size_t>(depth) * 2, ' ');
        reading.dump += image >= 0 && image < 6 ? kKindOfImage[image] : "?";
        reading.dump += " " + tree.GetItemText(item) + "\n";
        if (!tree.Children(item).empty() && !tree.IsExpanded(item)) reading.allExpanded = false;
        for (const ui::TreeItem child : tree.Children(item)) read(child, depth + 1);
    };
    for (const ui::TreeItem top : tree.Children(ui::TVI_ROOT)) read(top, 0);
    return reading;
}

}  // namespace harbrook::dialogs::testing
