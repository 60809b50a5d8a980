#include "dialogs/advanced_get_dialog.h"

#include "provider/not_implemented.h"

namespace harbrook::dialogs {

bool ShowAdvancedGetDialog(provider::CSccProvider& /*provider*/,
                           provider::AdvancedGetOptions& /*record*/, bool /*warnFirst*/,
                           ui::Hwnd /*parent*/) {
    provider::NotImplemented();
    return false;
}

}  // namespace harbrook::dialogs
