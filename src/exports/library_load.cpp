#include "infra/startup.h"
#include "infra/texts.h"

namespace {

// The language and the administrative folder name are those of load time, and
// the catalogue is bound before the IDE's first call: a later change in the
// options sheet takes effect on the next load, as users are told.
[[gnu::constructor]] void StartLibrary() {
    harbrook::infra::Startup();
    harbrook::infra::CatalogueFolder();
}

}  // namespace
