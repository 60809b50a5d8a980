#pragma once

// What the connect dialog tests share: a repository made with the Subversion
// command line (reached by the provider over file://), a provider made by the
// IDE's factory, and a scripted user who may also look at the dialog while a
// message box is up.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "component/svn_sandbox.h"
#include "dialogs/connect_dialog.h"
#include "infra/path_parts.h"
#include "infra/setting_names.h"
#include "provider/provider_fixture.h"
#include "resources/connect_dialog_template.h"
#include "ui/scripted_host.h"
#include "ui/user_action.h"

namespace harbrook::dialogs::testing {

using component::testing::RunProgram;
using component::testing::Svn;
using component::testing::WriteFile;
using provider::testing::DebugLogTail;
using ui::UserAction;
using namespace harbrook::resources;

// A scripted host that calls a hook before each message box is answered.
class WatchedHost : public ui::ScriptedHost {
  public:
    std::function<void(const ui::MessageBoxRequest&)> beforeBox;

    ui::MessageBoxReply ShowMessageBox(const ui::MessageBoxRequest& request) override {
        if (beforeBox) {
            beforeBox(request);
        }
        return ScriptedHost::ShowMessageBox(request);
    }
};

// Repository content: Project/src/main.cpp, Other/.
class ConnectDialogTest : public provider::testing::ProviderTest {
  protected:
    void SetUp() override {
        ProviderTest::SetUp();
        // This fixture's own host replaces the base's (whose Host() is not
        // used here).
        auto host = std::make_unique<WatchedHost>();
        host_ = host.get();
        ui::SetHost(std::move(host));

        const auto made = RunProgram({"svnadmin", "create", RepositoryPath()});
        ASSERT_EQ(made.exitCode, 0) << made.err;
        const std::string import = Folder() + "/import";
        ASSERT_TRUE(infra::PathParts(import + "/Project/src").CreateFolders());
        ASSERT_TRUE(infra::PathParts(import + "/Other").CreateFolders());
        WriteFile(import + "/Project/src/main.cpp", "int main() {}\n");
        Svn({"import", "-q", "-m", "initial", import, RepositoryUrl()});
        provider_ = MakeProvider();
    }

    void TearDown() override {
        provider_.Reset();
        ProviderTest::TearDown();
    }

    WatchedHost& Script() { return *host_; }
    provider::CSccProvider& Provider() { return *provider_; }

    std::string RepositoryPath() const { return Folder() + "/repo"; }
    std::string RepositoryUrl() const { return "file://" + RepositoryPath(); }

    // Runs the dialog modally with the user's actions; answers its result.
    int Run(CConnectDialog& dialog, std::vector<UserAction> actions) {
        Script().OnDialog(kConnectDialogId, std::move(actions));
        return dialog.DoModal();
    }

    // A step that copies a control's text out while the dialog is up.
    static UserAction Read(int id, std::string& into) {
        return UserAction::Custom("read " + std::to_string(id), [id, &into](ui::Dialog& dialog) {
            into = dialog.GetItemText(id);
        });
    }

    std::vector<ui::TranscriptEntry> Shown(ui::TranscriptEntry::Kind kind) {
        std::vector<ui::TranscriptEntry> shown;
        for (const auto& entry : Script().Transcript()) {
            if (entry.kind == kind) shown.push_back(entry);
        }
        return shown;
    }
    std::vector<ui::TranscriptEntry> Boxes() {
        return Shown(ui::TranscriptEntry::Kind::MessageBox);
    }
    std::vector<std::string> BoxTexts() {
        std::vector<std::string> texts;
        for (const auto& box : Boxes()) texts.push_back(box.text);
        return texts;
    }

    std::vector<std::string> KnownRoots() {
        return SettingList(std::string(infra::settings::kKnownRoots.name));
    }
    std::vector<std::string> KnownModules() {
        return SettingList(std::string(infra::settings::kKnownModules.name));
    }
    void SetKnownLists(const std::vector<std::string>& roots,
                       const std::vector<std::string>& modules) {
        ASSERT_TRUE(
            Provider().SetSettingList(std::string(infra::settings::kKnownRoots.name), roots));
        ASSERT_TRUE(
            Provider().SetSettingList(std::string(infra::settings::kKnownModules.name), modules));
    }

    // Whether `svn` (in its own process) finds the URL.
    static bool SvnFinds(const std::string& url) {
        return RunProgram({"svn", "--non-interactive", "info", url}).exitCode == 0;
    }

  private:
    // A list never stored reads as empty.
    std::vector<std::string> SettingList(const std::string& name) {
        std::vector<std::string> items;
        Provider().GetSettingList(name, items);
        return items;
    }

    WatchedHost* host_ = nullptr;
    provider::testing::ProviderPtr provider_;
};

}  // namespace harbrook::dialogs::testing
