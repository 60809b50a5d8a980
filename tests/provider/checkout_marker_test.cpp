// The checkout marker file: how a hand-written one reads, what checkout and
// check-in make of it, which names it refuses, that a failed write keeps the
// old marks, and how the provider's burst sees a change at once.

#include "provider/checkout_marker.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "harbrook/scc.h"
#include "infra/setting_names.h"
#include "infra/settings.h"
#include "platform/test_files.h"
#include "provider/nodrey_cvs.h"
#include "urls_repository_fixture.h"

namespace harbrook::provider::testing {
namespace {

using platform::testing::ReadBytes;
using platform::testing::WriteBytes;

mode_t ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

std::vector<std::string> EntriesOf(const std::string& folder) {
    std::vector<std::string> entries;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
    while (const dirent* entry = dir ? readdir(dir.get()) : nullptr) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            entries.push_back(name);
        }
    }
    return entries;
}

// While it lives no file of this process can grow: every write that adds a
// byte fails with EFBIG (also for root, whom permissions do not stop).
class NoFileGrowth {
  public:
    NoFileGrowth() {
        EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &saved_), 0);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = saved_;
        none.rlim_cur = 0;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
    }
    NoFileGrowth(const NoFileGrowth&) = delete;
    NoFileGrowth& operator=(const NoFileGrowth&) = delete;
    ~NoFileGrowth() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

  private:
    rlimit saved_{};
    void (*previous_)(int) = SIG_DFL;
};

class CheckoutMarkerFile : public ::testing::Test {
  protected:
    const std::string& Folder() const { return folder_.Path(); }
    std::string Marker() const { return Folder() + "/marker"; }
    std::string InFolder(const std::string& name) const { return Folder() + "/" + name; }

    void Update(const std::vector<std::string>& names, bool checkout,
                const std::vector<std::string>& locked = {}, bool recordLocked = true) {
        UpdateCheckoutMarkerFile(Marker(), Folder(), names, checkout, locked, recordLocked);
    }

  private:
    platform::testing::TestFolder folder_;
};

TEST_F(CheckoutMarkerFile, AHandWrittenFileIsRewrittenSortedInItsOwnFormat) {
    WriteBytes(Marker(), "b.txt\r\n\r\nA.txt\r\na.TXT\n\n\rc.txt");
    const MarkerNames read = ReadCheckoutMarker(Marker());
    EXPECT_EQ(read, (MarkerNames{"A.txt", "b.txt", "c.txt"}));
    EXPECT_TRUE(read.contains("B.TXT"));

    // A name already marked in another letter case keeps its spelling.
    Update({"D.txt", "B.TXT"}, true);
    EXPECT_EQ(ReadBytes(Marker()), "A.txt\n\rb.txt\n\rc.txt\n\rD.txt\n\r");
}

TEST_F(CheckoutMarkerFile, CheckoutMarksAndMakesWritableCheckinUnmarks) {
    WriteBytes(InFolder("x.txt"), "x");
    WriteBytes(InFolder("y.txt"), "y");
    ASSERT_EQ(chmod(InFolder("x.txt").c_str(), 0444), 0);
    ASSERT_EQ(chmod(InFolder("y.txt").c_str(), 0400), 0);

    // Without a folder or names nothing happens, not even an empty file.
    UpdateCheckoutMarkerFile(Marker(), "", {"x.txt"}, true, {}, true);
    Update({}, true);
    EXPECT_FALSE(infra::PathParts(Marker()).Exists());
    EXPECT_EQ(ModeOf(InFolder("x.txt")), 0444u);

    // An empty name is no file: the folder it would name keeps its mode.
    const mode_t folderMode = ModeOf(Folder());
    ASSERT_EQ(chmod(Folder().c_str(), 0555), 0);
    Update({""}, true);
    EXPECT_EQ(ModeOf(Folder()), 0555u);
    ASSERT_EQ(chmod(Folder().c_str(), folderMode), 0);

    Update({"y.txt", "x.txt", "not-on-disk.txt"}, true);
    EXPECT_EQ(ReadBytes(Marker()), "not-on-disk.txt\n\rx.txt\n\ry.txt\n\r");
    // Only the owner's write permission is added.
    EXPECT_EQ(ModeOf(InFolder("x.txt")), 0644u);
    EXPECT_EQ(ModeOf(InFolder("y.txt")), 0600u);

    Update({"X.TXT", "not-on-disk.txt", "never-marked.txt"}, false);
    EXPECT_EQ(ReadBytes(Marker()), "y.txt\n\r");
    EXPECT_EQ(ModeOf(InFolder("y.txt")), 0600u);

    // The last name gone leaves the file, empty.
    Update({"y.txt"}, false);
    ASSERT_TRUE(infra::PathParts(Marker()).Exists());
    EXPECT_EQ(ReadBytes(Marker()), "");
}

