// The pending-writable table's drain on its own: which entries are due, and
// that only a regular file itself is made writable.

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "component/svnserve_fixture.h"
#include "platform/files.h"
#include "provider/pending_writable.h"
#include "provider_fixture.h"

namespace harbrook::provider::testing {
namespace {

using component::testing::WriteFile;

class PendingWritableTest : public ProviderTest {};

TEST_F(PendingWritableTest, DueEntriesGoAndOnlyRegularFilesBecomeWritable) {
    const std::string file = Folder() + "/file.txt";
    const std::string target = Folder() + "/target.txt";
    const std::string link = Folder() + "/link.txt";
    const std::string later = Folder() + "/later.txt";
    for (const std::string& path : {file, target, later}) {
        WriteFile(path, "text\n");
        ASSERT_TRUE(platform::SetReadOnly(path, true));
    }
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);

    const uint32_t now = 100000;
    QueuePendingWritable(file, now - 1000);
    QueuePendingWritable(link, now - 1000);
    QueuePendingWritable(Folder() + "/gone.txt", now - 5000);
    QueuePendingWritable(later, now - 999);  // exactly 999 ms: not yet
    QueuePendingWritable(Folder() + "/queued after now", now + 10);

    EXPECT_EQ(DrainPendingWritable(now), 3u);
    EXPECT_EQ(platform::IsReadOnly(file), false);
    // The link's target is not the table's file.
    EXPECT_EQ(platform::IsReadOnly(target), true);
    EXPECT_EQ(PendingWritablePaths(),
              (std::vector<std::string>{later, Folder() + "/queued after now"}));
    EXPECT_EQ(platform::IsReadOnly(later), true);

    // Queued again, an entry waits from the later time.
    QueuePendingWritable(later, now + 500);
    EXPECT_EQ(DrainPendingWritable(now + 1000), 0u);
    EXPECT_EQ(DrainPendingWritable(now + 1500), 2u);
    EXPECT_EQ(platform::IsReadOnly(later), false);
    EXPECT_TRUE(PendingWritablePaths().empty());
}

}  // namespace
}  // namespace harbrook::provider::testing
