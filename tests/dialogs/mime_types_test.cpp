// The type box's items: "_unassigned_" first, then the types in
// alphabetical order, extensions (where given) after blanks that pad the
// type to 35 characters; a stored type finds its item ignoring case.

#include "dialogs/mime_types.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace harbrook::dialogs {
namespace {

TEST(MimeTypesTest, ItemsAreTheTypesInOrderWithTheirExtensionsInAColumn) {
    const auto items = MimeTypeItems();
    ASSERT_EQ(items.size(), 167u);
    EXPECT_EQ(std::string_view(items[0]), kUnassignedType);
    int withExtensions = 0;
    for (size_t i = 1; i < items.size(); ++i) {
        const std::string_view item = items[i];
        const std::string type = MimeTypeOfItem(item);
        SCOPED_TRACE(type);
        EXPECT_NE(type.find('/'), std::string::npos);
        if (i > 1) {
            EXPECT_LT(MimeTypeOfItem(items[i - 1]), type);
        }
        if (item.size() == type.size()) continue;
        ++withExtensions;
        ASSERT_GT(item.size(), 35u);
        EXPECT_EQ(item.find_first_not_of(' ', type.size()), 35u);
    }
    EXPECT_EQ(withExtensions, 143);
}

TEST(MimeTypesTest, AStoredTypeSelectsItsItem) {
    const auto items = MimeTypeItems();
    struct Case {
        std::string stored;
        std::string selectedType;
    };
    const std::vector<Case> cases = {
        {"application/pdf", "application/pdf"},
        {"Image/PNG", "image/png"},
        {"text/plain", "text/plain"},
        {"", "_unassigned_"},
        {"application/x-unknown", "_unassigned_"},
        // Only a whole type matches, not the start of one.
        {"image/x-portable", "_unassigned_"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(MimeTypeOfItem(items[static_cast<size_t>(MimeTypeItemIndex(c.stored))]),
                  c.selectedType);
    }
}

}  // namespace
}  // namespace harbrook::dialogs
