#pragma once

// CFilePropPage (resource 1008), a page of the options sheet. File information: the file's URL,
// revision, lock, line and versioned properties, which can be added, edited, removed and saved to a
// file.

#include <string>

#include "infra/ref_counted.h"
#include "provider/provider_types.h"
#include "provider/scc_provider.h"
#include "ui/property_sheet.h"
#include "ui/window_types.h"

namespace harbrook::dialogs {

class CFilePropPage final : public ui::PropertyPage {
  public:
    CFilePropPage(provider::CSccProvider& provider, std::string file);

  protected:
    bool OnInitDialog() override;

  private:
    void ShowFileInformation();
    // The branch or tag the file's URL lies on, as the page shows it.
    std::string LineOf(const provider::ExtendedInfo& info);
    void LoadProperties();
    void OnPropertySelected();
    void OnAdd();
    void OnEdit();
    void OnRemove();
    void OnSaveValue();
    // Whether the repository may be asked (the offline question).
    bool MayReachRepository();
    std::string SelectedName() const;
    void ShowError(const std::string& text);
    // The sheet's window: boxes and dialogs of the page belong to it.
    ui::Hwnd Owner() const;

    infra::RefPtr<provider::CSccProvider> provider_;
    std::string file_;
    provider::PropertyMap properties_;
};

}  // namespace harbrook::dialogs
