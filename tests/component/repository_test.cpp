// Questions to the repository, folder creation in it, and repository
// creation.

#include <gtest/gtest.h>

#include <chrono>

#include "svn_sandbox.h"
#include "svnserve_fixture.h"

namespace harbrook::component::testing {
namespace {

class Repository : public SvnSandbox {};

TEST_F(Repository, ProbeAndKindsAnswerForWhatExists) {
    CommitFiles({{"trunk/a.txt", "a\n"}});
    const auto client = MakeClient();
    const auto second = client.As<client::ISvnClient2>();
    // Probe succeeds quietly for a folder at HEAD, a file at a numbered revision, and the root
    // with an empty revision.
    EXPECT_NO_THROW(client->Probe(Url("trunk"), "HEAD"));
    EXPECT_NO_THROW(client->Probe(Url("trunk/a.txt"), "1"));
    EXPECT_NO_THROW(client->Probe(RepositoryUrl(), ""));
    EXPECT_EQ(FailureOf([&] { client->Probe(Url("missing"), "HEAD"); }), client::kPathNotFound);
    // trunk does not exist yet in revision 0, so this is path-not-found. Revision 99 lies past
    // HEAD and fails with a different code.
    EXPECT_EQ(FailureOf([&] { client->Probe(Url("trunk"), "0"); }), client::kPathNotFound);
    EXPECT_EQ(FailureOf([&] { client->Probe(Url("trunk"), "99"); }), client::SvnErrorCode(160006));
    EXPECT_EQ(FailureOf([&] { client->Probe("file://" + Root() + "/no-repository", "HEAD"); }),
              client::SvnErrorCode(170013));  // no repository to open

    // GetNodeKind reports kNodeNone for a missing path and does not fail.
    EXPECT_EQ(second->GetNodeKind(Url("trunk"), "HEAD"), client::kNodeFolder);
    EXPECT_EQ(second->GetNodeKind(Url("trunk/a.txt"), "HEAD"), client::kNodeFile);
    EXPECT_EQ(second->GetNodeKind(Url("missing"), "HEAD"), client::kNodeNone);

    const std::string wc = Root() + "/wc";
    Svn({"checkout", "-q", Url("trunk"), wc});
    // The repository root is found from a URL and from a working-copy path alike.
    EXPECT_EQ(second->GetRepositoryRoot(Url("trunk/a.txt")), RepositoryUrl());
    EXPECT_EQ(second->GetRepositoryRoot(wc + "/a.txt"), RepositoryUrl());
    const auto workingCopy = client.As<client::ISvnWorkingCopy>();
    EXPECT_EQ(workingCopy->GetURL(wc + "/a.txt"), Url("trunk/a.txt"));
    EXPECT_EQ(workingCopy->GetURL(wc), Url("trunk"));
    // Root() is not a working copy, so asking for its URL fails.
    EXPECT_EQ(FailureOf([&] { workingCopy->GetURL(Root()); }), client::SvnErrorCode(155007));
    EXPECT_TRUE(workingCopy->IsVersionedFolder(wc));
    WriteFile(wc + "/loose.txt", "x");
    mkdir((wc + "/loose").c_str(), 0755);
    // An unversioned folder, a file, a folder outside any working copy and a path that does not
    // exist all answer false without failing.
    EXPECT_FALSE(workingCopy->IsVersionedFolder(wc + "/loose"));
    EXPECT_FALSE(workingCopy->IsVersionedFolder(wc + "/a.txt"));
    EXPECT_FALSE(workingCopy->IsVersionedFolder(Root()));
    EXPECT_FALSE(workingCopy->IsVersionedFolder(Root() + "/no/such"));
    Svn({"mkdir", "-q", wc + "/sub"});
    EXPECT_TRUE(workingCopy->IsVersionedFolder(wc + "/sub"));  // scheduled for addition
    Svn({"commit", "-q", "-m", "sub", wc});
    // --keep-local leaves the folder on disk while its deletion is scheduled.
    Svn({"rm", "-q", "--keep-local", wc + "/sub"});
    EXPECT_TRUE(workingCopy->IsVersionedFolder(wc + "/sub"));  // until the deletion is committed
}

TEST_F(Repository, MkdirMakesOneCommitPerCall) {
    const auto client = MakeClient();
    const int before = HeadRevision();
    // Two URLs in one call make a single revision that carries the given message.
    client->Mkdir(Paths({Url("one"), Url("two")}).Get(), "two folders");
    EXPECT_EQ(HeadRevision(), before + 1);
    EXPECT_EQ(Svn({"propget", "--revprop", "-r", "HEAD", "svn:log", RepositoryUrl()}),
              "two folders\n");
    EXPECT_EQ(client.As<client::ISvnClient2>()->GetNodeKind(Url("two"), "HEAD"),
              client::kNodeFolder);

    std::string description;
    // A missing parent fails with kPathNotFound and a description, and HEAD does not move, so
    // nothing was committed.
    EXPECT_EQ(
        FailureOf([&] { client->Mkdir(Paths({Url("absent/child")}).Get(), "m"); }, &description),
        client::kPathNotFound);
    EXPECT_FALSE(description.empty());
    EXPECT_EQ(HeadRevision(), before + 1);
}

TEST_F(Repository, OverTheNetworkMissingParentsAndAStoppedServerFail) {
    // svnserve serves the same repository, and the client logs in as kAlice.
    SvnServe server(Root(), RepositoryPath());
    ASSERT_TRUE(server.Start());
    const auto client = ClientAs(kAlice, kAlicePassword);
    client->Mkdir(Paths({server.Url("repo/made")}).Get(), "made over the network");
    // The new revision's author is the user the client logged in as.
    EXPECT_EQ(Svn({"propget", "--revprop", "-r", "HEAD", "svn:author", RepositoryUrl()}),
              std::string(kAlice) + "\n");
    EXPECT_EQ(
        FailureOf([&] { client->Mkdir(Paths({server.Url("repo/absent/child")}).Get(), "m"); }),
        client::kPathNotFound);

    EXPECT_NO_THROW(client->Probe(server.Url("repo/made"), "HEAD"));
    server.Stop();
    // The probe is timed so that a stopped server must fail within 60 seconds and not hang.
    const auto started = std::chrono::steady_clock::now();
    const platform::HResult stopped =
        FailureOf([&] { client->Probe(server.Url("repo/made"), "HEAD"); });
    EXPECT_EQ(stopped, client::SvnErrorCode(170013));  // cannot connect
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60));
}

