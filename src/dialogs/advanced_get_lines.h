#pragma once

// The controls of the advanced get dialog's switch target and of both ends
// of a merge, which work alike.

#include "dialogs/advanced_get_dialog.h"
#include "resources/advanced_get_dialog_template.h"

namespace harbrook::dialogs {

inline constexpr CAdvancedGetDialog::LineControls kSwitchLine{
    resources::kAdvSwitchBranch,  resources::kAdvSwitchTag,        resources::kAdvSwitchPathKind,
    resources::kAdvSwitchPath,    resources::kAdvSwitchPathBrowse, resources::kAdvSwitchName,
    resources::kAdvSwitchRevision};
inline constexpr CAdvancedGetDialog::LineControls kStartLine{
    resources::kAdvStartBranch,  resources::kAdvStartTag,        resources::kAdvStartPathKind,
    resources::kAdvStartPath,    resources::kAdvStartPathBrowse, resources::kAdvStartName,
    resources::kAdvStartRevision};
inline constexpr CAdvancedGetDialog::LineControls kEndLine{
    resources::kAdvEndBranch,  resources::kAdvEndTag,        resources::kAdvEndPathKind,
    resources::kAdvEndPath,    resources::kAdvEndPathBrowse, resources::kAdvEndName,
    resources::kAdvEndRevision};

}  // namespace harbrook::dialogs
