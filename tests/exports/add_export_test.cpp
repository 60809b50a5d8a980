// SccAdd over a real working copy and repository: the IDE's per-file
// options decide, file by file, what is only scheduled and what is
// committed; without them every file is committed.

// The shared repository fixtures name the component by this macro.
#define COMPONENT_LIBRARY_PATH HARBROOK_COMPONENT_PATH

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exports_test_support.h"
#include "harbrook/scc.h"
#include "provider/add_fixture.h"

namespace harbrook::exports::testing {
namespace {

using component::testing::WriteFile;
using ::testing::ElementsAre;

class AddExportTest : public provider::testing::AddTest {
  protected:
    SCCRTN SccAddOf(const std::vector<std::string>& paths, LONG* options) {
        std::vector<const char*> names;
        for (const std::string& path : paths) {
            names.push_back(path.c_str());
        }
        return SccAdd(&Provider(), IdeWindow(), static_cast<LONG>(names.size()), names.data(),
                      "added through the export", options, nullptr);
    }
};

TEST_F(AddExportTest, EachFileKeepsItsOwnOptions) {
    WriteFile(InWc("kept.txt"), "kept\n");
    WriteFile(InWc("sent.txt"), "sent\n");
    const int before = Head();
    LONG options[] = {SCC_KEEP_CHECKEDOUT, 0};

    ASSERT_EQ(SccAddOf({InWc("kept.txt"), InWc("sent.txt")}, options), SCC_OK);

    ASSERT_EQ(Head(), before + 1);
    EXPECT_THAT(Changed(before + 1), ElementsAre("A /Project/sent.txt"));
    EXPECT_EQ(StatusColumn(InWc("kept.txt")), 'A');
}

TEST_F(AddExportTest, WithoutPerFileOptionsEveryFileIsCommitted) {
    WriteFile(InWc("one.txt"), "one\n");
    WriteFile(InWc("sub/two.txt"), "two\n");
    const int before = Head();

    ASSERT_EQ(SccAddOf({InWc("one.txt"), InWc("sub/two.txt")}, nullptr), SCC_OK);

    ASSERT_EQ(Head(), before + 1);
    EXPECT_THAT(Changed(before + 1), ElementsAre("A /Project/one.txt", "A /Project/sub/two.txt"));
}

}  // namespace
}  // namespace harbrook::exports::testing
