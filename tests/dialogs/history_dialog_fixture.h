#pragma once

// What the history dialog tests share: repositories loaded from a dump made
// here (one process however many revisions), a working copy opened as the
// provider's project, the dialog run with a scripted user, and readers of
// what its lists show. `svn` is the witness of what the repository holds.
//
// The main repository:
//   r1       proj/ with f.c, g.c and h.c
//   r2..r45  f.c changed; up to r10 h.c too (f.c has 45 revisions, h.c 10)
//   r46      g.c changed, with a message of two lines

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "component/svn_sandbox.h"
#include "dialogs/history_dialog.h"
#include "provider/provider_fixture.h"
#include "resources/history_dialog_template.h"
#include "ui/dialog.h"
#include "ui/list_view.h"
#include "ui/message_box.h"
#include "ui/scripted_host.h"
#include "ui/user_action.h"

namespace harbrook::dialogs::testing {

using component::testing::RunProgram;
using component::testing::Svn;
using ui::UserAction;
using namespace harbrook::resources;

// The revision list's rows: revision and action.
using RowTexts = std::vector<std::pair<std::string, std::string>>;

// A repository's revisions as the text `svnadmin load` reads.
class DumpBuilder {
  public:
    void Revision(const std::string& message) {
        const std::string props = Prop("svn:author", "alice") +
                                  Prop("svn:date", Date(++revision_)) + Prop("svn:log", message) +
                                  "PROPS-END\n";
        text_ += "Revision-number: " + std::to_string(revision_) + "\n" +
                 "Prop-content-length: " + std::to_string(props.size()) + "\n" +
                 "Content-length: " + std::to_string(props.size()) + "\n\n" + props + "\n";
    }
    void AddFolder(const std::string& path) {
        text_ += "Node-path: " + path + "\nNode-kind: dir\nNode-action: add\n" +
                 "Prop-content-length: 10\nContent-length: 10\n\nPROPS-END\n\n";
    }
    void PutFile(const std::string& path, const std::string& content, bool add) {
        const std::string props = add ? "PROPS-END\n" : "";
        text_ += "Node-path: " + path + "\nNode-kind: file\nNode-action: " +
                 (add ? "add\nProp-content-length: 10\n" : "change\n") +
                 "Text-content-length: " + std::to_string(content.size()) + "\n" +
                 "Content-length: " + std::to_string(props.size() + content.size()) + "\n\n" +
                 props + content + "\n\n";
    }
    void CopyFolder(const std::string& from, int revision, const std::string& to) {
        text_ += "Node-path: " + to + "\nNode-kind: dir\nNode-action: add\n" +
                 "Node-copyfrom-rev: " + std::to_string(revision) + "\n" +
                 "Node-copyfrom-path: " + from + "\n\n";
    }
    void Delete(const std::string& path) {
        text_ += "Node-path: " + path + "\nNode-action: delete\n\n";
    }
    int LastRevision() const { return revision_; }

    // Loads the revisions into a new repository at `path`.
    void LoadInto(const std::string& path) const {
        const auto made = RunProgram({"svnadmin", "create", path});
        ASSERT_EQ(made.exitCode, 0) << made.err;
        const auto loaded = RunProgram({"svnadmin", "load", "-q", "--no-flush-to-disk", path},
                                       "SVN-fs-dump-format-version: 2\n\n" + text_);
        ASSERT_EQ(loaded.exitCode, 0) << loaded.err;
    }

  private:
    static std::string Prop(const std::string& key, const std::string& value) {
        return "K " + std::to_string(key.size()) + "\n" + key + "\nV " +
               std::to_string(value.size()) + "\n" + value + "\n";
    }
    static std::string Date(int revision) {
        const int minutes = revision;
        char text[40];
        std::snprintf(text, sizeof text, "2024-03-01T%02d:%02d:00.000000Z", 10 + minutes / 60,
                      minutes % 60);
        return text;
    }

