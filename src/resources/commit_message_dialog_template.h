#pragma once

// Dialog resource 1036: writing or confirming the log message of a commit
// (dialogs/commit_message_dialog.h).

#include "ui/dialog_template.h"

namespace harbrook::resources {

inline constexpr int kCommitMessageDialogId = 1036;
inline constexpr int kCommitMessageText = 1121;    // rich edit: the message
inline constexpr int kCommitMessageNoMore = 1120;  // check box: never ask again
// Made at run time, only while the repository's bug-tracker rules are on.
inline constexpr int kCommitMessageIssueLabel = 3000;  // static, right-aligned
inline constexpr int kCommitMessageIssue = 3001;       // edit: the issue number

ui::DialogTemplate CommitMessageDialogTemplate();

}  // namespace harbrook::resources
