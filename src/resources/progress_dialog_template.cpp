/*
 * Builds resource 1004 with a zero window style and an empty caption. A read-only scrolling log
 * sits at the left, with an autoplaying centred animation and Cancel at the right. A disabled
 * progress bar and its "Progress" text run along the bottom.
 */
#include "resources/progress_dialog_template.h"

#include "ui/command_ids.h"
#include "ui/styles.h"

namespace harbrook::resources {

ui::DialogTemplate ProgressDialogTemplate() {
    using ui::ControlKind;
    return ui::DialogTemplate{
        kProgressDialogId,
        "",
        298,
        91,
        "MS Sans Serif",
        8,
        0,
        {{kProgressLog,
          ControlKind::Edit,
          "",
          {3, 3, 237, 69},
          ui::ES_MULTILINE | ui::ES_READONLY | ui::ES_AUTOVSCROLL | ui::WS_VSCROLL},
         {kProgressAnimation,
          ControlKind::Animation,
          "",
          {245, 3, 50, 42},
          ui::ACS_CENTER | ui::ACS_TRANSPARENT | ui::ACS_AUTOPLAY},
         {ui::IDCANCEL, ControlKind::PushButton, "Cancel", {245, 57, 50, 14}, ui::WS_TABSTOP},
         {kProgressBar, ControlKind::ProgressBar, "", {3, 74, 211, 14}, ui::WS_DISABLED},
         {kProgressTransferText, ControlKind::Static, "Progress", {217, 76, 78, 8}}}};
}

}  // namespace harbrook::resources
