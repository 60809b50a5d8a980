#pragma once

// The diff dialog over a real repository: a.c and sub/b.c with three
// revisions each, a working copy at revision 2 (so the newest version
// differs from the base), and a compare tool that is a small script copying
// the files it is handed to where the test reads them (the dialog removes
// its own copies once the tool ends).

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "component/svn_sandbox.h"
#include "dialogs/diff_dialog.h"
#include "infra/path_parts.h"
#include "platform/test_files.h"
#include "provider/provider_fixture.h"
#include "resources/diff_dialog_template.h"
#include "ui/combo_box.h"
#include "ui/user_action.h"

namespace harbrook::dialogs::testing {

using component::testing::RunProgram;
using component::testing::Svn;
using component::testing::WriteFile;
using platform::testing::ReadBytes;
using ui::UserAction;

inline UserAction Look(std::function<void(ui::Dialog&)> look) {
    return UserAction::Custom("look", std::move(look));
}

// The texts of a combo box's items.
inline std::vector<std::string> ItemsOf(const ui::Dialog& dialog, int id) {
    const auto& list = dialog.Item<ui::ComboBox>(id);
    std::vector<std::string> items;
    for (int index = 0; index < list.GetCount(); ++index) items.push_back(list.GetLBText(index));
    return items;
}

inline std::vector<std::string> LabelsOf(const std::vector<DiffVersion>& versions) {
    std::vector<std::string> labels;
    for (const DiffVersion& version : versions) labels.push_back(version.label);
    return labels;
}

class DiffDialogTest : public provider::testing::ProviderTest {
  protected:
    void SetUp() override {
        ProviderTest::SetUp();
        if (const char* tmp = std::getenv("TMPDIR")) savedTmp_ = tmp;
        ASSERT_EQ(mkdir(Tmp().c_str(), 0700), 0);
        setenv("TMPDIR", Tmp().c_str(), 1);

        ASSERT_EQ(RunProgram({"svnadmin", "create", Folder() + "/repo"}).exitCode, 0);
        const std::string import = Folder() + "/import";
        ASSERT_TRUE(infra::PathParts(import + "/sub").CreateFolders());
        WriteFile(import + "/a.c", "a one\n");
        WriteFile(import + "/sub/b.c", "b one\n");
        Svn({"import", "-q", "-m", "r1", import, Url()});
        Svn({"checkout", "-q", Url(), Wc()});
        for (const char* revision : {"two", "three"}) {
            WriteFile(Wc() + "/a.c", std::string("a ") + revision + "\n");
            WriteFile(Wc() + "/sub/b.c", std::string("b ") + revision + "\n");
            Svn({"commit", "-q", "-m", revision, Wc()});
        }
        Svn({"update", "-q", "-r", "2", Wc()});

        provider_ = MakeProvider();
        const std::string project = Wc();
        provider_->SetProject(&project, Url());
        WriteFile(Tool(),
                  "#!/bin/sh\nn=0\nfor a in \"$@\"; do\n  n=$((n+1))\n"
                  "  printf '%s\\n' \"$a\" >> '" +
                      Seen() +
                      "/arguments'\n"
                      "  cp \"$a\" '" +
                      Seen() + "/copy'$n 2>/dev/null\ndone\n");
        ASSERT_EQ(chmod(Tool().c_str(), 0700), 0);
        ASSERT_EQ(mkdir(Seen().c_str(), 0700), 0);
        for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
                 {"/DIFF/DIFFTOOL", "1"},
                 {"/DIFF/DIFFEXE", Tool()},
                 {"/DIFF/DIFF2PARAM", "%first %second"},
                 {"/DIFF/DIFF3PARAM", "%first %second %ancestor"}}) {
            ASSERT_TRUE(provider_->SetSetting(name, value));
        }
    }
    void TearDown() override {
        provider_.Reset();
        if (savedTmp_) {
            setenv("TMPDIR", savedTmp_->c_str(), 1);
        } else {
            unsetenv("TMPDIR");
        }
        ProviderTest::TearDown();
    }

    std::string Url() const { return "file://" + Folder() + "/repo"; }
    std::string Wc() const { return Folder() + "/wc"; }
    std::string Tmp() const { return Folder() + "/tmp"; }
    std::string Seen() const { return Folder() + "/seen"; }
    std::string Tool() const { return Folder() + "/tool.sh"; }
    provider::CSccProvider& Provider() { return *provider_; }

    // Runs the dialog for `file` with `actions`; the script must cover
    // everything shown.
    void Run(const std::string& file, const std::vector<std::string>& revisions,
             std::vector<UserAction> actions) {
        if (!actions.empty()) Host().OnDialog(resources::kDiffDialogId, std::move(actions));
        // As the IDE's command runs it: one modal operation.
        const provider::testing::OperationScope operation(Provider(), true);
        ShowDiffDialog(Provider(), file, revisions, 0);
        EXPECT_TRUE(Host().Failures().empty()) << Host().Failures().front();
    }

    // The arguments the compare tool got, one per line, over all its runs.
    std::vector<std::string> ToolArguments() const {
        std::vector<std::string> lines;
        std::ifstream in(Seen() + "/arguments");
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // The bytes of the tool's `index`-th file (from 1) as it was handed over.
    std::string ToolCopy(int index) const {
        return ReadBytes(Seen() + "/copy" + std::to_string(index));
    }
    std::string Cat(const std::string& revision, const std::string& path) const {
        return Svn({"cat", "-r", revision, path});
    }
    // How often the dialog was shown to the user so far.
    int DialogsShown() {
        int shown = 0;
        for (const ui::TranscriptEntry& entry : Host().Transcript()) {
            shown += entry.kind == ui::TranscriptEntry::Kind::Dialog &&
                     entry.resourceId == resources::kDiffDialogId;
        }
        return shown;
    }

  private:
    provider::testing::ProviderPtr provider_;
    std::optional<std::string> savedTmp_;
};

}  // namespace harbrook::dialogs::testing
