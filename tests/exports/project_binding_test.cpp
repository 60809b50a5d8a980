// Binding an IDE project to a repository location and opening it again, over
// real repositories, with the connect dialog driven by the scripted host and
// the `svn` command line as the witness.

// The shared repository fixtures name the component by this macro.
#define COMPONENT_LIBRARY_PATH HARBROOK_COMPONENT_PATH

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "component/svn_sandbox.h"
#include "harbrook/scc.h"
#include "provider/batch_flags.h"
#include "provider/checker_hooks.h"
#include "provider/connect_chooser.h"
#include "provider/last_error.h"
#include "provider/provider_types.h"
#include "provider/scc_provider.h"
#include "resources/connect_dialog_template.h"
#include "ui/command_ids.h"
#include "ui/dialog.h"
#include "ui/host.h"
#include "ui/scripted_host.h"
#include "ui/user_action.h"

namespace harbrook::exports::testing {
namespace {

using component::testing::Exists;
using component::testing::Svn;
using ::testing::Contains;
using ui::UserAction;
namespace ids = resources;

std::mutex g_outputLock;
std::vector<std::string> g_output;

LONG RecordOutput(LPCSTR text, DWORD /*kind*/) {
    const std::lock_guard guard(g_outputLock);
    g_output.emplace_back(text != nullptr ? text : "");
    return 0;
}

std::vector<std::string> Output() {
    const std::lock_guard guard(g_outputLock);
    return g_output;
}

// An auxiliary path whose URL never answers (nothing listens on port 1).
constexpr const char* kUnreachable = "svn://127.0.0.1:1/gone|user:alice|rev:HEAD";

HWND IdeWindow() {
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7e5150));
}

// A buffer of exactly the interface's size followed by guard bytes that no
// export may touch.
class GuardedBuffer {
  public:
    GuardedBuffer(size_t size, const std::string& content)
        : size_(size), bytes_(size + kGuard, '#') {
        const size_t length = std::min(content.size(), size - 1);
        std::memcpy(bytes_.data(), content.data(), length);
        bytes_[length] = '\0';
    }
    char* Data() { return bytes_.data(); }
    std::string Text() const { return std::string(bytes_.data(), ::strnlen(bytes_.data(), size_)); }
    bool GuardIntact() const {
        for (size_t i = size_; i < bytes_.size(); ++i) {
            if (bytes_[i] != '#') return false;
        }
        return true;
    }

  private:
    static constexpr size_t kGuard = 16;
    size_t size_;
    std::vector<char> bytes_;
};

// The strings an IDE keeps for a project, in buffers of the interface's sizes.
struct IdeStrings {
    IdeStrings(const std::string& projectName, const std::string& auxPath,
               const std::string& local = {}) {
        std::strncpy(project, projectName.c_str(), sizeof project - 1);
        std::strncpy(aux, auxPath.c_str(), sizeof aux - 1);
        std::strncpy(localPath, local.c_str(), sizeof localPath - 1);
    }
    char user[SCC_USER_LEN + 1] = "alice";
    char project[SCC_PRJPATH_LEN + 1] = {};
    char localPath[260] = {};
    char aux[SCC_AUXPATH_LEN] = {};
};

// A context made by SccInitialize as an IDE makes it, in a sandbox with a
// private user hive and a scripted host.
class ProjectBindingTest : public component::testing::SvnSandbox {
  protected:
    void SetUp() override {
        SvnSandbox::SetUp();
        setenv("HARBROOK_USER_REG", (Root() + "/user.reg").c_str(), 1);
        setenv("HARBROOK_COMPONENT", HARBROOK_COMPONENT_PATH, 1);
        auto host = std::make_unique<ui::ScriptedHost>();
        host_ = host.get();
        ui::SetHost(std::move(host));
        char name[SCC_NAME_LEN + 1] = {};
        char label[SCC_AUXLABEL_LEN + 1] = {};
        LONG caps = 0;
        LONG checkoutComment = 0;
        LONG comment = 0;
        ASSERT_EQ(SccInitialize(&context_, IdeWindow(), "Harbrook tests", name, &caps, label,
                                &checkoutComment, &comment),
                  SCC_OK);
        const std::lock_guard guard(g_outputLock);
        g_output.clear();
    }
    void TearDown() override {
        if (context_ != nullptr) {
            SccCloseProject(context_);
            SccUninitialize(context_);
        }
        ui::SetHost(nullptr);
        provider::SetConnectChooser(nullptr);
        unsetenv("HARBROOK_USER_REG");
    }

