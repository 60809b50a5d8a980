#pragma once

// The commit message dialog as the provider's way to ask the user for a
// commit's log message (provider/commit_message_asker.h).

#include "provider/commit_message_asker.h"

namespace harbrook::dialogs {

// Runs the dialog modally from the request and copies its message and issue
// number back; after a cancel they come back as they went in.
void PromptForCommitMessage(provider::CSccProvider& provider,
                            provider::CommitMessageRequest& request);

// Makes PromptForCommitMessage the provider's asker.
void InstallCommitMessagePrompt();

}  // namespace harbrook::dialogs
