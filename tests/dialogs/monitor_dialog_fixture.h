#pragma once

// A working copy over a file:// repository of the test's own with the
// project folder open in an IDE provider, and what the monitor's dialog
// tests do to it: change the disk as another program would, put the change
// into the monitor's tables by hand (the watch is not running), and show a
// dialog under the scripted host. `svn` is the witness.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "component/svn_sandbox.h"
#include "infra/path_parts.h"
#include "monitor/monitor_dialogs.h"
#include "monitor/monitor_tables.h"
#include "provider/event_tables.h"
#include "provider/file_repository_fixture.h"
#include "provider/provider_lock.h"
#include "resources/monitor_files_dialog_template.h"
#include "ui/dialog.h"
#include "ui/tree_view.h"
#include "ui/user_action.h"

namespace harbrook::monitor::testing {

using component::testing::ReadBytes;
using component::testing::Svn;
using component::testing::WriteFile;
using ui::UserAction;
using namespace harbrook::resources;

// One listed entry as shown.
struct ListedEntry {
    std::string text;
    bool checked = false;
    bool operator==(const ListedEntry&) const = default;
};

// r1: Project/a.c, Project/b.txt, Project/sub/c.txt, Project/sub/d.txt.
class MonitorDialogTest : public provider::testing::FileRepositoryTest {
  protected:
    void SetUp() override {
        ProviderTest::SetUp();
        setenv("LC_ALL", "C.UTF-8", 1);
        ASSERT_NO_FATAL_FAILURE(ImportFiles({{"Project/a.c", "a\n"},
                                             {"Project/b.txt", "b\n"},
                                             {"Project/sub/c.txt", "c\n"},
                                             {"Project/sub/d.txt", "d\n"}}));
        Svn({"checkout", "-q", RootUrl(), Wc()});
        StartProvider();
        const std::string project = InProject("");
        Provider().SetProject(&project, RootUrl() + "/Project");
        const std::lock_guard guard(provider::ProviderLock());
        for (const char* name : {"", "a.c", "b.txt", "sub", "sub/c.txt", "sub/d.txt"}) {
            provider::WatchedSet().insert(InProject(name));
        }
    }

    std::string Wc() const { return Folder() + "/wc"; }
    std::string InProject(const std::string& name) const {
        return Wc() + "/Project" + (name.empty() ? "" : "/" + name);
    }

    static void Rename(const std::string& from, const std::string& to) {
        ASSERT_EQ(std::rename(from.c_str(), to.c_str()), 0) << from;
    }
    static void AddRemoval(const std::string& path) {
        const std::lock_guard guard(provider::ProviderLock());
        RemoveTable().insert(path);
    }
    static void AddRename(const std::string& oldPath, const std::string& newPath) {
        const std::lock_guard guard(provider::ProviderLock());
        RenameTable()[oldPath] = newPath;
    }
    static bool Watched(const std::string& path) {
        const std::lock_guard guard(provider::ProviderLock());
        return provider::WatchedSet().contains(path);
    }

    // The repository's last revision as `svn log -v` tells it.
    std::string LastLog() const { return Svn({"log", "-v", "-l1", RootUrl()}); }

    // Runs the dialog with the user's actions and answers how it ended.
    int RunDialog(int resourceId, std::vector<UserAction> actions) {
        Host().OnDialog(resourceId, std::move(actions));
        const int result =
            resourceId == kRemoveFilesDialogId ? ShowRemoveFilesDialog() : ShowRenameFilesDialog();
        EXPECT_TRUE(Host().Failures().empty()) << Host().Failures().front();
        EXPECT_TRUE(Host().Unused().empty()) << Host().Unused().front();
        return result;
    }

    static UserAction Look(std::function<void(ui::Dialog&)> look) {
        return UserAction::Custom("look", std::move(look));
    }
    static UserAction ReadList(std::vector<ListedEntry>& into) {
        return Look([&into](ui::Dialog& d) {
            const auto& files = d.Item<ui::TreeView>(kMonFiles);
            into.clear();
            for (const ui::TreeItem item : files.Children(ui::TVI_ROOT)) {
                into.push_back({files.GetItemText(item), files.GetCheck(item)});
            }
        });
    }
    // A click on the check box of the entry shown as `text`.
    static UserAction Untick(std::string text) {
        return UserAction::Custom("untick " + text, [text](ui::Dialog& d) {
            const auto& files = d.Item<ui::TreeView>(kMonFiles);
            for (const ui::TreeItem item : files.Children(ui::TVI_ROOT)) {
                if (files.GetItemText(item) == text) {
                    d.TickTreeItem(kMonFiles, item, false);
                    return;
                }
            }
            FAIL() << "not listed: " << text;
        });
    }
    static std::string RenameText(const std::string& oldPath, const std::string& newPath) {
        return oldPath + "  -->>  " + newPath;
    }
};

}  // namespace harbrook::monitor::testing
