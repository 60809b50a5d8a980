// What the save question is given and what its answers do, short of
// writing to the repository.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "binding_fixture.h"

namespace harbrook::branching::testing {
namespace {

using BindingSaving = BindingTest;

TEST_F(BindingSaving, ChangedValuesAreOfferedTickedAndTheAnswerDecides) {
    RepositoryBinding binding = TrunkBinding();
    binding.unifiedRoot = {"/proj/branches/b", true, true};
    binding.branches.changed = true;
    struct Case {
        SaveAnswer answer;
        bool untick;
        bool goesOn;
    };
    for (const Case& c : {
             Case{SaveAnswer::DontSave, false, true},
             Case{SaveAnswer::Cancel, false, false},
             // Nothing left to store: nothing is written.
             Case{SaveAnswer::Save, true, true},
         }) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        std::vector<BindingItem> offered;
        const std::string head = Youngest();
        RepositoryBinding copy = binding;
        const bool goesOn = SaveBinding(
            Provider(), copy,
            [&](std::vector<BindingItem>& items) {
                offered = items;
                if (c.untick) {
                    for (BindingItem& item : items) item.ticked = false;
                }
                return c.answer;
            },
            0);
        EXPECT_EQ(goesOn, c.goesOn);
        ASSERT_EQ(offered.size(), 2u);
        // The module property names the main line, not the folder it is set on.
        EXPECT_EQ(offered[0].label, "Unified root MODULE in repository");
        EXPECT_EQ(offered[0].property, "harbrook:module");
        EXPECT_EQ(offered[0].value, "/proj/trunk");
        EXPECT_EQ(offered[1].label, "Default MODULE for branches");
        EXPECT_EQ(offered[1].property, "harbrook:branches");
        EXPECT_EQ(offered[1].value, "/proj/branches");
        EXPECT_TRUE(offered[0].ticked && offered[1].ticked);
        EXPECT_EQ(Youngest(), head);
        // Not stored, so still offered next time.
        EXPECT_TRUE(copy.unifiedRoot.changed && copy.branches.changed);
    }
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(BindingSaving, NothingChangedAsksNothing) {
    RepositoryBinding binding = TrunkBinding();
    bool asked = false;
    EXPECT_TRUE(SaveBinding(
        Provider(), binding,
        [&](std::vector<BindingItem>&) {
            asked = true;
            return SaveAnswer::Cancel;
        },
        0));
    EXPECT_FALSE(asked);
}

}  // namespace
}  // namespace harbrook::branching::testing
