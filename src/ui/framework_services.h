#pragma once

// What the window framework borrows from the layers above it: a debug-log
// line and the translation of its own few texts (button captions, the
// console's prompts). The framework sits at the bottom beside the platform,
// so it cannot call the library's log or catalogue itself; whoever owns both
// installs them (the library does at load, infra/ui_services.h). Until then
// lines go nowhere and texts stay English.

#include <string>

namespace harbrook::ui {

struct FrameworkServices {
    // One line, without its line break; may be called from any thread.
    void (*log)(const char* line) = nullptr;
    // The translation of an English text, valid for the process's life.
    const char* (*translate)(const char* english) = nullptr;
};

// Process-wide; a member left null drops lines or keeps texts English.
void InstallServices(FrameworkServices services);

void Log(const std::string& line);
// Extracted into the catalogue with the library's other texts.
const char* Tr(const char* english);

}  // namespace harbrook::ui
