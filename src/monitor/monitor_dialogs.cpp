#include "monitor/monitor_dialogs.h"

#include "ui/command_ids.h"

namespace harbrook::monitor {

int ShowRemoveFilesDialog() {
    return ui::IDCANCEL;
}

int ShowRenameFilesDialog() {
    return ui::IDCANCEL;
}

}  // namespace harbrook::monitor
