#pragma once

// CRenameFilesDlg (resource 1033): files and folders renamed outside the
// IDE. On OK each checked one is put back under its old name and renamed
// through the working copy, so that the repository keeps its history, and
// the renames of a folder are committed together.

#include <map>

#include "monitor/monitor_files_dialog.h"

namespace harbrook::monitor {

class CRenameFilesDlg final : public CMonitorFilesDlg {
  public:
    CRenameFilesDlg();

  protected:
    std::vector<Entry> TakeEntries() override;
    std::string Caption() const override;
    std::string SecondLine() const override;
    void NoteChoice(const std::string& path, bool checked) override;
    void ApplyGroup(const std::vector<std::string>& paths, const std::string& comment) override;
    void EmptyTables() override;

  private:
    // Whether one rename reached the working copy (then its paths are on
    // `commits`).
    bool ApplyRename(const std::string& oldPath, const std::string& newPath,
                     std::vector<std::string>& commits);
    // Makes the new path's folder a working-copy folder when it is not one.
    void ControlFolderOf(const std::string& newPath);

    // Old path to new path, as listed.
    std::map<std::string, std::string> pairs_;
};

}  // namespace harbrook::monitor
