#pragma once

namespace harbrook::infra {

// Gives the window framework (ui/framework_services.h) this library's debug
// log and translated texts. The library does it at load, before the first
// window or box; a process that never does keeps the framework's lines out of
// the log and its texts English.
void InstallUiServices();

}  // namespace harbrook::infra
