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
#include "exports/aux_path.h"
#include "harbrook/scc.h"
#include "ide_session_fixture.h"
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

// A buffer of exactly the interface's size followed by guard bytes. An
// export may write a text and its zero into it, nothing after them.
class GuardedBuffer {
  public:
    GuardedBuffer(size_t size, const std::string& content)
        : size_(size), bytes_(size + kGuard, '#') {
        const size_t length = std::min(content.size(), size - 1);
        std::memcpy(bytes_.data(), content.data(), length);
        bytes_[length] = '\0';
        original_ = bytes_;
    }
    char* Data() { return bytes_.data(); }
    std::string Text() const { return std::string(bytes_.data(), ::strnlen(bytes_.data(), size_)); }
    bool Untouched() const { return bytes_ == original_; }
    // Nothing changed behind the text's zero, in the buffer or past it.
    bool OnlyTextWritten() const {
        const size_t length = ::strnlen(bytes_.data(), size_);
        return length < size_ &&
               std::equal(bytes_.begin() + static_cast<long>(length) + 1, bytes_.end(),
                          original_.begin() + static_cast<long>(length) + 1);
    }

  private:
    static constexpr size_t kGuard = 16;
    size_t size_;
    std::vector<char> bytes_;
    std::vector<char> original_;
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
class ProjectBindingTest : public IdeSessionTest {
  protected:
    void SetUp() override {
        IdeSessionTest::SetUp();
        const std::lock_guard guard(g_outputLock);
        g_output.clear();
    }
    void TearDown() override {
        IdeSessionTest::TearDown();
        provider::SetConnectChooser(nullptr);
    }

    // The IDE ends its session and starts another: the one provider goes,
    // the last of the process.
    void Reinitialize() {
        SccCloseProject(context_);
        ASSERT_EQ(SccUninitialize(context_), SCC_OK);
        context_ = nullptr;
        ASSERT_EQ(provider::LiveProviderCount(), 0);
        Initialize();
    }

