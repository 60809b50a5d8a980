#pragma once

// A project for the status tests: a repository served by svnserve on
// 127.0.0.1 (users alice and bob), the project's working copy checked out as
// alice, a second working copy of alice's for changes made behind the
// provider's back, and a provider logged in as alice with the project open.
//
// The command line makes every change before the provider asks about it:
// within a burst the client keeps what the repository said, so a commit made
// by another process afterwards would not be seen anyway.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "component/svnserve_fixture.h"
#include "infra/path_parts.h"
#include "infra/settings.h"
#include "platform/tick.h"
#include "provider/login_dialog.h"
#include "provider_fixture.h"
#include "ui/command_ids.h"
#include "ui/user_action.h"

namespace harbrook::provider::testing {

using component::testing::kAlice;
using component::testing::kAlicePassword;
using component::testing::kBob;
using component::testing::kBobPassword;
using component::testing::RunProgram;
using component::testing::Svn;
using component::testing::SvnAs;
using component::testing::SvnServe;
using component::testing::WriteFile;

// Repository content (Project is the project):
//   Project/a.txt ... Project/e.txt (one line each), Project/sub/x.txt
class StatusTest : public ConnectedProviderTest {
  protected:
    void SetUp() override {
        ProviderTest::SetUp();
        setenv("LC_ALL", "C.UTF-8", 1);
        const std::string repo = Folder() + "/repo";
        const auto made = RunProgram({"svnadmin", "create", repo});
        ASSERT_EQ(made.exitCode, 0) << made.err;
        const std::string import = Folder() + "/import";
        ASSERT_TRUE(infra::PathParts(import + "/Project/sub").CreateFolders());
        for (const char* name : {"a", "b", "c", "d", "e"}) {
            WriteFile(import + "/Project/" + name + ".txt", std::string(name) + " line\n");
        }
        WriteFile(import + "/Project/sub/x.txt", "x line\n");
        Svn({"import", "-q", "-m", "initial", import, "file://" + repo});

        server_ = std::make_unique<SvnServe>(Folder(), repo);
        ASSERT_TRUE(server_->Start());
        Alice({"checkout", "-q", ProjectUrl(), WorkingCopy()});
        Alice({"checkout", "-q", ProjectUrl(), OtherCopy()});

        // The provider logs in as alice whenever its client asks.
        Host().OnDialog(
            ui::DialogMatch{kLoginDialogId, {}},
            {ui::UserAction::Type(kLoginPassword, kAlicePassword), ui::UserAction::Ok()}, true);
        StartProvider();
        Provider().SetUserName(kAlice);
        const std::string project = WorkingCopy();
        Provider().SetProject(&project, ProjectUrl());
    }

    void TearDown() override {
        // The provider first, then the server it may still talk to.
        ReleaseProvider();
        server_.reset();
        ConnectedProviderTest::TearDown();
    }

    SvnServe& Server() { return *server_; }

    std::string ProjectUrl() const { return server_->Url("repo/Project"); }
    std::string WorkingCopy() const { return Folder() + "/wc"; }
    std::string OtherCopy() const { return Folder() + "/other"; }
    std::string InWc(const std::string& name) const { return WorkingCopy() + "/" + name; }
    std::string InOther(const std::string& name) const { return OtherCopy() + "/" + name; }

    static std::string Alice(std::vector<std::string> arguments) {
        return SvnAs(kAlice, kAlicePassword, std::move(arguments));
    }
    static std::string Bob(std::vector<std::string> arguments) {
        return SvnAs(kBob, kBobPassword, std::move(arguments));
    }
    // Commits a new text of `name` from the second working copy.
    void CommitFromOther(const std::string& name, const std::string& text) {
        WriteFile(InOther(name), text);
        Alice({"commit", "-q", "-m", "behind its back", OtherCopy()});
    }

    using Operation = OperationScope;

    void EndBurst() { EndBurstOf(ProjectUrl()); }

    // The status of one file, asked in an operation of its own.
    int32_t StatusOf(const std::string& path) {
        const Operation operation(Provider());
        int32_t status = -1;
        EXPECT_TRUE(Provider().GetFileStatus(path, status));
        return status;
    }

    // How often the client was asked for the status of `folder`.
    static size_t StatusCalls(const DebugLogTail& log, const std::string& folder) {
        const auto lines = log.Lines();
        return static_cast<size_t>(
            std::count(lines.begin(), lines.end(), "Get Status for folder >> " + folder + " : "));
    }

    // How often `text` reached the IDE's output window.
    static size_t Written(const std::string& text) {
        const auto texts = TextOutTexts();
        return static_cast<size_t>(std::count(texts.begin(), texts.end(), text));
    }

    static void Set(const infra::Setting& setting, const char* value) {
        ASSERT_TRUE(infra::SetSetting(setting.name, value));
    }

  private:
    std::unique_ptr<SvnServe> server_;
};

}  // namespace harbrook::provider::testing
