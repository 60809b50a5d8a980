#pragma once

// What the commit message dialog tests share: a provider made by the IDE's
// factory (the check box stores its choice through it) and a scripted user.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/commit_message_dialog.h"
#include "infra/setting_names.h"
#include "provider/provider_fixture.h"
#include "resources/commit_message_dialog_template.h"
#include "ui/scripted_host.h"
#include "ui/user_action.h"

namespace harbrook::dialogs::testing {

using ui::UserAction;
using namespace harbrook::resources;

// The expressions of a repository whose messages say "Bug 3" or "Bugs 3, 7".
inline constexpr char kBugReference[] = "[Bb]ugs? ([0-9]+(, [0-9]+)*)";
inline constexpr char kBugNumber[] = "([0-9]+)";

class CommitMessageTest : public provider::testing::ProviderTest {
  protected:
    void SetUp() override {
        ProviderTest::SetUp();
        provider_ = MakeProvider();
    }

    void TearDown() override {
        provider_.Reset();
        ProviderTest::TearDown();
    }

    provider::CSccProvider& Provider() { return *provider_; }

    // Runs the dialog modally with the user's actions; answers its result.
    int Run(CCommitMessageDlg& dialog, std::vector<UserAction> actions) {
        Host().OnDialog(kCommitMessageDialogId, std::move(actions));
        return dialog.DoModal();
    }

    // Captions and texts of the message boxes shown, "caption: text", from
    // the `from`th on.
    std::vector<std::string> Boxes(size_t from = 0) {
        std::vector<std::string> boxes;
        for (const auto& entry : Host().Transcript()) {
            if (entry.kind == ui::TranscriptEntry::Kind::MessageBox) {
                boxes.push_back(entry.caption + ": " + entry.text);
            }
        }
        boxes.erase(boxes.begin(),
                    boxes.begin() + static_cast<std::ptrdiff_t>(std::min(from, boxes.size())));
        return boxes;
    }

    // "/SVN/ASKMESSAGE" as the provider reads it; "unset" when never stored.
    std::string AskMessageSetting() {
        std::string value = "unset";
        Provider().GetSetting(std::string(infra::settings::kAskMessage.name), value);
        return value;
    }

  private:
    provider::testing::ProviderPtr provider_;
};

}  // namespace harbrook::dialogs::testing
