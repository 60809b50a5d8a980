#pragma once

// Where a group of changes is applied from: the top folder of the working
// copy that holds it.
//
// A working copy keeps one administrative folder, at its top, so "a folder
// listed in its parent's entries" means: the folder is a versioned folder,
// its parent is one too, and the parent's working copy has the folder as its
// child (its URL is the parent's URL followed by its name). A working copy
// checked out inside another one is not its parent's child, so the climb
// stops at its own top.

#include <string>

#include "provider/scc_provider.h"

namespace harbrook::monitor {

bool IsListedInParent(provider::CSccProvider& provider, const std::string& folder);

// Goes up from `folder` while it is listed in its parent.
std::string WorkingCopyTop(provider::CSccProvider& provider, const std::string& folder);

}  // namespace harbrook::monitor
