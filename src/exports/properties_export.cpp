// The options sheet without an IDE session: a setup program or a shortcut
// calls it to let the user change the settings.

#include <optional>

#include "dialogs/properties_sheet.h"
#include "exports/log_flush_on_return.h"
#include "exports/operation_frame.h"
#include "harbrook/scc.h"
#include "infra/ref_counted.h"
#include "provider/provider_factory.h"

extern "C" void PSccProperties(void) {
    const harbrook::exports::LogFlushOnReturn flushLogOnReturn;
    using namespace harbrook;
    try {
        exports::ComSession com;
        provider::CSccProvider* created = nullptr;
        if (!provider::CreateProviderForIde(&created, 0)) {
            return;
        }
        const auto context = infra::RefPtr<provider::CSccProvider>::Adopt(created);
        dialogs::ShowPropertiesSheet(*context, std::nullopt, 0);
    } catch (...) {
    }
}