    std::string text_;
    int revision_ = 0;
};

class HistoryDialogTest : public provider::testing::ProviderTest {
  protected:
    void SetUp() override {
        ProviderTest::SetUp();
        DumpBuilder dump;
        dump.Revision("r1");
        dump.AddFolder("proj");
        for (const char* name : {"proj/f.c", "proj/g.c", "proj/h.c"}) {
            dump.PutFile(name, "1\n", true);
        }
        for (int revision = 2; revision <= 45; ++revision) {
            dump.Revision("f.c at r" + std::to_string(revision));
            dump.PutFile("proj/f.c", std::to_string(revision) + "\n", false);
            if (revision <= 10) dump.PutFile("proj/h.c", std::to_string(revision) + "\n", false);
        }
        dump.Revision("g.c changed\nin two lines");
        dump.PutFile("proj/g.c", "46\n", false);
        ASSERT_NO_FATAL_FAILURE(dump.LoadInto(Folder() + "/repo"));
        Svn({"checkout", "-q", Url("proj"), WorkingCopy()});

        provider_ = MakeProvider();
        const std::string project = WorkingCopy();
        provider_->SetProject(&project, Url("proj"));
    }
    void TearDown() override {
        provider_.Reset();
        ProviderTest::TearDown();
    }

    provider::CSccProvider& Provider() { return *provider_; }
    std::string Url(const std::string& below = {}) const {
        return "file://" + Folder() + "/repo" + (below.empty() ? "" : "/" + below);
    }
    std::string WorkingCopy() const { return Folder() + "/wc"; }
    std::string InWc(const std::string& name) const { return WorkingCopy() + "/" + name; }

    // The file's history with the user's actions; answers the file-changed
    // result.
    bool RunFileHistory(const std::string& file, std::vector<UserAction> actions) {
        Host().OnDialog(kHistoryDialogId, std::move(actions));
        const bool changed = ShowFileHistoryDialog(Provider(), file, 0);
        EXPECT_TRUE(Host().Failures().empty()) << Host().Failures().front();
        return changed;
    }
    std::optional<std::string> Pick(const std::string& url, std::vector<UserAction> actions) {
        Host().OnDialog(kHistoryDialogId, std::move(actions));
        auto picked = PickRevision(Provider(), url, 0);
        EXPECT_TRUE(Host().Failures().empty()) << Host().Failures().front();
        return picked;
    }

    static UserAction Look(std::function<void(ui::Dialog&)> look) {
        return UserAction::Custom("look", std::move(look));
    }
    // A step that copies the revision list's rows (revision and action) out.
    static UserAction ReadRows(RowTexts& into) {
        return Look([&into](ui::Dialog& d) { into = ListedRows(d); });
    }
    static RowTexts ListedRows(const ui::Dialog& d) {
        const auto& list = d.Item<ui::ListView>(kHistoryRevisions);
        RowTexts rows;
        for (int row = 0; row < list.GetItemCount(); ++row) {
            rows.emplace_back(list.GetItemText(row, 0), list.GetItemText(row, 1));
        }
        return rows;
    }
    static std::vector<std::string> RevisionsOf(const RowTexts& rows) {
        std::vector<std::string> revisions;
        for (const auto& row : rows) revisions.push_back(row.first);
        return revisions;
    }

    // The revisions `svn log -q` lists for a target, newest first, at most
    // `limit` (0: all).
    static std::vector<std::string> LoggedRevisions(const std::string& target, int limit = 0) {
        std::vector<std::string> command = {"log", "-q", target};
        if (limit > 0) command.insert(command.end(), {"-l", std::to_string(limit)});
        std::istringstream log(Svn(command));
        std::vector<std::string> revisions;
        for (std::string line; std::getline(log, line);) {
            if (line.starts_with("r")) revisions.push_back(line.substr(1, line.find(' ') - 1));
        }
        return revisions;
    }

    // The message boxes shown so far: caption and text.
    std::vector<std::pair<std::string, std::string>> BoxesShown() {
        std::vector<std::pair<std::string, std::string>> boxes;
        for (const auto& box : Boxes()) boxes.emplace_back(box.caption, box.text);
        return boxes;
    }

  private:
    provider::testing::ProviderPtr provider_;
};

}  // namespace harbrook::dialogs::testing
