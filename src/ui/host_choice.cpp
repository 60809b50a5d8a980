#include <unistd.h>

#include <cstdlib>

#include "infra/debug_log.h"
#include "ui/console_host.h"
#include "ui/host.h"
#include "ui/null_host.h"
#include "ui/script_file.h"
#include "ui/scripted_host.h"

namespace harbrook::ui {

std::unique_ptr<Host> ChooseHostFromEnvironment() {
    if (const char* script = std::getenv("HARBROOK_UI_SCRIPT"); script != nullptr && *script != 0) {
        auto host = LoadScriptFile(script);
        if (const char* transcript = std::getenv("HARBROOK_UI_TRANSCRIPT");
            transcript != nullptr && *transcript != 0) {
            host->WriteTranscriptTo(transcript);
        }
        infra::WriteDebugLog(("ui: scripted user interface from " + std::string(script)).c_str());
        return host;
    }
    if (isatty(STDIN_FILENO) != 0) {
        if (auto console = ConsoleHost::OpenTerminal()) {
            infra::WriteDebugLog("ui: console user interface");
            return console;
        }
    }
    infra::WriteDebugLog("ui: no user interface (no terminal, no script)");
    return std::make_unique<NullHost>();
}

}  // namespace harbrook::ui
