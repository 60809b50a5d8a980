#pragma once

// CCvs2PropPage (resource 1013), a page of the options sheet. Options: the switches and choices of
// the library's behaviour.

#include <string>
#include <vector>

#include "infra/ref_counted.h"
#include "provider/scc_provider.h"
#include "ui/property_sheet.h"

namespace harbrook::dialogs {

// The most seconds the progress delay takes: stored in milliseconds, it
// must fit a 32-bit signed number.
inline constexpr int kMaxProgressDelaySeconds = 2147483;

class CCvs2PropPage final : public ui::PropertyPage {
  public:
    // Offers the languages of the library's own catalogue folder.
    explicit CCvs2PropPage(provider::CSccProvider& provider);
    // Offers the languages of the catalogues in `localeFolder`.
    CCvs2PropPage(provider::CSccProvider& provider, std::string localeFolder);

  protected:
    bool OnInitDialog() override;
    // A delay that cannot be stored is refused with a message.
    bool OnKillActive() override;
    bool OnApply() override;

  private:
    void UpdateDelayState();
    // The delay's text is a number of seconds that can be stored, or the
    // delay does not count (its box is not ticked); tells the user otherwise.
    bool CheckDelay();
    void Changed();

    infra::RefPtr<provider::CSccProvider> provider_;
    std::string localeFolder_;
    std::vector<std::string> languages_;
    bool filling_ = false;
};

}  // namespace harbrook::dialogs
