/*
 * Hands the window framework two function pointers: the debug log writer and Tr.
 */
#include "infra/ui_services.h"

#include "infra/debug_log.h"
#include "infra/texts.h"
#include "ui/framework_services.h"

namespace harbrook::infra {

void InstallUiServices() {
    ui::InstallServices(ui::FrameworkServices{&WriteDebugLog, &Tr});
}

}  // namespace harbrook::infra
