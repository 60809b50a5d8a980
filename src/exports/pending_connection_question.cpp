/*
 * Decides whether the provider's pending connection record applies to the current request. A
 * missing record never applies. A stale one applies only if the user answers Yes, and a No deletes
 * it. Every record that applies is touched before returning true.
 */
#include "exports/pending_connection_question.h"

#include <string>

#include "infra/texts.h"
#include "provider/provider_types.h"
#include "provider/scc_provider.h"
#include "ui/command_ids.h"
#include "ui/message_box.h"

namespace harbrook::exports {

bool PendingConnectionQuestion(ui::Hwnd window, provider::CSccProvider& provider,
                               provider::AdvancedGetOptions& options) {
    bool present = false;
    bool stale = false;
    provider.LoadPendingConnection(present, stale, options);
    if (!present) {
        return false;
    }
    if (stale) {
        // A zero window cannot show the question, so a stale record is left in place but not used.
        if (window == 0) {
            return false;
        }
        const std::string question =
            std::string(infra::Tr("You have selected some of advanced options for opening this "
                                  "project.")) +
            "\n" + infra::Tr("Does the operation of project opening (pulling) still in effect?") +
            "\n\n" +
            infra::Tr("YES - I'm still waiting while project is pulled from source control.") +
            "\n" +
            infra::Tr("NO  - Project pulling is finished. I requested another SCM operation.");
        if (ui::MessageBox(window, question, infra::Tr("Question"),
                           ui::MB_ICONQUESTION | ui::MB_YESNO) == ui::IDNO) {
            // Clearing means later calls find no record and stop asking.
            provider.ClearPendingConnection();
            return false;
        }
    }
    // Restarting its age keeps the record fresh for the next calls of the same pull.
    provider.TouchPendingConnection();
    return true;
}

}  // namespace harbrook::exports