    LPVOID Context() const { return context_; }

    // The IDE ends its session and starts another: the one provider goes,
    // the last of the process.
    void Reinitialize() {
        SccCloseProject(context_);
        ASSERT_EQ(SccUninitialize(context_), SCC_OK);
        context_ = nullptr;
        ASSERT_EQ(provider::LiveProviderCount(), 0);
        char name[SCC_NAME_LEN + 1] = {};
        char label[SCC_AUXLABEL_LEN + 1] = {};
        LONG caps = 0;
        LONG comment = 0;
        ASSERT_EQ(SccInitialize(&context_, IdeWindow(), "Harbrook tests", name, &caps, label,
                                &comment, &comment),
                  SCC_OK);
    }

    SCCRTN GetProjPath(IdeStrings& ide, BOOL allowChange, BOOL isNew) {
        return SccGetProjPath(Context(), IdeWindow(), ide.user, ide.project, ide.localPath, ide.aux,
                              allowChange, &isNew);
    }
    SCCRTN Open(IdeStrings& ide, const std::string& local) {
        return SccOpenProject(Context(), IdeWindow(), ide.user, ide.project, local.c_str(), ide.aux,
                              "", &RecordOutput, 0);
    }
    ui::ScriptedHost& Host() { return *host_; }

    std::vector<ui::TranscriptEntry> Shown(ui::TranscriptEntry::Kind kind) {
        std::vector<ui::TranscriptEntry> shown;
        for (const ui::TranscriptEntry& entry : Host().Transcript()) {
            if (entry.kind == kind) shown.push_back(entry);
        }
        return shown;
    }

    std::string UrlOf(const std::string& workingCopy) {
        std::string url = Svn({"info", "--show-item", "url", workingCopy});
        while (!url.empty() && (url.back() == '\n' || url.back() == '\r')) url.pop_back();
        return url;
    }

  private:
    LPVOID context_ = nullptr;
    ui::ScriptedHost* host_ = nullptr;
};

TEST_F(ProjectBindingTest, AFirstBindCreatesEverythingAndTheOpenMakesTheWorkingCopy) {
    const std::string url = "file://" + Root() + "/made/repo";
    const std::string local = Root() + "/projects/app";
    Host().OnDialog(
        {ids::kConnectDialogId},
        {UserAction::Type(ids::kConnectUrl, url), UserAction::Click(ids::kConnectUrlCreate),
         UserAction::Type(ids::kConnectModule, "app"), UserAction::Click(ids::kConnectModuleCreate),
         UserAction::Type(ids::kConnectLocalPath, local), UserAction::Ok()});
    Host().AnswerBox("_NEW_ SVN repository", ui::IDNO);  // the file-system kind
    Host().AnswerBox("does not exist", ui::IDYES);

    IdeStrings ide("app", "");
    ASSERT_EQ(GetProjPath(ide, 1, 0), SCC_OK);
    EXPECT_STREQ(ide.project, "app");
    EXPECT_STREQ(ide.localPath, local.c_str());
    EXPECT_EQ(std::string(ide.aux), url + "|user:alice|rev:HEAD");
    EXPECT_EQ(UrlOf(url + "/app"), url + "/app");  // the module exists
    EXPECT_TRUE(Exists(local));

    ASSERT_EQ(Open(ide, ide.localPath), SCC_OK);
    EXPECT_EQ(UrlOf(local), url + "/app");
    EXPECT_THAT(Output(), Contains("Open project: " + local));
}

TEST_F(ProjectBindingTest, ReopeningAWorkingCopyTakesItsOwnUrlAndAsksNothing) {
    CommitFiles({{"trunk/app/a.c", "int a;\n"}});
    const std::string local = Root() + "/wc";
    Svn({"checkout", "-q", Url("trunk/app"), local});

    // Strings stored by an older binding: the working copy knows better.
    IdeStrings ide("elsewhere", kUnreachable);
    ASSERT_EQ(Open(ide, local), SCC_OK);
    EXPECT_TRUE(Host().Transcript().empty()) << Host().Transcript().front().Line();
    EXPECT_EQ(UrlOf(local), Url("trunk/app"));
    const char* names[] = {"placeholder"};
    const std::string file = local + "/a.c";
    names[0] = file.c_str();
    LONG status = 0;
    ASSERT_EQ(SccQueryInfo(Context(), 1, names, &status), SCC_OK);
    EXPECT_TRUE(status & SCC_STATUS_CONTROLLED);
}

