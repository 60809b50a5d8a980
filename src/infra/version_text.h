#pragma once

#include <string>

#include "platform/module_info.h"

namespace harbrook::infra {

// "major.minor.patch.build" with the build marks: "RC" before the build
// number of a pre-release, " CUS" for a special build, " PVT" for a private
// one (1.4.5.6 plain; 1.4.5.RC6 CUS PVT with every mark).
std::string FormatVersionText(const platform::VersionBlock& version);

// The text of the compiled-in version, formatted once per process.
const std::string& VersionText();

}  // namespace harbrook::infra
