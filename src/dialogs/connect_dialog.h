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
    // @@connect-dialog-private@@

    infra::RefPtr<provider::CSccProvider> provider_;
};

}  // namespace harbrook::dialogs
