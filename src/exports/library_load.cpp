#include "dialogs/commit_message_prompt.h"
#include "infra/startup.h"
#include "infra/texts.h"
#include "infra/ui_services.h"
#include "monitor/monitoring_install.h"

namespace {

// The language and the administrative folder name are those of load time, and
// the catalogue is bound before the IDE's first call: a later change in the
// options sheet takes effect on the next load, as users are told. The window
// framework logs and translates through this library from the start, and the
// provider asks for commit messages through the dialog a layer above it and
// has its open projects watched by the monitor above that.
[[gnu::constructor]] void StartLibrary() {
    harbrook::infra::Startup();
    harbrook::infra::CatalogueFolder();
    harbrook::infra::InstallUiServices();
    harbrook::dialogs::InstallCommitMessagePrompt();
    harbrook::monitor::InstallMonitoring();
}

}  // namespace
