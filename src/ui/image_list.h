#pragma once

#include <vector>

namespace harbrook::ui {

// Images of a tree view (or list view): the icon resources in image order.
struct ImageList {
    int width = 16;
    int height = 16;
    std::vector<int> icons;

    // Answers the new image's index.
    int Add(int iconResource) {
        icons.push_back(iconResource);
        return static_cast<int>(icons.size()) - 1;
    }
    int Count() const { return static_cast<int>(icons.size()); }
};

}  // namespace harbrook::ui