TEST_F(ProjectBindingTest, AnUnreachableUrlShowsTheDialogAndItsCancelFailsTheOpen) {
    const std::string local = Root() + "/plain";
    ASSERT_EQ(mkdir(local.c_str(), 0755), 0);
    std::string shownUrl;
    Host().OnDialog(
        {ids::kConnectDialogId},
        {UserAction::Custom(
             "look", [&](ui::Dialog& dialog) { shownUrl = dialog.GetItemText(ids::kConnectUrl); }),
         UserAction::Cancel()});
    Host().AnswerBox("SVN error", ui::IDOK);

    IdeStrings ide("app", kUnreachable);
    EXPECT_EQ(Open(ide, local), SCC_E_UNKNOWNPROJECT);
    EXPECT_EQ(shownUrl, "svn://127.0.0.1:1/gone");
    ASSERT_EQ(Shown(ui::TranscriptEntry::Kind::MessageBox).size(), 1u);
    EXPECT_FALSE(Exists(local + "/.svn"));
    EXPECT_STREQ(ide.aux, kUnreachable);  // nothing chosen
}

TEST_F(ProjectBindingTest, AnotherLocationChosenAtOpenRewritesTheIdesStringsAndPullsItsRevision) {
    CommitFiles({{"trunk/app/a.c", "one\n"}});
    CommitFiles({{"trunk/app/a.c", "two\n"}});
    const std::string local = Root() + "/plain";
    ASSERT_EQ(mkdir(local.c_str(), 0755), 0);
    Host().OnDialog({ids::kConnectDialogId},
                    {UserAction::Type(ids::kConnectUrl, RepositoryUrl()),
                     UserAction::Type(ids::kConnectModule, "trunk/app"),
                     UserAction::Type(ids::kConnectRevision, "1"), UserAction::Ok()});

    IdeStrings ide("app", kUnreachable);
    ASSERT_EQ(Open(ide, local), SCC_OK);
    EXPECT_STREQ(ide.project, "trunk/app");
    EXPECT_EQ(std::string(ide.aux), RepositoryUrl() + "|user:alice|rev:1");
    EXPECT_EQ(UrlOf(local), Url("trunk/app"));
    EXPECT_EQ(component::testing::ReadBytes(local + "/a.c"), "one\n");  // the chosen revision
}

TEST_F(ProjectBindingTest, SubProjectsGetTheFirstFreeNameInTheRepository) {
    CommitFiles({{"trunk/app/lib/x", "x"}, {"trunk/app/lib_1/x", "x"}});
    const int before = HeadRevision();
    char user[SCC_USER_LEN + 1] = {};
    char aux[SCC_AUXPATH_LEN] = {};
    const std::string base = RepositoryUrl() + "|user:alice";
    std::strcpy(aux, base.c_str());
    char created[SCC_PRJPATH_LEN + 1] = {};
    ASSERT_EQ(SccCreateSubProject(Context(), IdeWindow(), user, "trunk/app", "lib", aux, created),
              SCC_OK);
    EXPECT_STREQ(created, "trunk/app/lib_2");
    EXPECT_STREQ(user, "alice");
    EXPECT_EQ(UrlOf(Url("trunk/app/lib_2")), Url("trunk/app/lib_2"));
    EXPECT_EQ(HeadRevision(), before + 1);

    ASSERT_EQ(
        SccCreateSubProject(Context(), IdeWindow(), user, "trunk/app/lib", "lib", aux, created),
        SCC_OK);
    EXPECT_STREQ(created, "trunk/app/lib");
    EXPECT_EQ(HeadRevision(), before + 1);  // nothing created

    // No name: the parent itself, not a new "trunk/app/_1".
    ASSERT_EQ(SccCreateSubProject(Context(), IdeWindow(), user, "trunk/app", "", aux, created),
              SCC_OK);
    EXPECT_STREQ(created, "trunk/app");
    EXPECT_EQ(HeadRevision(), before + 1);
}

