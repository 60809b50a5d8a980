// Joining local folders to repository folders: files already on disk are kept,
// a folder inside a working copy joins it, and the joined files are recorded
// so that status does not have to read them.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>

#include "svn_sandbox.h"

namespace harbrook::component::testing {
namespace {

class Joining : public SvnSandbox {
  protected:
    void SetUp() override {
        SvnSandbox::SetUp();
        CommitFiles({{"trunk/same.txt", "same content\n"},
                     {"trunk/different.txt", "repository content\n"},
                     {"trunk/missing.txt", "only in the repository\n"},
                     {"trunk/sub/inner.txt", "inner\n"},
                     {"trunk/sub/deeper/deep.txt", "deep\n"}});
    }

    // `svn status` of a folder as name -> first column.
    std::map<std::string, char> SvnStatus(const std::string& folder) {
        std::map<std::string, char> columns;
        const std::string out = Svn({"status", "-v", folder});
        size_t start = 0;
        while (start < out.size()) {
            const size_t end = out.find('\n', start);
            const std::string line = out.substr(start, end - start);
            start = end == std::string::npos ? out.size() : end + 1;
            const size_t slash = line.find(folder);
            if (slash == std::string::npos) continue;
            std::string name = line.substr(slash + folder.size());
            if (!name.empty() && name[0] == '/') name.erase(0, 1);
            columns[name] = line[0];
        }
        return columns;
    }

    void FillLocalFolder(const std::string& folder) {
        mkdir(folder.c_str(), 0755);
        WriteFile(folder + "/same.txt", "same content\n");
        WriteFile(folder + "/different.txt", "local content\n");
        WriteFile(folder + "/extra.txt", "only here\n");
    }

