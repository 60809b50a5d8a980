#pragma once

// How a tree copy tells the user about a file it could not copy: a warning
// box without an owner window, and the copy goes on.

#include "infra/folder_tree.h"

namespace harbrook::provider {

// Pass to PathParts::CopyTo or CopyFolderTree.
infra::FileCopyFailed TreeCopyWarningBox();

}  // namespace harbrook::provider