TEST_F(CheckoutMarkerFile, LockedNamesAreLeftOutUnlessRecorded) {
    struct Case {
        bool recordLocked;
        const char* content;
    };
    for (const Case c :
         {Case{true, "a.txt\n\rb.txt\n\rc.txt\n\r"}, Case{false, "a.txt\n\rc.txt\n\r"}}) {
        WriteBytes(Marker(), "c.txt\n\r");
        Update({"a.txt", "b.txt"}, true, {"B.TXT"}, c.recordLocked);
        EXPECT_EQ(ReadBytes(Marker()), c.content) << "recorded: " << c.recordLocked;
    }
}

TEST_F(CheckoutMarkerFile, NamesWithLineEndsAreRefusedWithALogLine) {
    WriteBytes(InFolder("bad\nname"), "");
    ASSERT_EQ(chmod(InFolder("bad\nname").c_str(), 0444), 0);
    const DebugLogTail log;
    Update({"bad\nname", "ok.txt", "cr\rname"}, true);
    EXPECT_EQ(ReadBytes(Marker()), "ok.txt\n\r");
    const auto lines = log.Lines();
    for (const char* name : {"bad\\nname", "cr\\rname"}) {
        const std::string line = "Checkout marker: name left out >> " + Folder() + "/" + name;
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    }
    // The file itself is checked out all the same.
    EXPECT_EQ(ModeOf(InFolder("bad\nname")), 0644u);
}

TEST_F(CheckoutMarkerFile, AFailedWriteLeavesTheOldFile) {
    WriteBytes(Marker(), "kept.txt\n\r");
    {
        const NoFileGrowth full;
        Update({"new.txt"}, true);
        EXPECT_FALSE(WriteCheckoutMarker(Marker(), {"other.txt"}));
    }
    EXPECT_EQ(ReadBytes(Marker()), "kept.txt\n\r");
    EXPECT_EQ(EntriesOf(Folder()), std::vector<std::string>{"marker"});
}

// Through the provider, in a working copy: the file's place and the setting.
class CheckoutMarkerInWorkingCopy : public RepositoryTest {};

TEST_F(CheckoutMarkerInWorkingCopy, TheBurstSeesTheMarksAtOnce) {
    const std::string src = WorkingCopy() + "/src";
    WriteFile(src + "/other.cpp", "int other;\n");
    Svn({"add", "-q", src + "/other.cpp"});
    Svn({"commit", "-q", "-m", "other", WorkingCopy()});
    ASSERT_TRUE(infra::SetSetting(infra::settings::kCheckoutLocked.name, "0"));

    const ProviderPtr provider = MakeProvider();
    const std::string wc = WorkingCopy();
    provider->SetProject(&wc, FileUrl("Project"));
    auto& cvs = dynamic_cast<CNodreyCvs&>(*provider);
    auto statusOf = [&](const std::string& name) {
        int32_t status = -1;
        EXPECT_TRUE(provider->GetFileStatus(src + "/" + name, status));
        return status;
    };
    const int32_t checkedOut = SCC_STATUS_CONTROLLED | SCC_STATUS_CHECKEDOUT | SCC_STATUS_OUTBYUSER;

    provider->BeginOperation();
    EXPECT_EQ(statusOf("main.cpp"), SCC_STATUS_CONTROLLED);
    cvs.UpdateCheckoutMarker(src, {"main.cpp", "other.cpp"}, true, {"other.cpp"});
    EXPECT_EQ(statusOf("main.cpp"), checkedOut);
    EXPECT_EQ(statusOf("other.cpp"), SCC_STATUS_CONTROLLED);
    const std::string marker = WorkingCopy() + "/.svn/harbrook/+src/vestrel.harbrook";
    EXPECT_EQ(ReadBytes(marker), "main.cpp\n\r");

    cvs.UpdateCheckoutMarker(src, {"main.cpp"}, false);
    EXPECT_EQ(statusOf("main.cpp"), SCC_STATUS_CONTROLLED);
    EXPECT_EQ(ReadBytes(marker), "");
    provider->EndOperation();
}

}  // namespace
}  // namespace harbrook::provider::testing
