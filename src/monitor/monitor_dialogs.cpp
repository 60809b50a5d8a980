/*
 * Each dialog lives on the stack for one modal run, so every call builds it anew.
 */
#include "monitor/monitor_dialogs.h"

#include "monitor/remove_files_dialog.h"
#include "monitor/rename_files_dialog.h"

namespace harbrook::monitor {

int ShowRemoveFilesDialog() {
    CRemoveFilesDlg dialog;
    return dialog.DoModal();
}

int ShowRenameFilesDialog() {
    CRenameFilesDlg dialog;
    return dialog.DoModal();
}

}  // namespace harbrook::monitor
