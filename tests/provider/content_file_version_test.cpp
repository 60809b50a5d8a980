// GetFileVersion: a revision of a working file written to a destination
// without touching the working copy, or brought into the working copy when
// there is no destination.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "content_fixture.h"
#include "platform/files.h"
#include "provider/last_error.h"

namespace harbrook::provider::testing {
namespace {

using ContentFileVersion = ContentTest;

// Collects the bare names of the entries directly in `folder`, without recursing. Tests use it to
// see that nothing but the destination, such as a temporary file, is left beside it.
std::set<std::string> NamesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Files of this process cannot grow beyond `bytes` while it lives; a write
// past the limit fails (EFBIG) instead of raising SIGXFSZ.
class FileSizeLimit {
  public:
    // The old limit is saved first so the destructor can put it back. SIGXFSZ is ignored before
    // the limit is lowered, so an over-limit write returns an error instead of ending the test
    // process.
    explicit FileSizeLimit(rlim_t bytes) {
        EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &old_), 0);
        previousHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limited = old_;
        limited.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    }
    // The saved limit is restored before the saved handler. If the old handler came back first, a
    // write past the still-lowered limit would raise SIGXFSZ under it.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, previousHandler_);
    }
    // Copying is deleted so that the limit and the handler are each restored exactly once.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit old_{};
    sighandler_t previousHandler_ = SIG_DFL;
};

TEST_F(ContentFileVersion, WritesTheRevisionAndLeavesTheWorkingCopyAsItWas) {
    // A local change, so that an update or revert of the working file would show.
    WriteFile(InWc("sub/moved.bin"), "local change\n");
    // A snapshot of every item's status and info, taken before the call. Any update, revert or
    // property change to the working copy shows as a difference afterwards.
    const std::string before = WorkingCopyState();
    const std::string versions = Folder() + "/versions";
    ASSERT_TRUE(infra::PathParts(versions).CreateFolders());
    const std::string destination = versions + "/moved.bin.r2";
    // The destination already exists and is read-only. The provider must replace its bytes and
    // clear the flag, as checked below.
    WriteFile(destination, "an older version file\n");
    ASSERT_TRUE(platform::SetReadOnly(destination, true));

    // Revision 2 is older than the rename: the file was sub/data.bin then.
    ASSERT_TRUE(Modal([&] {
        return Provider().GetFileVersion(InWc("sub/moved.bin"), "2", destination);
    })) << LastErrorText();

    // Revision 2 is reached through the rename, so the bytes are what sub/data.bin held then.
    // These bytes are kSecondData, and both `svn cat` and the constant must agree.
    EXPECT_EQ(ReadBytes(destination), SvnCat("2", Url("sub/moved.bin")));
    EXPECT_EQ(ReadBytes(destination), kSecondData);
    EXPECT_EQ(platform::IsReadOnly(destination), std::optional<bool>(false));
    // Only the destination's own name is in the folder, so no temporary file stayed beside it.
    EXPECT_EQ(NamesIn(versions), std::set<std::string>{"moved.bin.r2"});
    EXPECT_EQ(ReadBytes(InWc("sub/moved.bin")), "local change\n");
    EXPECT_EQ(WorkingCopyState(), before);
    EXPECT_EQ(Written("Get file : " + InWc("sub/moved.bin") + " for version : 2"), 1u);
}

TEST_F(ContentFileVersion, NeedsNoTemporaryFolderOutsideTheDestinationsFolder) {
    const std::string destination = Folder() + "/a.txt.r1";
    const char* oldTemp = getenv("TMPDIR");
    const std::optional<std::string> saved =
        oldTemp != nullptr ? std::optional<std::string>(oldTemp) : std::nullopt;
    // TMPDIR points at a folder that does not exist. The call must therefore succeed without the
    // usual temporary folder.
    setenv("TMPDIR", (Folder() + "/no such folder").c_str(), 1);
    const bool written = Provider().GetFileVersion(InWc("a.txt"), "1", destination);
    // TMPDIR is restored before any assertion that could end the test early, so later tests never
    // see the broken value.
    saved ? setenv("TMPDIR", saved->c_str(), 1) : unsetenv("TMPDIR");

    ASSERT_TRUE(written) << LastErrorText();
    EXPECT_EQ(ReadBytes(destination), "a line\n");
}

