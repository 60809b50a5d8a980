#pragma once

// CDiffDialog (resource 1002): the user picks up to three files and a
// version of each (the working file, its base, the newest repository
// version or a revision from its history) and a compare tool; GO turns each
// version into a local file and hands them to the tool.

#include <array>
#include <string>
#include <vector>

#include "infra/ref_counted.h"
#include "provider/scc_provider.h"
#include "tools/tool_choices.h"
#include "ui/dialog.h"
#include "ui/window_types.h"

namespace harbrook::dialogs {

// One item of a version list: which version ("LOCAL", "HEAD", "LOCALBASE"
// or a revision number; empty for the item that offers none) of which file
// (the working path or URL it belongs to).
struct DiffVersion {
    std::string label;
    std::string path;

    bool operator==(const DiffVersion&) const = default;
};

class CDiffDialog final : public ui::Dialog {
  public:
    // Holds a reference to `provider` for its lifetime. `revisions` as for
    // ShowDiffDialog.
    CDiffDialog(provider::CSccProvider& provider, std::string file,
                std::vector<std::string> revisions);

    // The three rows of files: the diff file, the second file, the ancestor.
    enum Row { kFirstRow = 0, kSecondRow = 1, kAncestorRow = 2 };
    // The versions a row's list offers, in the list's order.
    const std::vector<DiffVersion>& Versions(Row row) const { return versions_[row]; }

  protected:
    bool OnInitDialog() override;
    // GO: ends the dialog once the tool ran; a version that cannot be made
    // or a tool that cannot start is shown and the dialog stays open.
    void OnOK() override;

  private:
    // The versions of `file`, with its history when `withHistory`.
    struct VersionItem {
        std::string text;
        DiffVersion version;
    };
    std::vector<VersionItem> ListVersions(const std::string& file, bool withHistory);
    void ShowVersions(Row row, const std::vector<VersionItem>& items);
    // Selects the last item whose label is `label`; false when none.
    bool SelectLabel(Row row, const std::string& label);
    // The row's file list text, without surrounding blanks.
    std::string FileText(Row row) const;
    // Fills the row's versions with the history of its file list's text,
    // keeping the chosen version when it is still offered (else the first).
    void Refill(Row row, bool keepChoice);
    void OnFileChanged(Row row);
    void OnVersionsDropDown(Row row);
    void OnBrowseRepository(Row row);
    void OnBrowseProgram();
    void OnToolChosen();
    void UpdateToolStates();
    // The chosen version of the row; an empty label when none is chosen.
    DiffVersion ChosenVersion(Row row) const;
    void ShowError(const std::string& text);

    infra::RefPtr<provider::CSccProvider> provider_;
    std::string file_;
    std::vector<std::string> revisions_;
    std::array<std::vector<DiffVersion>, 3> versions_;
    // The file text each version list last read the history of.
    std::array<std::string, 3> historyOf_;
    tools::MergeProgramInstall install_;
    std::vector<tools::ToolChoice> tools_;
};

// Runs the dialog modally over `parent` for `file` (a working path or a
// URL). `revisions` are the two or three revisions chosen in the history
// dialog, in its list's order (empty from the IDE's compare command).
void ShowDiffDialog(provider::CSccProvider& provider, const std::string& file,
                    const std::vector<std::string>& revisions, ui::Hwnd parent);

}  // namespace harbrook::dialogs
