#pragma once

// CRootModuleDialog (resource 1048) and CDefaultModuleDialog (resource
// 1050): the user names a folder of the repository (a module, "/" first)
// as the unified root of the project's line, or as the folder its tags or
// branches are made under. Neither closes with a module that is not there.

#include <optional>
#include <string>

#include "infra/ref_counted.h"
#include "provider/scc_provider.h"
#include "ui/dialog.h"
#include "ui/window_types.h"

namespace harbrook::dialogs {

// What both dialogs share: the module's edit, its "..." and the check of the
// typed module against the repository.
class CModuleDialog : public ui::Dialog {
  public:
    // After OK: the module as checked, "/" first (empty: the root itself).
    std::string module;

  protected:
    CModuleDialog(ui::DialogTemplate dialogTemplate, provider::CSccProvider& provider,
                  std::string rootUrl, std::string initialModule);

    // The edit's text with a "/" in front when it has none (put back in the
    // edit); empty stays empty.
    std::string TypedModule();
    // Whether root + module answers; `error` gets the reason when not. The
    // dialog takes no input meanwhile.
    bool ModuleExists(const std::string& typed, std::string& error);
    int ShowBox(const std::string& text, const std::string& caption, uint32_t style);

    infra::RefPtr<provider::CSccProvider> provider_;
    std::string rootUrl_;

  private:
    void OnBrowse();
};

class CRootModuleDialog final : public CModuleDialog {
  public:
    CRootModuleDialog(provider::CSccProvider& provider, std::string rootUrl,
                      std::string initialModule);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
};

class CDefaultModuleDialog final : public CModuleDialog {
  public:
    // `tags`: the module for tags, else the one for branches.
    CDefaultModuleDialog(provider::CSccProvider& provider, std::string rootUrl,
                         std::string unifiedRoot, std::string initialModule, bool tags);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    // Offers to create the missing module; true when it was made.
    bool CreateMissing(const std::string& typed);

    std::string unifiedRoot_;
    bool tags_;
};

// Run the dialogs modally over `parent`: the chosen module, "/" first, after
// OK; nothing after a cancel.
std::optional<std::string> ChooseRootModule(provider::CSccProvider& provider,
                                            const std::string& rootUrl, const std::string& module,
                                            ui::Hwnd parent);
std::optional<std::string> ChooseDefaultModule(provider::CSccProvider& provider,
                                               const std::string& rootUrl,
                                               const std::string& unifiedRoot,
                                               const std::string& module, bool tags,
                                               ui::Hwnd parent);

}  // namespace harbrook::dialogs
