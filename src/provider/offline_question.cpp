/*
 * Decides whether an operation that needs the server may go ahead. OfflineCheck logs around
 * OfflineAllowed. OfflineAllowed refuses at once if the user was already told during this burst,
 * and proceeds when the projects are online. Otherwise it asks: No forces an online recheck that
 * may still let the operation proceed, while Yes stores the per-burst value so later calls refuse
 * without asking. In test mode no box is shown and the answer is Yes.
 */
#include "provider/offline_question.h"

#include <string>
#include <vector>

#include "infra/debug_log.h"
#include "infra/test_mode.h"
#include "infra/texts.h"
#include "provider/scc_provider.h"
#include "ui/command_ids.h"
#include "ui/message_box.h"

namespace harbrook::provider {
namespace {

// Per-burst value: its first item "Y" means the user was told this burst.
constexpr const char* kOfflineChecked = "SCC/OFFLINECHECKED";

bool AlreadyToldThisBurst(CSccProvider& provider) {
    std::vector<std::string> values;
    return provider.GetProjectValue(kOfflineChecked, values) && !values.empty() &&
           values.front() == "Y";
}

// Returns true only when the forced recheck finds the projects online. Every refusal sets result
// to SCC_E_NONSPECIFICERROR.
bool AskAndDecide(CSccProvider& provider, SCCRTN& result) {
    int32_t answer = ui::IDYES;
    if (!infra::IsTestMode()) {
        provider.ShowMessage(infra::Tr("Requested operation not available offline.\nDo you "
                                       "offline from server?\n\nPress 'NO' to force server "
                                       "status check"),
                             infra::Tr("Offline mode"), ui::MB_YESNO | ui::MB_ICONEXCLAMATION,
                             answer);
    }
    // After a failed recheck the per-burst value is not stored, so the next call in the burst asks
    // again.
    if (answer == ui::IDNO) {
        if (provider.IsProjectsOnline(true, std::string())) {
            return true;
        }
        int32_t ignored = 0;
        provider.ShowMessage(
            infra::Tr("Sorry, but SVN repository still cannot be reached.\nOperation unavailable."),
            infra::Tr("Offline mode"), ui::MB_TOPMOST | ui::MB_ICONEXCLAMATION, ignored);
        result = SCC_E_NONSPECIFICERROR;
        return false;
    }
    provider.SetProjectValue(kOfflineChecked, {"Y"});
    result = SCC_E_NONSPECIFICERROR;
    return false;
}

}  // namespace

bool OfflineAllowed(CSccProvider& provider, SCCRTN& result) {
    // The per-burst check comes first, so once the user has been told, calls are refused even if
    // the projects have come back online.
    if (AlreadyToldThisBurst(provider)) {
        result = SCC_E_NONSPECIFICERROR;
        return false;
    }
    if (!provider.IsProjectsOnline(false, std::string())) {
        return AskAndDecide(provider, result);
    }
    return true;
}

bool OfflineCheck(CSccProvider& provider, int step, SCCRTN& result) {
    infra::WriteDebugLog(infra::FormatDebugText("SCC_CHECK_ONLINE(%d): started...", step).c_str());
    const bool proceed = OfflineAllowed(provider, result);
    infra::WriteDebugLog(
        infra::FormatDebugText("SCC_CHECK_ONLINE(%d): finished, result = %d", step, proceed ? 1 : 0)
            .c_str());
    return proceed;
}

}  // namespace harbrook::provider