// A failed open leaves the project's folder set, and that folder has no
// repository: there is no base to create below, and the IDE's auxiliary path
// must not receive a location without a URL.
TEST_F(ProjectBindingTest, ASubProjectOfAProjectWithoutRepositoryCreatesAndWritesNothing) {
    const std::string local = Root() + "/plain";
    ASSERT_EQ(mkdir(local.c_str(), 0755), 0);
    Host().OnDialog({ids::kConnectDialogId}, {UserAction::Cancel()});
    Host().AnswerBox("SVN error", ui::IDOK);
    IdeStrings ide("app", kUnreachable);
    ASSERT_EQ(Open(ide, local), SCC_E_UNKNOWNPROJECT);

    char user[SCC_USER_LEN + 1] = {};
    char aux[SCC_AUXPATH_LEN] = {};
    char created[SCC_PRJPATH_LEN + 1] = "untouched";
    EXPECT_EQ(SccCreateSubProject(Context(), IdeWindow(), user, "app", "lib", aux, created),
              SCC_E_COULDNOTCREATEPROJECT);
    EXPECT_STREQ(aux, "");
    EXPECT_STREQ(created, "untouched");
}

TEST_F(ProjectBindingTest, TestModeCreatesRepositoryTruncAndModuleWithoutAsking) {
    char banner[] = "binding";
    ASSERT_EQ(TestSetTestMode(banner), 1);
    const std::string url = "file://" + Root() + "/tm/repo";
    IdeStrings ide("app", url);
    ASSERT_EQ(GetProjPath(ide, 0, 1), SCC_OK);
    EXPECT_TRUE(Host().Transcript().empty());
    EXPECT_EQ(std::string(ide.aux), url + "/trunc|user:alice|rev:HEAD");
    EXPECT_STREQ(ide.project, "app");
    EXPECT_EQ(UrlOf(url + "/trunc/app"), url + "/trunc/app");

    // A second binding finds both and keeps the list growing at its end.
    IdeStrings again("app", url);
    ASSERT_EQ(GetProjPath(again, 0, 1), SCC_OK);
    std::vector<std::string> roots;
    ASSERT_TRUE(
        static_cast<provider::CSccProvider*>(Context())->GetSettingList("/SVN/KNOWNROOTS", roots));
    EXPECT_EQ(roots, (std::vector<std::string>{url + "/trunc", url + "/trunc"}));
}

// A revision other than HEAD is kept for the pull that follows the binding;
// a later binding at HEAD forgets it.
TEST_F(ProjectBindingTest, AChosenRevisionIsKeptForThePullAndHeadForgetsIt) {
    CommitFiles({{"trunk/app/a.c", "a"}});
    const auto bind = [&](const char* revision) {
        Host().OnDialog({ids::kConnectDialogId},
                        {UserAction::Type(ids::kConnectUrl, RepositoryUrl()),
                         UserAction::Type(ids::kConnectModule, "trunk/app"),
                         UserAction::Type(ids::kConnectRevision, revision), UserAction::Ok()});
        IdeStrings ide("app", "", Root());
        EXPECT_EQ(GetProjPath(ide, 0, 0), SCC_OK);
        return std::string(ide.aux);
    };
    auto& provider = *static_cast<provider::CSccProvider*>(Context());
    bool present = false;
    bool stale = false;
    provider::AdvancedGetOptions pending;

    EXPECT_EQ(bind("1"), RepositoryUrl() + "|user:alice|rev:1");
    provider.LoadPendingConnection(present, stale, pending);
    EXPECT_TRUE(present);
    EXPECT_EQ(pending.revision, "1");

    EXPECT_EQ(bind("HEAD"), RepositoryUrl() + "|user:alice|rev:HEAD");
    provider.LoadPendingConnection(present, stale, pending);
    EXPECT_FALSE(present);
}

