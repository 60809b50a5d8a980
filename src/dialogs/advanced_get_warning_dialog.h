#pragma once

// CAdvancedGetWarningDialog (resource 1060): an IDE that asks for changed
// files before a get may drop the advanced get options unless the
// workaround option is on. The user may silence the warning for good.

#include "infra/ref_counted.h"
#include "provider/scc_provider.h"
#include "ui/dialog.h"
#include "ui/window_types.h"

namespace harbrook::dialogs {

class CAdvancedGetWarningDialog final : public ui::Dialog {
  public:
    explicit CAdvancedGetWarningDialog(provider::CSccProvider& provider);

  protected:
    // Ends at once, unseen, when the user silenced the warning.
    bool OnInitDialog() override;
    void OnOK() override;
    // The close box comes here too.
    void OnCancel() override;

  private:
    void RememberChoice();

    infra::RefPtr<provider::CSccProvider> provider_;
};

// Runs the warning modally over `parent` (or not at all when silenced).
void ShowAdvancedGetWarning(provider::CSccProvider& provider, ui::Hwnd parent);

}  // namespace harbrook::dialogs
