/*
 * Picks the process's host in a fixed order: a script named by HARBROOK_UI_SCRIPT, then a console
 * host when standard input is a terminal and one can be opened, else the null host, logging the
 * choice.
 */
#include <unistd.h>

#include <cstdlib>

#include "ui/console_host.h"
#include "ui/framework_services.h"
#include "ui/host.h"
#include "ui/null_host.h"
#include "ui/script_file.h"
#include "ui/scripted_host.h"

namespace harbrook::ui {

std::unique_ptr<Host> ChooseHostFromEnvironment() {
    // An empty value counts as unset.
    if (const char* script = std::getenv("HARBROOK_UI_SCRIPT"); script != nullptr && *script != 0) {
        auto host = LoadScriptFile(script);
        if (const char* transcript = std::getenv("HARBROOK_UI_TRANSCRIPT");
            transcript != nullptr && *transcript != 0) {
            // A transcript is written only for the scripted host; HARBROOK_UI_TRANSCRIPT is
            // ignored otherwise.
            host->WriteTranscriptTo(transcript);
        }
        Log("ui: scripted user interface from " + std::string(script));
        return host;
    }
    if (isatty(STDIN_FILENO) != 0) {
        // A terminal that cannot be opened falls through to the null host.
        if (auto console = ConsoleHost::OpenTerminal()) {
            Log("ui: console user interface");
            return console;
        }
    }
    Log("ui: no user interface (no terminal, no script)");
    return std::make_unique<NullHost>();
}

}  // namespace harbrook::ui
