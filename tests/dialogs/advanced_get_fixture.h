#pragma once

// What the advanced get dialog tests share: a repository laid out as a
// project with a bound main line, one recorded tag and one recorded branch,
// made and witnessed by the command line over file://; a working copy as the
// provider's open project; and steps that read the dialog while it is up.
//
//   r1 /proj/trunk/src/a.c, /proj/tags, /proj/branches, /other
//   r2 the binding properties on /proj/trunk
//   r3 /proj/tags/rel1, r4 /proj/branches/b1 (copies of the trunk)
//   r5 "subclipse:tags" on /proj/trunk records both

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "component/svn_sandbox.h"
#include "dialogs/advanced_get_dialog.h"
#include "infra/path_parts.h"
#include "provider/provider_fixture.h"
#include "provider/provider_types.h"
#include "resources/advanced_get_dialog_template.h"
#include "ui/combo_box.h"
#include "ui/control.h"
#include "ui/notifications.h"
#include "ui/scripted_host.h"
#include "ui/user_action.h"

namespace harbrook::dialogs::testing {

using component::testing::RunProgram;
using component::testing::Svn;
using component::testing::WriteFile;
using ui::UserAction;
using namespace harbrook::resources;

class AdvancedGetTest : public provider::testing::ConnectedProviderTest {
  protected:
    void SetUp() override {
        ConnectedProviderTest::SetUp();
        const auto made = RunProgram({"svnadmin", "create", Folder() + "/repo"});
        ASSERT_EQ(made.exitCode, 0) << made.err;
        const std::string import = Folder() + "/import";
        for (const char* folder : {"/proj/trunk/src", "/proj/tags", "/proj/branches", "/other"}) {
            ASSERT_TRUE(infra::PathParts(import + folder).CreateFolders());
        }
        WriteFile(import + "/proj/trunk/src/a.c", "int a;\n");
        Svn({"import", "-q", "-m", "layout", import, RootUrl()});
        SetProperty("/proj/trunk", {{"harbrook:module", "/proj/trunk"},
                                    {"harbrook:tags", "/proj/tags"},
                                    {"harbrook:branches", "/proj/branches"}});
        Svn({"copy", "-q", "-m", "tag", RootUrl() + "/proj/trunk", RootUrl() + "/proj/tags/rel1"});
        Svn({"copy", "-q", "-m", "branch", RootUrl() + "/proj/trunk",
             RootUrl() + "/proj/branches/b1"});
        SetProperty("/proj/trunk", {{"subclipse:tags",
                                     "3,rel1,/proj/tags/rel1,tag\r\n"
                                     "4,b1,/proj/branches/b1,branch\r\n"}});
        StartProvider();
    }

    std::string RootUrl() const { return "file://" + Folder() + "/repo"; }

    // Sets properties of a repository folder in one commit, as a user would.
    void SetProperty(const std::string& module,
                     const std::vector<std::pair<std::string, std::string>>& properties) {
        const std::string wc = Folder() + "/props" + std::to_string(++made_);
        Svn({"checkout", "-q", "--depth", "empty", RootUrl() + module, wc});
        for (const auto& [name, value] : properties) Svn({"propset", "-q", name, value, wc});
        Svn({"commit", "-q", "-m", "properties", wc});
    }

    // Opens a working copy of `module` (the repository root for "") as the
    // provider's project.
    void OpenProject(const std::string& module) {
        project_ = Folder() + "/wc" + std::to_string(++made_);
        Svn({"checkout", "-q", RootUrl() + module, project_});
        Provider().SetProject(&project_, RootUrl() + module);
    }
    // A project folder that is no working copy.
    void OpenUnversionedProject() {
        project_ = Folder() + "/plain";
        ASSERT_TRUE(infra::PathParts(project_).CreateFolders());
        Provider().SetProject(&project_, "");
    }
    const std::string& ProjectPath() const { return project_; }

    // The dialog as the IDE's get options ask for it: inside a modal operation.
    bool Run(provider::AdvancedGetOptions& record, bool warnFirst = false) {
        const provider::testing::OperationScope operation(Provider(), true);
        return ShowAdvancedGetDialog(Provider(), record, warnFirst, 0);
    }

    // Steps that copy what the dialog shows while it is up.
    static UserAction ReadText(int id, std::string& into) {
        return UserAction::Custom("read " + std::to_string(id), [id, &into](ui::Dialog& dialog) {
            into = dialog.GetItemText(id);
        });
    }
    static UserAction ReadChecked(int id, bool& into) {
        return UserAction::Custom("checked " + std::to_string(id), [id, &into](ui::Dialog& dialog) {
            into = dialog.IsDlgButtonChecked(id) == ui::BST_CHECKED;
        });
    }
    static UserAction ReadEnabled(int id, bool& into) {
        return UserAction::Custom("enabled " + std::to_string(id), [id, &into](ui::Dialog& dialog) {
            into = dialog.FindControl(id)->IsEnabled();
        });
    }
    static UserAction ReadVisible(int id, bool& into) {
        return UserAction::Custom("visible " + std::to_string(id), [id, &into](ui::Dialog& dialog) {
            into = dialog.FindControl(id)->IsVisible();
        });
    }
    // The items of a list, one per line.
    static UserAction ReadItems(int id, std::vector<std::string>& into) {
        return UserAction::Custom("items " + std::to_string(id), [id, &into](ui::Dialog& dialog) {
            const auto& list = dialog.Item<ui::ComboBox>(id);
            into.clear();
            for (int i = 0; i < list.GetCount(); ++i) into.push_back(list.GetLBText(i));
        });
    }

    // The message boxes shown so far as "caption: text".
    std::vector<std::string> BoxTexts() {
        std::vector<std::string> texts;
        for (const auto& box : Boxes()) texts.push_back(box.caption + ": " + box.text);
        return texts;
    }
    // How often a dialog with this resource was shown.
    size_t TimesShown(int resourceId) {
        size_t times = 0;
        for (const auto& entry : Host().Transcript()) {
            if (entry.kind == ui::TranscriptEntry::Kind::Dialog && entry.resourceId == resourceId)
                ++times;
        }
        return times;
    }
    void ExpectScriptUsed() {
        EXPECT_TRUE(Host().Failures().empty()) << Host().Failures().front();
        EXPECT_TRUE(Host().Unused().empty()) << Host().Unused().front();
    }

  private:
    std::string project_;
    int made_ = 0;
};

}  // namespace harbrook::dialogs::testing
