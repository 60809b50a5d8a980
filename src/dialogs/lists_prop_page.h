#pragma once

// CListsPropPage (resource 1038), a page of the options sheet. Known lists: the repository roots
// and modules the connect dialog offers, edited in memory and written back when applied.

#include <string>
#include <vector>

#include "infra/ref_counted.h"
#include "provider/scc_provider.h"
#include "ui/property_sheet.h"

namespace harbrook::dialogs {

class CListsPropPage final : public ui::PropertyPage {
  public:
    explicit CListsPropPage(provider::CSccProvider& provider);

  protected:
    bool OnInitDialog() override;
    bool OnApply() override;

  private:
    // Entries of the type list, in order.
    enum ListType { kRoots = 0, kModules = 1 };

    std::vector<std::string>& Shown();
    // The list box from the chosen list, keeping its selection index while it is valid.
    void FillEntries();
    void OnEntryChosen();
    void OnReplace();
    void OnAdd();
    void OnDelete();
    // Swaps the selected entry with the one `step` away, when there is one.
    void OnMove(int step);
    void Changed();

    infra::RefPtr<provider::CSccProvider> provider_;
    std::vector<std::string> roots_;
    std::vector<std::string> modules_;
    // Changed since read or last applied: an untouched page must not write back
    // what it read over what another process stored meanwhile.
    bool dirty_ = false;
};

}  // namespace harbrook::dialogs
