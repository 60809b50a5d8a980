#pragma once

// CPropertyDialog (resource 1030): adds a versioned property to a
// working-copy path, or changes one, and commits the path with it. The value
// is typed, or taken byte for byte from a file.

#include <string>

#include "infra/ref_counted.h"
#include "provider/scc_provider.h"
#include "ui/dialog.h"
#include "ui/window_types.h"

namespace harbrook::dialogs {

class CPropertyDialog final : public ui::Dialog {
  public:
    CPropertyDialog();

    // The path the property belongs to, and the name of the property to
    // edit (empty: a new one). False without a provider or a path.
    bool Setup(provider::CSccProvider* provider, const std::string& path,
               const std::string& name = {});

  protected:
    bool OnInitDialog() override;
    // Ends only once the property is set and committed; a refusal or a
    // failure is shown and the dialog stays open.
    void OnOK() override;

  private:
    void OnFromFileToggled();
    void OnBrowseFile();
    int ShowBox(const std::string& text, const std::string& caption, uint32_t style);

    std::string path_;
    std::string name_;
    infra::RefPtr<provider::CSccProvider> provider_;
};

// Runs the dialog modally over `parent` for the property `name` of `path`
// (empty: the user names a new one). True when OK committed the change.
bool EditProperty(provider::CSccProvider& provider, const std::string& path,
                  const std::string& name, ui::Hwnd parent);

}  // namespace harbrook::dialogs
