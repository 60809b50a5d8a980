// Adding with the repository out of reach: files only scheduled in folders
// that are already controlled need no repository and nobody is asked;
// anything that commits, needs-lock included, is refused before a file is
// scheduled.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "add_fixture.h"
#include "infra/setting_names.h"
#include "infra/test_mode.h"

namespace harbrook::provider::testing {
namespace {

namespace names = infra::settings;

TEST_F(AddTest, KeptCheckedOutFilesOfAControlledFolderAreScheduledWithoutTheRepository) {
    WriteFile(InWc("one.txt"), "one\n");
    WriteFile(InWc("sub/two.txt"), "two\n");
    const int before = Head();
    Server().Stop();
    // Known to be offline: asking would show the offline question.
    ASSERT_FALSE(Provider().IsProjectsOnline(true, ""));

    ASSERT_TRUE(Add({InWc("one.txt"), InWc("sub/two.txt")}, {kKeep, kKeep})) << LastErrorText();

    EXPECT_EQ(StatusColumn(InWc("one.txt")), 'A');
    EXPECT_EQ(StatusColumn(InWc("sub/two.txt")), 'A');
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Head(), before);
}

TEST_F(AddTest, OfflineAnythingThatCommitsIsRefusedBeforeAFileIsScheduled) {
    // Nobody is asked whether to work offline; test mode has settings of its own.
    infra::SetTestMode();
    Server().Stop();
    ASSERT_FALSE(Provider().IsProjectsOnline(true, ""));
    WriteFile(InWc("new.txt"), "new\n");

    struct Case {
        const char* what;
        const char* needsLock;
        int32_t options;
    };
    for (const Case& c : {Case{"not kept", "0", 0}, Case{"kept, needs-lock", "1", kKeep}}) {
        SCOPED_TRACE(c.what);
        Set(names::kSetNeedsLock, c.needsLock);
        EndBurst();
        EXPECT_FALSE(Add({InWc("new.txt")}, {c.options}));
        EXPECT_EQ(LastErrorText(), "Some files cannot be processed in offline mode");
        EXPECT_EQ(StatusColumn(InWc("new.txt")), '?');
    }
}

}  // namespace
}  // namespace harbrook::provider::testing
