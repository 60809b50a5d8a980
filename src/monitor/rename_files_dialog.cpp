#include "monitor/rename_files_dialog.h"

#include <mutex>
#include <vector>

#include "infra/debug_log.h"
#include "infra/path_parts.h"
#include "infra/texts.h"
#include "monitor/monitor_tables.h"
#include "monitor/move_path.h"
#include "monitor/nested_entries.h"
#include "provider/event_tables.h"
#include "provider/last_error.h"
#include "provider/provider_lock.h"
#include "resources/monitor_files_dialog_template.h"

namespace harbrook::monitor {
namespace {

void LogSkip(const char* why, const std::string& oldPath, const std::string& newPath) {
    infra::WriteDebugLog(
        infra::FormatDebugText("Rename monitor: %s -> %s %s", oldPath.c_str(), newPath.c_str(), why)
            .c_str());
}

// The watched paths at or below `oldPath` now live under `newPath`.
void MoveWatched(const std::string& oldPath, const std::string& newPath) {
    provider::WatchedPaths& watched = provider::WatchedSet();
    std::vector<std::string> moved = watched.AtOrBelow(oldPath);
    std::erase_if(
        moved, [&](const std::string& path) { return path != oldPath && !IsBelow(path, oldPath); });
    for (const std::string& path : moved) {
        watched.erase(path);
        watched.insert(newPath + path.substr(oldPath.size()));
    }
}

}  // namespace

CRenameFilesDlg::CRenameFilesDlg()
    : CMonitorFilesDlg(resources::RenameFilesDialogTemplate(), infra::settings::kRenameMonitor) {}

std::vector<CMonitorFilesDlg::Entry> CRenameFilesDlg::TakeEntries() {
    DropNestedRenames(RenameTable());
    pairs_ = RenameTable();
    std::vector<Entry> entries;
    for (const auto& [oldPath, newPath] : pairs_) {
        entries.push_back({oldPath, oldPath + "  -->>  " + newPath});
    }
    return entries;
}

std::string CRenameFilesDlg::Caption() const {
    return infra::Tr("Rename file(s)");
}

std::string CRenameFilesDlg::SecondLine() const {
    return infra::Tr("was renamed. Should this rename will be applied to SVN.");
}

void CRenameFilesDlg::NoteChoice(const std::string& path, bool checked) {
    if (!checked) {
        // Still ours to watch: the user keeps the file under its old name
        // as far as the repository knows.
        provider::WatchedSet().insert(path);
    }
}

void CRenameFilesDlg::ApplyGroup(const std::vector<std::string>& paths,
                                 const std::string& comment) {
    std::vector<std::string> commits;
    for (const std::string& oldPath : paths) {
        ApplyRename(oldPath, pairs_.at(oldPath), commits);
    }
    if (!commits.empty() && !Provider().CheckinFiles(commits, comment, false, false)) {
        WriteOutput(provider::LastErrorText());
    }
}

bool CRenameFilesDlg::ApplyRename(const std::string& oldPath, const std::string& newPath,
                                  std::vector<std::string>& commits) {
    // An editor's save looks like a rename until the file is back.
    if (!RenameStands(oldPath, newPath)) {
        LogSkip("no longer stands, skipped", oldPath, newPath);
        return false;
    }
    // The working copy renames from the old name, so the file goes back
    // there first; never over a file that came to the old name meanwhile.
    if (!MovePath(newPath, oldPath)) {
        LogSkip("could not be put back, skipped", oldPath, newPath);
        return false;
    }
    ControlFolderOf(newPath);
    if (!Provider().RenameFile(oldPath, newPath)) {
        WriteOutput(provider::LastErrorText());
        // The user's file stays where the user put it.
        if (!MovePath(oldPath, newPath)) {
            LogSkip("stays under its old name", oldPath, newPath);
        }
        return false;
    }
    {
        const std::lock_guard guard(provider::ProviderLock());
        MoveWatched(oldPath, newPath);
    }
    commits.push_back(oldPath);
    commits.push_back(newPath);
    // A working copy with one administrative folder takes the old folder
    // away with the move; updating it then would only make it anew, empty.
    if (infra::PathParts(newPath).IsFolder() && infra::PathParts(oldPath).Exists() &&
        !Provider().UpdateFolder(oldPath, true)) {
        LogSkip("renamed, its old folder not updated", oldPath, newPath);
    }
    return true;
}

void CRenameFilesDlg::ControlFolderOf(const std::string& newPath) {
    const std::string folder = infra::PathParts(newPath).Folder();
    if (Provider().IsControlledFolder(folder)) {
        return;
    }
    Provider().CorrectPathCase(folder, true, true);
    const std::lock_guard guard(provider::ProviderLock());
    for (std::string above = folder; !above.empty() && !provider::WatchedSet().contains(above);
         above = infra::PathParts(above).Folder()) {
        provider::WatchedSet().insert(above);
        if (above == "/") {
            break;
        }
    }
}

void CRenameFilesDlg::EmptyTables() {
    const std::lock_guard guard(provider::ProviderLock());
    MonitorIgnoreSet().clear();
    RenameTable().clear();
}

}  // namespace harbrook::monitor
