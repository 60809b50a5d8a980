#pragma once

// Dialog resource 1004: the progress window shown during long operations.

#include "ui/dialog_template.h"

namespace harbrook::resources {

inline constexpr int kProgressDialogId = 1004;
inline constexpr int kProgressLog = 1018;        // multi-line read-only edit
inline constexpr int kProgressAnimation = 1017;  // plays kProgressAnimationClip
inline constexpr int kProgressBar = 1125;        // starts disabled
inline constexpr int kProgressTransferText = 1310;
// The animation resource the window plays. Headless, it is only a name: the
// animation control records which clip it holds.
inline constexpr int kProgressAnimationClip = 1007;

ui::DialogTemplate ProgressDialogTemplate();

}  // namespace harbrook::resources
