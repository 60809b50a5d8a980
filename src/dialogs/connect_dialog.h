#pragma once

// CConnectDialog (resource 1000): the user picks the repository URL, the
// module inside it, the local folder and the revision to pull, and may check
// them, create a local repository or a module on the way. OK only ends the
// dialog once URL/module answers, both are in the known lists and the local
// folder exists.

#include <string>
#include <vector>

#include "infra/ref_counted.h"
#include "provider/provider_types.h"
#include "provider/scc_provider.h"
#include "ui/dialog.h"

namespace harbrook::dialogs {

class CConnectDialog final : public ui::Dialog {
  public:
    // Holds a reference to `provider` for its lifetime.
    explicit CConnectDialog(provider::CSccProvider& provider);

    // Set before DoModal; after OK they hold the user's choice. Local paths
    // use "/" as everywhere on this platform.
    std::string url;
    std::string module;
    std::string localPath;
    // Whether the user may change the local path (the IDE creates a new
    // project); without it the local path is shown read-only.
    bool allowChangeLocalPath = false;
    // Whether the revision to pull may be chosen.
    bool revisionChoiceEnabled = true;
    // Filled by OK; `options.revision` is the revision shown at start and the
    // one chosen.
    provider::AdvancedGetOptions options;

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    // Implementation members are the dialog's own (connect_dialog*.cpp).
    // Controls to fields and back; the fields tidied (before every check,
    // create and OK).
    void ReadControls();
    void WriteControls();
    void TidyFields();

    void OnUrlEdited();
    void OnModuleChanged();
    void OnCheckUrl();
    void OnCreateRepository();
    void OnCheckModule();
    void OnCreateModule();
    void OnBrowseUrl();
    void OnBrowseLocalPath();
    void OnBrowseModule();
    void OnPickRevision();

    // OK's questions: false keeps the dialog open.
    bool ConfirmBindingChange();
    bool ConfirmLocalFolder();
    void RememberChoice();
    int ShowBox(const std::string& text, const std::string& caption, uint32_t style);

    std::string userName_;
    std::string revisionText_;
    // The module text the local path was last kept in step with.
    std::string lastModule_;
    std::vector<std::string> knownRoots_;
    std::vector<std::string> knownModules_;

    infra::RefPtr<provider::CSccProvider> provider_;
};

}  // namespace harbrook::dialogs
