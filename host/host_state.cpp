/*
 * Runs the lifetime of one host run. Start finds and loads the provider library, optionally
 * switches it to test mode, and then creates and initialises a ProviderSession over the library's
 * exports. The destructor releases the session before the library and deletes the temporary files
 * a flag-driven bind wrote. RequireProject and RequireProjectFromFile open a project on demand.
 * ReportResult turns a provider result into the process exit code.
 */
#include "host_state.h"

#include <cstdio>

#include "output_window.h"
#include "project_file.h"
#include "scc_codes.h"

namespace harbrook::host {

void PrintError(const std::string& text) {
    PrintLine(stderr, "scchost: " + text);
}

int ReportResult(const std::string& what, SCCRTN result) {
    // Any result other than SCC_OK is printed with its description and maps to kExitFailed.
    if (result == SCC_OK) return kExitOk;
    PrintError(what + " answered " + DescribeResult(result));
    return kExitFailed;
}

HostState::~HostState() {
    // The context goes before the library that holds its code.
    session_.reset();
    library_.reset();
    // The result of std::remove is ignored, so a file that is already gone does no harm.
    if (!options_.generatedScript.empty()) std::remove(options_.generatedScript.c_str());
    if (!options_.generatedTranscript.empty()) std::remove(options_.generatedTranscript.c_str());
}

std::string HostState::ProjectFile() const {
    return ProjectFilePath(options_.projectFile);
}

int HostState::Start() {
    const std::string path = FindLibrary(options_.library);
    if (path.empty()) {
        PrintError(
            "cannot find libharbrook.so (beside the program, in ../lib, $HARBROOK_LIBRARY or "
            "--library)");
        return kExitHost;
    }
    std::string error;
    library_ = SccLibrary::Load(path, &error);
    if (!library_) {
        PrintError(error);
        return kExitHost;
    }
    if (options_.testMode) {
        // The buffer is zero-filled before the call and is not read afterwards.
        char version[16] = {};
        Api().TestSetTestMode(version);
    }
    // Api() dereferences library_, so the session can only be built after a successful load.
    session_ = std::make_unique<ProviderSession>(Api());
    return ReportResult("SccInitialize", session_->Initialize());
}

int HostState::RequireProject() {
    // Session() is dereferenced here, so this must only be called after Start has succeeded.
    if (session_->OpenProject()) return kExitOk;
    // The shell never falls back to the project file; only one-shot commands load it implicitly.
    if (shell_) {
        PrintError("no project is open (open or bind one)");
        return kExitHost;
    }
    return RequireProjectFromFile();
}

int HostState::RequireProjectFromFile() {
    std::string error;
    std::optional<ProjectBinding> binding = ReadProjectFile(ProjectFile(), &error);
    if (!binding) {
        PrintError(error);
        return kExitHost;
    }
    return ReportResult("SccOpenProject", session_->Open(*binding, 0));
}

}  // namespace harbrook::host