    // The size and time the working copy recorded for a file, and whether
    // they match the file on disk: when they do, status compares nothing.
    bool Recorded(client::ISvnClient* client, const std::string& file) {
        const auto records = client->Info(Paths({file}).Get(), "", "", false);
        if (records->Count() != 1) return false;
        const auto record = records->Item(1)->Record();
        struct stat info {};
        if (stat(file.c_str(), &info) != 0) return false;
        const int64_t mtime =
            static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000 + info.st_mtim.tv_nsec / 1000;
        return record.recordedSize == info.st_size && record.recordedTime == mtime;
    }
};

TEST_F(Joining, AFolderWithFilesBecomesAWorkingCopyKeepingThem) {
    const std::string folder = Root() + "/project";
    FillLocalFolder(folder);
    const auto client = MakeClient();
    const int32_t revision =
        client->Checkout(Paths({Url("trunk"), folder}).Get(), "HEAD", "", false, false);
    EXPECT_EQ(revision, HeadRevision());

    const auto columns = SvnStatus(folder);
    EXPECT_EQ(columns.at("same.txt"), ' ');
    EXPECT_EQ(columns.at("different.txt"), 'M');
    EXPECT_EQ(columns.at("extra.txt"), '?');
    EXPECT_EQ(columns.at("missing.txt"), ' ');
    EXPECT_EQ(ReadBytes(folder + "/different.txt"), "local content\n");
    EXPECT_EQ(ReadBytes(folder + "/missing.txt"), "only in the repository\n");
    // Not recursive: the repository's sub-folders stay out.
    EXPECT_FALSE(Exists(folder + "/sub"));

    // The files it found on disk are recorded like fetched ones.
    EXPECT_TRUE(Recorded(client.Get(), folder + "/same.txt"));
    EXPECT_TRUE(Recorded(client.Get(), folder + "/missing.txt"));
}

TEST_F(Joining, AFolderInsideAWorkingCopyJoinsIt) {
    const std::string project = Root() + "/project";
    const auto client = MakeClient();
    client->Checkout(Paths({Url("trunk"), project}).Get(), "HEAD", "", false, false);
    const std::string sub = project + "/sub";
    mkdir(sub.c_str(), 0755);
    WriteFile(sub + "/inner.txt", "inner\n");
    WriteFile(sub + "/mine.txt", "mine\n");

    client->Checkout(Paths({Url("trunk/sub"), sub}).Get(), "HEAD", "", false, false);
    EXPECT_FALSE(Exists(sub + "/.svn")) << "a separate working copy was made";
    const auto columns = SvnStatus(project);
    EXPECT_EQ(columns.at("sub"), ' ');
    EXPECT_EQ(columns.at("sub/inner.txt"), ' ');
    EXPECT_EQ(columns.at("sub/mine.txt"), '?');
    EXPECT_TRUE(Recorded(client.Get(), sub + "/inner.txt"));
    EXPECT_FALSE(Exists(sub + "/deeper"));
    EXPECT_TRUE(client.As<client::ISvnWorkingCopy>()->IsVersionedFolder(sub));
}

TEST_F(Joining, RegisterFolderBringsARepositoryFolderIn) {
    const std::string project = Root() + "/project";
    const auto client = MakeClient();
    client->Checkout(Paths({Url("trunk"), project}).Get(), "HEAD", "", false, false);
    const auto wc = client.As<client::ISvnWorkingCopy>();
    ASSERT_FALSE(wc->IsVersionedFolder(project + "/sub"));

    wc->RegisterFolder(project + "/sub");
    EXPECT_TRUE(wc->IsVersionedFolder(project + "/sub"));
    EXPECT_EQ(ReadBytes(project + "/sub/inner.txt"), "inner\n");
    EXPECT_FALSE(Exists(project + "/sub/deeper"));
    EXPECT_EQ(SvnStatus(project).at("sub/inner.txt"), ' ');
    // Asking again changes nothing, and a deeper folder keeps its depth.
    wc->RegisterFolder(project + "/sub");
    Svn({"update", "-q", "--set-depth", "infinity", project + "/sub"});
    wc->RegisterFolder(project + "/sub");
    EXPECT_TRUE(Exists(project + "/sub/deeper/deep.txt"));
}

TEST_F(Joining, RegisterFolderAcceptsPathsItCannotJoin) {
    const std::string project = Root() + "/project";
    const auto client = MakeClient();
    client->Checkout(Paths({Url("trunk"), project}).Get(), "HEAD", "", false, false);
    const auto wc = client.As<client::ISvnWorkingCopy>();
    const std::string loose = project + "/not-in-repository";
    mkdir(loose.c_str(), 0755);
    for (const std::string& path : {loose, Root() + "/outside", Root() + "/no/such/folder",
                                    project + "/same.txt", project, std::string("/")}) {
        EXPECT_NO_THROW(wc->RegisterFolder(path)) << path;
    }
    EXPECT_FALSE(wc->IsVersionedFolder(loose));
    EXPECT_EQ(SvnStatus(project).at("not-in-repository"), '?');
}

TEST_F(Joining, ANestedWorkingCopyOfTheSameFolderMergesIntoItsParent) {
    const std::string project = Root() + "/project";
    const auto client = MakeClient();
    client->Checkout(Paths({Url("trunk"), project}).Get(), "HEAD", "", false, false);
    const std::string sub = project + "/sub";
    Svn({"checkout", "-q", "--depth", "files", Url("trunk/sub"), sub});
    WriteFile(sub + "/inner.txt", "edited in the nested copy\n");
    ASSERT_EQ(SvnStatus(project).at("sub"), '?');

    client.As<client::ISvnWorkingCopy>()->RegisterFolder(sub);
    EXPECT_FALSE(Exists(sub + "/.svn"));
    const auto columns = SvnStatus(project);
    EXPECT_EQ(columns.at("sub"), ' ');
    EXPECT_EQ(columns.at("sub/inner.txt"), 'M');
    EXPECT_EQ(ReadBytes(sub + "/inner.txt"), "edited in the nested copy\n");
}

TEST_F(Joining, ANestedWorkingCopyWithScheduledChangesIsLeftAlone) {
    const std::string project = Root() + "/project";
    const auto client = MakeClient();
    client->Checkout(Paths({Url("trunk"), project}).Get(), "HEAD", "", false, false);
    const std::string sub = project + "/sub";
    Svn({"checkout", "-q", "--depth", "files", Url("trunk/sub"), sub});
    WriteFile(sub + "/planned.txt", "to be added\n");
    Svn({"add", "-q", sub + "/planned.txt"});

    client.As<client::ISvnWorkingCopy>()->RegisterFolder(sub);
    EXPECT_TRUE(Exists(sub + "/.svn"));
    EXPECT_EQ(SvnStatus(sub).at("planned.txt"), 'A');
}

}  // namespace
}  // namespace harbrook::component::testing