TEST_F(Repository, AdminCreatesRepositoriesOfTheKindsTheLibraryHas) {
    const auto admin = Create<client::ISvnAdmin>(client::kSvnAdminClass);
    const std::string fsfs = Root() + "/made/fsfs";
    admin->Create(fsfs, "fsfs");
    // The db/fs-type file names the back end the repository was made with.
    EXPECT_EQ(ReadBytes(fsfs + "/db/fs-type"), "fsfs\n");
    EXPECT_EQ(Svn({"info", "--show-item", "revision", "file://" + fsfs}), "0\n");
    // An empty kind also makes an fsfs repository.
    admin->Create(Root() + "/made/default", "");
    EXPECT_EQ(ReadBytes(Root() + "/made/default/db/fs-type"), "fsfs\n");

    // "bdb" works where the library has the back end, and fails clearly where not.
    const bool hasBdb =
        RunProgram({"svnadmin", "--version"}).out.find("fs_base") != std::string::npos;
    const std::string bdb = Root() + "/made/bdb";
    std::string description;
    const platform::HResult made = FailureOf([&] { admin->Create(bdb, "bdb"); }, &description);
    if (hasBdb) {
        EXPECT_EQ(made, 0) << description;
        EXPECT_EQ(ReadBytes(bdb + "/db/fs-type"), "bdb\n");
    } else {
        EXPECT_NE(made, 0);
        // Where the back end is missing, the error description quotes "bdb".
        EXPECT_NE(description.find("\"bdb\""), std::string::npos) << description;
    }

    // An unknown kind fails with E_INVALIDARG.
    EXPECT_EQ(FailureOf([&] { admin->Create(Root() + "/made/odd", "sqlite"); }),
              platform::E_INVALIDARG);
    // Creating a repository where one already exists must fail.
    EXPECT_NE(FailureOf([&] { admin->Create(fsfs, "fsfs"); }), 0)
        << "an existing repository was overwritten";
}

}  // namespace
}  // namespace harbrook::component::testing
