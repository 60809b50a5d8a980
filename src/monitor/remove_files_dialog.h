#pragma once

// CRemoveFilesDlg (resource 1035): files and folders removed outside the
// IDE, taken out of the repository on OK.

#include "monitor/monitor_files_dialog.h"

namespace harbrook::monitor {

class CRemoveFilesDlg final : public CMonitorFilesDlg {
  public:
    CRemoveFilesDlg();

  protected:
    std::vector<Entry> TakeEntries() override;
    std::string Caption() const override;
    std::string SecondLine() const override;
    void BeforeWork() override;
    void NoteChoice(const std::string& path, bool checked) override;
    void ApplyGroup(const std::vector<std::string>& paths, const std::string& comment) override;
    void EmptyTables() override;
};

}  // namespace harbrook::monitor
