/*
 * Formats a version block as text and caches the text of the compiled-in version.
 */
#include "infra/version_text.h"

#include "infra/debug_log.h"

namespace harbrook::infra {

std::string FormatVersionText(const platform::VersionBlock& version) {
    return FormatDebugText("%d.%d.%d.%s%d%s%s", version.major, version.minor, version.patch,
                           version.prerelease ? "RC" : "", version.build,
                           version.specialBuild ? " CUS" : "", version.privateBuild ? " PVT" : "");
}

const std::string& VersionText() {
    // Built on the first call only; every later call returns the same string.
    static const std::string text = FormatVersionText(platform::CompiledVersion());
    return text;
}

}  // namespace harbrook::infra
