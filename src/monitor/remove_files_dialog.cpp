/*
 * Fills the shared monitor-files dialog from the removal table and takes the paths the user checks
 * out of the repository, group by group. Nested removals are pruned before the list is built, and
 * each path is checked on disk again just before it is removed.
 */
#include "monitor/remove_files_dialog.h"

#include <mutex>

#include "infra/debug_log.h"
#include "infra/texts.h"
#include "monitor/monitor_tables.h"
#include "monitor/nested_entries.h"
#include "provider/event_tables.h"
#include "provider/last_error.h"
#include "provider/provider_lock.h"
#include "resources/monitor_files_dialog_template.h"

namespace harbrook::monitor {

CRemoveFilesDlg::CRemoveFilesDlg()
    : CMonitorFilesDlg(resources::RemoveFilesDialogTemplate(), infra::settings::kRemoveMonitor) {}

std::vector<CMonitorFilesDlg::Entry> CRemoveFilesDlg::TakeEntries() {
    // The pruning works on the shared table itself, not on a copy.
    DropNestedRemovals(RemoveTable());
    std::vector<Entry> entries;
    for (const std::string& path : RemoveTable()) {
        // A removal's path serves as both its key and its shown text.
        entries.push_back({path, path});
    }
    return entries;
}

std::string CRemoveFilesDlg::Caption() const {
    return infra::Tr("Remove file(s)");
}

std::string CRemoveFilesDlg::SecondLine() const {
    return infra::Tr("was removed. Should this remove will be applied to SVN.");
}

void CRemoveFilesDlg::BeforeWork() {
    EmptyTables();
}

void CRemoveFilesDlg::NoteChoice(const std::string& path, bool checked) {
    if (checked) {
        // Only checked paths leave the watched set; unchecked ones stay in it.
        provider::WatchedSet().erase(path);
    }
}

void CRemoveFilesDlg::ApplyGroup(const std::vector<std::string>& paths,
                                 const std::string& comment) {
    std::vector<std::string> standing;
    for (const std::string& path : paths) {
        // A file that came back since the dialog opened is logged and left in the repository.
        if (RemovalStands(path)) {
            standing.push_back(path);
        } else {
            infra::WriteDebugLog(
                infra::FormatDebugText("Remove monitor: %s is back, not removed", path.c_str())
                    .c_str());
        }
    }
    // The provider is not called for an empty group; if it fails, its error text goes to the
    // dialog's output.
    if (!standing.empty() && !Provider().RemoveFiles(standing, comment, false)) {
        WriteOutput(provider::LastErrorText());
    }
}

void CRemoveFilesDlg::EmptyTables() {
    const std::lock_guard guard(provider::ProviderLock());
    RemoveTable().clear();
}

}  // namespace harbrook::monitor