// A folder whose repository folder the provider cannot find by itself: the
// user names it in the connect dialog, starting where the search stopped.
TEST_F(ProjectBindingTest, APathWithoutARepositoryFolderIsBoundWhereTheUserSays) {
    CommitFiles({{"trunk/app/a.c", "a"}, {"trunk/app/shared/b.c", "b"}});
    const std::string local = Root() + "/wc";
    Svn({"checkout", "-q", Url("trunk/app"), local});
    const std::string folder = local + "/common";
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    IdeStrings ide("trunk/app", "");
    ASSERT_EQ(Open(ide, local), SCC_OK);
    auto& provider = *static_cast<provider::CSccProvider*>(Context());

    std::string shownUrl;
    Host().OnDialog(
        {ids::kConnectDialogId},
        {UserAction::Custom(
             "look", [&](ui::Dialog& dialog) { shownUrl = dialog.GetItemText(ids::kConnectUrl); }),
         UserAction::Cancel()});
    provider.BeginOperation();
    EXPECT_FALSE(provider.CorrectPathCase(folder, false, true));
    provider.EndOperation();
    EXPECT_EQ(shownUrl, Url("trunk/app"));
    EXPECT_EQ(provider::LastErrorText(), "Operation canceled by user");

    Host().OnDialog({ids::kConnectDialogId},
                    {UserAction::Type(ids::kConnectModule, "shared"), UserAction::Ok()});
    // The folder sits inside a working copy of another URL: the dialog warns.
    Host().AnswerBox("Warning", ui::IDYES);
    provider.BeginOperation();
    EXPECT_TRUE(provider.CorrectPathCase(folder, false, true));
    provider.EndOperation();
    EXPECT_EQ(UrlOf(folder), Url("trunk/app/shared"));
    EXPECT_TRUE(Exists(folder + "/b.c"));
}

// What a binding leaves for the open that follows (the remembered location,
// the pending connection) and an open batch bracket belong to the providers:
// the test driver's clean slate forgets them, and so does the end of the
// last provider.
TEST_F(ProjectBindingTest, TheCleanSlateAndTheLastProvidersEndForgetWhatABindingLeft) {
    CommitFiles({{"trunk/app/a.c", "a"}});
    const std::string local = Root() + "/wc";
    Svn({"checkout", "-q", Url("trunk/app"), local});
    const auto pendingPresent = [&] {
        bool present = false;
        bool stale = false;
        provider::AdvancedGetOptions pending;
        static_cast<provider::CSccProvider*>(Context())->LoadPendingConnection(present, stale,
                                                                               pending);
        return present;
    };
    for (const bool lastProvider : {false, true}) {
        SCOPED_TRACE(lastProvider ? "last provider's end" : "clean slate");
        Host().OnDialog({ids::kConnectDialogId},
                        {UserAction::Type(ids::kConnectUrl, RepositoryUrl()),
                         UserAction::Type(ids::kConnectModule, "trunk/app"),
                         UserAction::Type(ids::kConnectRevision, "1"), UserAction::Ok()});
        IdeStrings bound("app", "", Root());
        ASSERT_EQ(GetProjPath(bound, 0, 0), SCC_OK);
        ASSERT_EQ(SccBeginBatch(), SCC_OK);
        // An open with an empty auxiliary path gets the binding's.
        IdeStrings reopened("trunk/app", "");
        ASSERT_EQ(Open(reopened, local), SCC_OK);
        ASSERT_STREQ(reopened.aux, bound.aux);
        ASSERT_TRUE(pendingPresent());

        if (lastProvider) {
            Reinitialize();
        } else {
            ASSERT_EQ(TestClearGlobSettings(), 1);
        }

        IdeStrings later("trunk/app", "");
        ASSERT_EQ(Open(later, local), SCC_OK);
        EXPECT_STREQ(later.aux, "");
        EXPECT_FALSE(pendingPresent());
        EXPECT_FALSE(provider::InBatch());
        EXPECT_FALSE(provider::BatchEnded());
    }
}

