/*
 * Resolves outside programs through FindProgram with the library's own folder. For tanglefix, a
 * non-empty environment variable wins and an empty one is ignored.
 */
#include "tools/outside_programs.h"

#include <cstdlib>

#include "platform/module_info.h"
#include "platform/process.h"

namespace harbrook::tools {

std::string TanglefixPath() {
    if (const char* chosen = std::getenv(kTanglefixVariable);
        chosen != nullptr && *chosen != '\0') {
        return chosen;
    }
    return platform::FindProgram("tanglefix", platform::OwnModuleFolder());
}

std::string GnuProgramPath(const std::string& name) {
    return platform::FindProgram(name, platform::OwnModuleFolder());
}

}  // namespace harbrook::tools
