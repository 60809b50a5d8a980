#pragma once

// CCvsPropPage (resource 1009), a page of the options sheet. Tools: the programs the library starts
// (the Subversion GUI, compare, conflict and view tools) and their command templates.

#include <string>
#include <vector>

#include "infra/ref_counted.h"
#include "provider/scc_provider.h"
#include "tools/tool_choices.h"
#include "ui/property_sheet.h"

namespace harbrook::dialogs {

// The conflict template is kept to this many bytes (cut before a character
// that would not fit whole).
inline constexpr size_t kConflictTemplateLimit = 255;

class CCvsPropPage final : public ui::PropertyPage {
  public:
    explicit CCvsPropPage(provider::CSccProvider& provider);

  protected:
    bool OnInitDialog() override;
    // Writes every tool setting: the page was shown.
    bool OnApply() override;

  private:
    // The three tool lists and what belongs to each.
    struct ToolRow {
        int list;
        int program;
        int browse;
    };
    void OnToolChosen(const ToolRow& row);
    void OnBrowse(int program);
    void UpdateStates();
    bool IsExternal(int list) const;
    void Changed();

    infra::RefPtr<provider::CSccProvider> provider_;
    tools::MergeProgramInstall install_;
    std::vector<tools::ToolChoice> compareChoices_;
    std::vector<tools::ToolChoice> viewChoices_;
    // Set while the page fills its controls, which is no change of the user's.
    bool filling_ = false;
};

}  // namespace harbrook::dialogs