    SCCRTN GetProjPath(IdeStrings& ide, BOOL allowChange, BOOL isNew) {
        return SccGetProjPath(Context(), IdeWindow(), ide.user, ide.project, ide.localPath, ide.aux,
                              allowChange, &isNew);
    }
    SCCRTN Open(IdeStrings& ide, const std::string& local) {
        return SccOpenProject(Context(), IdeWindow(), ide.user, ide.project, local.c_str(), ide.aux,
                              "", &RecordOutput, 0);
    }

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

// A chosen value the IDE's buffer cannot hold fails the binding under "SVN
// error" with the value's length: cut, it would name another place, and the
// IDE would keep that as the project's location. Nothing is written and
// nothing kept (no pending connection, the remembered location as it was),
// whichever value it is. Values that fit are written with their zero and
// not one byte more.
TEST_F(ProjectBindingTest, AChoiceTheIdesBuffersCannotHoldFailsAndKeepsNothing) {
    CommitFiles({{"trunk/app/a.c", "a"}});
    std::string deep = Root();
    for (int i = 0; i < 5; ++i) deep += "/" + std::string(200, static_cast<char>('a' + i));
    ASSERT_EQ(component::testing::RunProgram({"mkdir", "-p", deep}).exitCode, 0);
    ASSERT_EQ(component::testing::RunProgram({"svnadmin", "create", deep + "/repo"}).exitCode, 0);
    const std::string deepUrl = "file://" + deep + "/repo";
    Svn({"mkdir", "-q", "-m", "module", deepUrl + "/app"});
    std::string longModule;
    for (int i = 0; i < 4; ++i)
        longModule += (i ? "/" : "") + std::string(90, static_cast<char>('m' + i));
    Svn({"mkdir", "-q", "--parents", "-m", "module", Url(longModule)});
    std::string longLocal = Root();
    for (int i = 0; i < 3; ++i) longLocal += "/" + std::string(120, static_cast<char>('p' + i));
    ASSERT_EQ(component::testing::RunProgram({"mkdir", "-p", longLocal}).exitCode, 0);
    const std::string local = Root() + "/plain";
    ASSERT_EQ(mkdir(local.c_str(), 0755), 0);
    const std::string overlongUser(SCC_USER_LEN + 1, 'u');
    const auto tooLong = [](const char* value, size_t length, size_t limit) {
        return "The " + std::string(value) + " is too long for the IDE: " + std::to_string(length) +
               " characters, at most " + std::to_string(limit);
    };

    struct Case {
        const char* what;
        std::string url;
        std::string module;
        std::string user;
        std::string localPath;
        std::string box;  // empty when everything fits
    };
    const std::string fitting = RepositoryUrl() + "|user:bob|rev:HEAD";
    const Case cases[] = {
        {"everything fits", RepositoryUrl(), "trunk/app", "bob", local, ""},
        {"user name", RepositoryUrl(), "trunk/app", overlongUser, local,
         tooLong("user name", overlongUser.size(), SCC_USER_LEN)},
        {"project name", RepositoryUrl(), longModule, "bob", local,
         tooLong("repository location", longModule.size(), SCC_PRJPATH_LEN)},
        {"local path", RepositoryUrl(), "trunk/app", "bob", longLocal,
         tooLong("local path", longLocal.size(), 259)},
        {"auxiliary path", deepUrl, "app", "bob", local,
         tooLong("repository location", (deepUrl + "|user:bob|rev:1").size(), SCC_AUXPATH_LEN - 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool fits = c.box.empty();
        // A binding that fails would keep revision 1 for the pull.
        Host().OnDialog(
            {ids::kConnectDialogId},
            {UserAction::Type(ids::kConnectUrl, c.url),
             UserAction::Type(ids::kConnectModule, c.module),
             UserAction::Type(ids::kConnectUserName, c.user),
             UserAction::Type(ids::kConnectLocalPath, c.localPath),
             UserAction::Type(ids::kConnectRevision, fits ? "HEAD" : "1"), UserAction::Ok()});
        if (!fits) Host().AnswerBox("SVN error", ui::IDOK);
        const size_t boxesBefore = Shown(ui::TranscriptEntry::Kind::MessageBox).size();
        GuardedBuffer user(SCC_USER_LEN + 1, "alice");
        GuardedBuffer project(SCC_PRJPATH_LEN + 1, "app");
        GuardedBuffer localPath(260, Root());
        GuardedBuffer aux(SCC_AUXPATH_LEN, "");
        BOOL isNew = 0;
        const SCCRTN result = SccGetProjPath(Context(), IdeWindow(), user.Data(), project.Data(),
                                             localPath.Data(), aux.Data(), 1, &isNew);
        const auto boxes = Shown(ui::TranscriptEntry::Kind::MessageBox);
        if (fits) {
            ASSERT_EQ(result, SCC_OK);
            EXPECT_EQ(user.Text(), "bob");
            EXPECT_EQ(project.Text(), "trunk/app");
            EXPECT_EQ(localPath.Text(), local);
            EXPECT_EQ(aux.Text(), fitting);
            for (const GuardedBuffer* buffer : {&user, &project, &localPath, &aux}) {
                EXPECT_TRUE(buffer->OnlyTextWritten());
            }
            EXPECT_EQ(boxes.size(), boxesBefore);
        } else {
            EXPECT_EQ(result, SCC_E_NONSPECIFICERROR);
            for (const GuardedBuffer* buffer : {&user, &project, &localPath, &aux}) {
                EXPECT_TRUE(buffer->Untouched()) << buffer->Text();
            }
            ASSERT_EQ(boxes.size(), boxesBefore + 1);
            EXPECT_EQ(boxes.back().text, c.box);
        }
        bool present = true;
        bool stale = false;
        provider::AdvancedGetOptions pending;
        static_cast<provider::CSccProvider*>(Context())->LoadPendingConnection(present, stale,
                                                                               pending);
        EXPECT_FALSE(present);
        EXPECT_EQ(RememberedAuxPath(), fitting);
    }
}

// An IDE whose buffer is larger than the interface's hands the open a
// location that a later open with an empty one cannot be given: that open
// fails with the reason and writes nothing.
TEST_F(ProjectBindingTest, AnOpenIsNotGivenARememberedLocationItsBufferCannotHold) {
    CommitFiles({{"trunk/app/a.c", "a"}});
    const std::string local = Root() + "/wc";
    Svn({"checkout", "-q", Url("trunk/app"), local});
    const std::string wide =
        RepositoryUrl() + "|user:alice|rev:HEAD|note:" + std::string(SCC_AUXPATH_LEN, 'n');
    GuardedBuffer wideAux(wide.size() + 1, wide);
    IdeStrings ide("trunk/app", "");
    ASSERT_EQ(SccOpenProject(Context(), IdeWindow(), ide.user, ide.project, local.c_str(),
                             wideAux.Data(), "", &RecordOutput, 0),
              SCC_OK);
    ASSERT_EQ(RememberedAuxPath(), wide);

    Host().AnswerBox("SVN error", ui::IDOK);
    GuardedBuffer aux(SCC_AUXPATH_LEN, "");
    EXPECT_EQ(SccOpenProject(Context(), IdeWindow(), ide.user, ide.project, local.c_str(),
                             aux.Data(), "", &RecordOutput, 0),
              SCC_E_UNKNOWNPROJECT);
    EXPECT_TRUE(aux.Untouched());
    const auto boxes = Shown(ui::TranscriptEntry::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "The repository location is too long for the IDE: " +
                                 std::to_string(wide.size()) + " characters, at most 1023");
}

// The open's own choice of another location is held to the same rule: the
// open fails, the IDE's strings stay as they were, and nothing is joined or
// kept for a pull.
TEST_F(ProjectBindingTest, AnotherLocationChosenAtOpenThatTheIdeCannotHoldFailsTheOpen) {
    std::string longModule;
    for (int i = 0; i < 4; ++i)
        longModule += (i ? "/" : "") + std::string(90, static_cast<char>('m' + i));
    Svn({"mkdir", "-q", "--parents", "-m", "module", Url(longModule)});
    const std::string local = Root() + "/plain";
    ASSERT_EQ(mkdir(local.c_str(), 0755), 0);
    Host().OnDialog({ids::kConnectDialogId},
                    {UserAction::Type(ids::kConnectUrl, RepositoryUrl()),
                     UserAction::Type(ids::kConnectModule, longModule),
                     UserAction::Type(ids::kConnectRevision, "1"), UserAction::Ok()});
    Host().AnswerBox("SVN error", ui::IDOK);
    GuardedBuffer user(SCC_USER_LEN + 1, "alice");
    GuardedBuffer project(SCC_PRJPATH_LEN + 1, "app");
    GuardedBuffer aux(SCC_AUXPATH_LEN, kUnreachable);
    EXPECT_EQ(SccOpenProject(Context(), IdeWindow(), user.Data(), project.Data(), local.c_str(),
                             aux.Data(), "", &RecordOutput, 0),
              SCC_E_UNKNOWNPROJECT);
    for (const GuardedBuffer* buffer : {&user, &project, &aux}) {
        EXPECT_TRUE(buffer->Untouched());
    }
    const auto boxes = Shown(ui::TranscriptEntry::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "The repository location is too long for the IDE: " +
                                 std::to_string(longModule.size()) + " characters, at most 300");
    EXPECT_FALSE(Exists(local + "/.svn"));
    bool present = true;
    bool stale = false;
    provider::AdvancedGetOptions pending;
    static_cast<provider::CSccProvider*>(Context())->LoadPendingConnection(present, stale, pending);
    EXPECT_FALSE(present);
}

// A sub-project whose path the IDE cannot hold is not created, and none of
// the IDE's buffers is written; one byte shorter, it is.
TEST_F(ProjectBindingTest, ASubProjectWhosePathTheIdeCannotHoldIsNotCreated) {
    const std::string parent = std::string(148, 'm') + "/" + std::string(148, 'n');
    Svn({"mkdir", "-q", "--parents", "-m", "parent", Url(parent)});
    const int before = HeadRevision();
    GuardedBuffer user(SCC_USER_LEN + 1, "");
    GuardedBuffer aux(SCC_AUXPATH_LEN, RepositoryUrl() + "|user:alice");
    GuardedBuffer created(SCC_PRJPATH_LEN + 1, "");

    Host().AnswerBox("SVN error", ui::IDOK);
    EXPECT_EQ(SccCreateSubProject(Context(), IdeWindow(), user.Data(), parent.c_str(), "lib",
                                  aux.Data(), created.Data()),
              SCC_E_NONSPECIFICERROR);
    EXPECT_EQ(HeadRevision(), before);
    for (const GuardedBuffer* buffer : {&user, &aux, &created}) {
        EXPECT_TRUE(buffer->Untouched());
    }
    const auto boxes = Shown(ui::TranscriptEntry::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              "The repository location is too long for the IDE: 301 characters, at most 300");

    ASSERT_EQ(SccCreateSubProject(Context(), IdeWindow(), user.Data(), parent.c_str(), "li",
                                  aux.Data(), created.Data()),
              SCC_OK);
    EXPECT_EQ(created.Text(), parent + "/li");
    EXPECT_EQ(user.Text(), "alice");
    for (const GuardedBuffer* buffer : {&user, &aux, &created}) {
        EXPECT_TRUE(buffer->OnlyTextWritten());
    }
    EXPECT_EQ(HeadRevision(), before + 1);
}

}  // namespace
}  // namespace harbrook::exports::testing