TEST_F(ContentFileVersion, AFailureLeavesTheDestinationAndNoTemporaryFile) {
    // A file larger than the writes the limit below allows.
    const std::string big(256 * 1024, 'x');
    WriteFile(InWc("big.txt"), big);
    Svn({"add", "-q", InWc("big.txt")});
    // This commit is r5, after the fixture's r1 to r4, so HEAD now holds big.txt.
    Svn({"commit", "-q", "-m", "big", WorkingCopy()});

    const std::string versions = Folder() + "/versions";
    struct Case {
        const char* what;
        std::string file;
        std::string revision;
        std::string destination;
        std::string error;  // how the last error text starts
        bool limitWrites = false;
    };
    // Revision 9 is beyond the head of 5, so the client fails. The second case is cut off by the
    // size limit. The third has no folder for the destination at all.
    const Case cases[] = {
        {"no such revision", InWc("a.txt"), "9", versions + "/a.txt", "COM.SvnClient.Error"},
        {"the version cannot be written", InWc("big.txt"), "HEAD", versions + "/big.txt",
         "Cannot write the file version to " + versions + "/big.txt", true},
        {"no destination folder", InWc("a.txt"), "1", versions + "/missing/a.txt",
         "Cannot write the file version to " + versions + "/missing/a.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(platform::RemoveTree(versions));
        ASSERT_TRUE(infra::PathParts(versions).CreateFolders());
        // A destination is pre-filled only when its folder is `versions` itself. In the
        // missing-folder case nothing is pre-filled, so `versions` must stay empty.
        const bool existing = infra::PathParts(c.destination).Folder() == versions;
        if (existing) {
            WriteFile(c.destination, "the version before\n");
        }

        bool written = true;
        {
            // The limit lives only across the GetFileVersion call. The checks after it, and the
            // next case's setup, write without it.
            std::optional<FileSizeLimit> limit;
            if (c.limitWrites) {
                limit.emplace(64 * 1024);
            }
            written = Provider().GetFileVersion(c.file, c.revision, c.destination);
        }

        EXPECT_FALSE(written);
        // Only the start of the error text is fixed; the rest may carry the underlying details.
        EXPECT_TRUE(LastErrorText().starts_with(c.error)) << LastErrorText();
        if (existing) {
            EXPECT_EQ(ReadBytes(c.destination), "the version before\n");
            EXPECT_EQ(NamesIn(versions),
                      std::set<std::string>{infra::PathParts(c.destination).Name()});
        } else {
            EXPECT_TRUE(NamesIn(versions).empty());
        }
    }
}

TEST_F(ContentFileVersion, WithoutADestinationTheWorkingFileIsBroughtToTheRevision) {
    // With the working file gone and an empty destination, GetFileVersion must bring the file back
    // into the working copy from the repository.
    ASSERT_TRUE(platform::RemoveTree(InWc("sub/moved.bin")));

    ASSERT_TRUE(Modal([&] { return Provider().GetFileVersion(InWc("sub/moved.bin"), "3", ""); }))
        << LastErrorText();

    EXPECT_EQ(ReadBytes(InWc("sub/moved.bin")), SvnCat("3", Url("sub/moved.bin")));
    // Revision 3 in info means the file was updated to that revision, not merely written. An empty
    // status means no local change remains.
    EXPECT_EQ(Svn({"info", "--show-item", "revision", InWc("sub/moved.bin")}), "3\n");
    EXPECT_EQ(Svn({"status", InWc("sub/moved.bin")}), "");
    EXPECT_EQ(Written("Get file : " + InWc("sub/moved.bin") + " for version : 3"), 1u);
}

}  // namespace
}  // namespace harbrook::provider::testing