// Whatever the lengths of the chosen values, the IDE's buffers of the
// interface's sizes are filled up to their ends and not one byte further.
TEST_F(ProjectBindingTest, OverlongChoicesAreCutAtTheIdesBuffers) {
    std::string deep = Root();
    for (int i = 0; i < 5; ++i) deep += "/" + std::string(200, static_cast<char>('a' + i));
    const std::string repository = deep + "/repo";
    ASSERT_EQ(component::testing::RunProgram({"mkdir", "-p", deep}).exitCode, 0);
    ASSERT_EQ(component::testing::RunProgram({"svnadmin", "create", repository}).exitCode, 0);
    const std::string url = "file://" + repository;
    std::string module;
    for (int i = 0; i < 4; ++i)
        module += (i ? "/" : "") + std::string(90, static_cast<char>('m' + i));
    Svn({"mkdir", "-q", "--parents", "-m", "module", url + "/" + module});
    std::string local = Root();
    for (int i = 0; i < 3; ++i) local += "/" + std::string(120, static_cast<char>('p' + i));
    const std::string userName(SCC_USER_LEN + 9, 'u');

    Host().OnDialog(
        {ids::kConnectDialogId},
        {UserAction::Type(ids::kConnectUrl, url), UserAction::Type(ids::kConnectModule, module),
         UserAction::Type(ids::kConnectUserName, userName),
         UserAction::Type(ids::kConnectLocalPath, local), UserAction::Ok()});
    Host().AnswerBox("does not exist", ui::IDYES);

    GuardedBuffer user(SCC_USER_LEN + 1, "alice");
    GuardedBuffer project(SCC_PRJPATH_LEN + 1, "app");
    GuardedBuffer localPath(260, Root());
    GuardedBuffer aux(SCC_AUXPATH_LEN, "");
    BOOL isNew = 0;
    ASSERT_EQ(SccGetProjPath(Context(), IdeWindow(), user.Data(), project.Data(), localPath.Data(),
                             aux.Data(), 1, &isNew),
              SCC_OK);
    for (const GuardedBuffer* buffer : {&user, &project, &localPath, &aux}) {
        EXPECT_TRUE(buffer->GuardIntact());
    }
    EXPECT_EQ(user.Text(), userName.substr(0, SCC_USER_LEN));
    EXPECT_EQ(project.Text(), module.substr(0, SCC_PRJPATH_LEN));
    EXPECT_EQ(localPath.Text(), local.substr(0, 259));
    const std::string fullAux = url + "|user:" + userName + "|rev:HEAD";
    ASSERT_GT(fullAux.size(), static_cast<size_t>(SCC_AUXPATH_LEN));
    EXPECT_EQ(aux.Text(), fullAux.substr(0, SCC_AUXPATH_LEN - 1));

    // An open with an empty auxiliary path gets the remembered one, cut the same way.
    const std::string plain = Root() + "/plain";
    ASSERT_EQ(mkdir(plain.c_str(), 0755), 0);
    Host().OnDialog({ids::kConnectDialogId}, {UserAction::Cancel()});
    Host().AnswerBox("SVN error", ui::IDOK);
    GuardedBuffer openUser(SCC_USER_LEN + 1, "");
    GuardedBuffer openProject(SCC_PRJPATH_LEN + 1, project.Text());
    GuardedBuffer openAux(SCC_AUXPATH_LEN, "");
    EXPECT_EQ(SccOpenProject(Context(), IdeWindow(), openUser.Data(), openProject.Data(),
                             plain.c_str(), openAux.Data(), "", &RecordOutput, 0),
              SCC_E_UNKNOWNPROJECT);
    for (const GuardedBuffer* buffer : {&openUser, &openProject, &openAux}) {
        EXPECT_TRUE(buffer->GuardIntact());
    }
    EXPECT_EQ(openAux.Text(), fullAux.substr(0, SCC_AUXPATH_LEN - 1));

    // A sub-project whose path is longer than the IDE's buffer.
    Svn({"mkdir", "-q", "--parents", "-m", "parent", Url(module)});
    GuardedBuffer subUser(SCC_USER_LEN + 1, "");
    GuardedBuffer subAux(SCC_AUXPATH_LEN, RepositoryUrl() + "|user:" + userName);
    GuardedBuffer created(SCC_PRJPATH_LEN + 1, "");
    ASSERT_EQ(SccCreateSubProject(Context(), IdeWindow(), subUser.Data(), module.c_str(), "lib",
                                  subAux.Data(), created.Data()),
              SCC_OK)
        << ::testing::PrintToString(Host().Failures());
    for (const GuardedBuffer* buffer : {&subUser, &subAux, &created}) {
        EXPECT_TRUE(buffer->GuardIntact());
    }
    EXPECT_EQ(subUser.Text(), userName.substr(0, SCC_USER_LEN));
    EXPECT_EQ(created.Text(), (module + "/lib").substr(0, SCC_PRJPATH_LEN));
    EXPECT_EQ(UrlOf(Url(module + "/lib")), Url(module + "/lib"));
}

}  // namespace
}  // namespace harbrook::exports::testing
