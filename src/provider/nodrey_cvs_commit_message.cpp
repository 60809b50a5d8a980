// The log message of every commit: asked for, remembered for the burst, and
// given the bug-tracker line the repository's rules ask for.

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "infra/setting_names.h"
#include "provider/bug_tracker_rules.h"
#include "provider/bug_tracker_search.h"
#include "provider/commit_message_asker.h"
#include "provider/nodrey_cvs.h"
#include "provider/provider_lock.h"
#include "provider/session_table.h"

namespace harbrook::provider {
namespace {

// Per-burst value: the message typed for a commit whose caller gave none.
constexpr char kLastMessage[] = "SCC/LASTMESSAGE";

}  // namespace

void CNodreyCvs::PrepareCommitMessage(std::string& message) {
    std::string askMode(infra::settings::kAskMessage.fallback);
    GetSetting(std::string(infra::settings::kAskMessage.name), askMode);

    const BugTrackerRules rules = ReadBugTrackerRules(FindBugTrackerProperties(*this));
    CommitMessageRequest request;
    if (rules.on) {
        if (askMode == "0") {
            askMode = "1";
        }
        request.bugTrackerOn = true;
        request.label = rules.label;
        request.numberOnly = rules.numberOnly;
        request.firstExpression = rules.firstExpression;
        request.secondExpression = rules.secondExpression;
        if (rules.warnIfNoIssue) {
            request.warnIfNoIssue = true;
            askMode = "2";
        }
    }
    if (askMode == "0") {
        return;
    }

    // The last message lives in the burst's cache: outside an operation
    // there is nothing to remember it in, and nobody is asked.
    bool inOperation = false;
    {
        const std::lock_guard guard(ProviderLock());
        inOperation = ActiveCache(projectUrl_) != nullptr;
    }
    if (inOperation && (askMode == "1" || askMode == "2")) {
        std::vector<std::string> remembered;
        GetProjectValue(kLastMessage, remembered);
        const std::string lastMessage = remembered.empty() ? std::string() : remembered.front();
        const bool callerGaveNone = message.empty();
        if (askMode == "1" && callerGaveNone && !lastMessage.empty()) {
            message = lastMessage;
        } else if (askMode == "2" || callerGaveNone) {
            request.message = !message.empty() ? message : askMode == "2" ? lastMessage : "";
            AskCommitMessage(*this, request);
            if (callerGaveNone) {
                SetProjectValue(kLastMessage, {request.message});
            }
            message = request.message;
        }
    }

    if (rules.on) {
        message = AddBugTrackerLine(std::move(message), rules, request.issueNumber);
    }
}

}  // namespace harbrook::provider
