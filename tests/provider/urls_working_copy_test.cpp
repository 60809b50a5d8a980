// Which folders are working-copy folders, and the URLs and roots of working
// copies, against real working copies.

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>

#include "platform/files.h"
#include "provider/last_error.h"
#include "urls_repository_fixture.h"

namespace harbrook::provider::testing {
namespace {

class WorkingCopyUrls : public RepositoryTest {};

TEST_F(WorkingCopyUrls, IsControlledFolderKnowsVersionedFolders) {
    const ProviderPtr provider = MakeProvider();
    EXPECT_TRUE(provider->IsControlledFolder(WorkingCopy()));
    EXPECT_TRUE(provider->IsControlledFolder(WorkingCopy() + "/src"));
    EXPECT_TRUE(provider->IsControlledFolder(WorkingCopy() + "\\docs\\"));

    // The error text is preset so a plain "no", which leaves the text alone, can be told apart
    // from a failure that writes its own message.
    SetLastErrorText("before");
    EXPECT_FALSE(provider->IsControlledFolder(WorkingCopy() + "/unversioned"));
    EXPECT_FALSE(provider->IsControlledFolder(Folder()));
    EXPECT_EQ(LastErrorText(), "before");  // not a working-copy folder: no message

    const std::string missing = WorkingCopy() + "/missing";
    // A path that does not exist is reported as an error, unlike an existing unversioned folder.
    EXPECT_FALSE(provider->IsControlledFolder(missing));
    EXPECT_EQ(LastErrorText(), "Invalid local path : " + missing);
}

TEST_F(WorkingCopyUrls, InsideOneOperationAControlledFolderIsAnsweredFromTheCache) {
    const ProviderPtr provider = MakeProvider();
    const std::string project = WorkingCopy();
    provider->SetProject(&project, FileUrl("Project"));
    const std::string src = WorkingCopy() + "/src";

    provider->BeginOperation();
    EXPECT_TRUE(provider->IsControlledFolder(src));
    // Gone from disk: only the cache can still say yes.
    ASSERT_TRUE(platform::RemoveTree(src));
    // src is gone from disk, so this yes can only come from the cache. A trailing slash is looked
    // up as the same folder.
    EXPECT_TRUE(provider->IsControlledFolder(src));
    EXPECT_TRUE(provider->IsControlledFolder(src + "/"));  // the same path
    provider->EndOperation();

    // Outside an operation there is no cache.
    EXPECT_FALSE(provider->IsControlledFolder(src));
    // After EndOperation the removed folder gives the missing-path error, so the cache lasts only
    // while the operation is open.
    EXPECT_EQ(LastErrorText(), "Invalid local path : " + src);
    provider->SetProject(nullptr, "");
}

// URLs come back with percent escapes decoded. The "wc space" checkout was made from the escaped
// name, and its URL holds the raw UTF-8 name. url starts as "stale" to show that a failure clears
// it to empty.
TEST_F(WorkingCopyUrls, GetURLForFolderGivesTheDecodedUrl) {
    const ProviderPtr provider = MakeProvider();
    std::string url = "stale";
    EXPECT_TRUE(provider->GetURLForFolder(WorkingCopy() + "/src", url));
    EXPECT_EQ(url, FileUrl("Project/src"));
    EXPECT_TRUE(provider->GetURLForFolder(Folder() + "/wc space", url));
    EXPECT_EQ(url, FileUrl("my folder \xC3\xA4"));

    EXPECT_FALSE(provider->GetURLForFolder(WorkingCopy() + "/unversioned", url));
    EXPECT_EQ(url, "");
    EXPECT_EQ(LastErrorText(), "Path is not controlled: " + WorkingCopy() + "/unversioned");
    EXPECT_FALSE(provider->GetURLForFolder("", url));
    EXPECT_EQ(LastErrorText(), "Can't get SVN URL for empty path");
}

// The project is opened with no URL. The provider still ends up with a session under the working
// copy's URL, and there is no session under an empty URL. FindSession is called while ProviderLock
// is held.
TEST_F(WorkingCopyUrls, OpeningAProjectWithoutUrlFindsIt) {
    const ProviderPtr provider = MakeProvider();
    const std::string project = WorkingCopy();
    provider->SetProject(&project, "");
    const std::lock_guard guard(ProviderLock());
    EXPECT_NE(FindSession(FileUrl("Project")), nullptr);
    EXPECT_EQ(FindSession(""), nullptr);
}

// GetSVNURL2 takes a local path or a URL. For the file in "wc space" it gives the decoded file:
// URL and the repository root. For an escaped server URL it gives the decoded URL and the server
// root, and it writes the remote-connection line to the debug log. A URL that does not exist fails
// with the client's error text.
TEST_F(WorkingCopyUrls, GetSVNURL2OfAPathAndOfAUrl) {
    StartServer();
    const ProviderPtr provider = MakeProvider();
    std::string url;
    std::string root;
    EXPECT_TRUE(provider->GetSVNURL2(Folder() + "/wc space/readme.txt", url, root));
    EXPECT_EQ(url, FileUrl("my folder \xC3\xA4/readme.txt"));
    EXPECT_EQ(root, FileUrl(""));

    DebugLogTail log;
    EXPECT_TRUE(provider->GetSVNURL2(ServerUrl("my%20folder%20%C3%A4"), url, root));
    EXPECT_EQ(url, ServerUrl("my folder \xC3\xA4"));
    EXPECT_EQ(root, ServerUrl(""));
    const auto lines = log.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "GetSVNURL2: URL detected, remote connection is possible!"),
              lines.end());

    EXPECT_FALSE(provider->GetSVNURL2(ServerUrl("missing"), url, root));
    EXPECT_NE(LastErrorText().find("COM.SvnClient.Error, HRESULT=0x"), std::string::npos);
}

// When GetRepositoryRoot fails, root keeps its old value ("kept"), whereas GetURLForFolder clears
// its output. IsURLFolder is true for a folder and false for both a file and a missing path.
TEST_F(WorkingCopyUrls, GetRepositoryRootAndIsURLFolder) {
    StartServer();
    const ProviderPtr provider = MakeProvider();
    std::string root;
    EXPECT_TRUE(provider->GetRepositoryRoot(WorkingCopy() + "/src", root));
    EXPECT_EQ(root, FileUrl(""));
    EXPECT_TRUE(provider->GetRepositoryRoot(ServerUrl("Project"), root));
    EXPECT_EQ(root, ServerUrl(""));
    root = "kept";
    EXPECT_FALSE(provider->GetRepositoryRoot(WorkingCopy() + "/unversioned", root));
    EXPECT_EQ(root, "kept");
    EXPECT_NE(LastErrorText().find("COM.SvnClient.Error, HRESULT=0x"), std::string::npos);

    EXPECT_TRUE(provider->IsURLFolder(ServerUrl("Project/src")));
    EXPECT_FALSE(provider->IsURLFolder(ServerUrl("Project/src/main.cpp")));
    EXPECT_FALSE(provider->IsURLFolder(ServerUrl("Project/missing")));
}

}  // namespace
}  // namespace harbrook::provider::testing
