#pragma once

// What one run of the host holds: its options, the loaded provider library
// and the provider context, and whether a person types at a shell.

#include <memory>
#include <string>

#include "provider_session.h"
#include "scc_library.h"

namespace harbrook::host {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // the provider answered a code other than SCC_OK
inline constexpr int kExitUsage = 2;
inline constexpr int kExitHost = 3;  // the host itself could not go on (library, project file)

struct HostOptions {
    std::string library;
    std::string projectFile;
    std::string uiScript;
    bool testMode = false;
    // A script the host wrote for this run (bind from flags), and the file
    // the provider's user interface writes its transcript to; removed at the
    // end.
    std::string generatedScript;
    std::string generatedTranscript;
};

class HostState {
  public:
    HostState(HostOptions options, bool shell) : options_(std::move(options)), shell_(shell) {}
    ~HostState();
    HostState(const HostState&) = delete;
    HostState& operator=(const HostState&) = delete;

    // Loads the library, switches test mode on when asked, and initialises a
    // context. An exit code; kExitOk when all went well.
    int Start();

    const HostOptions& Options() const { return options_; }
    bool InShell() const { return shell_; }
    const SccExports& Api() const { return library_->Exports(); }
    const SccLibrary& Library() const { return *library_; }
    ProviderSession& Session() { return *session_; }
    std::string ProjectFile() const;

    // A project to work on: in the shell the open one; otherwise the stored
    // project, opened now (an IDE loading its solution). An exit code.
    int RequireProject();
    // Opens the project of the project file, whatever is open now.
    int RequireProjectFromFile();

  private:
    HostOptions options_;
    bool shell_;
    std::unique_ptr<SccLibrary> library_;
    std::unique_ptr<ProviderSession> session_;
};

// "scchost: <text>" on standard error.
void PrintError(const std::string& text);
// Prints what failed and answers the exit code for `result`.
int ReportResult(const std::string& what, SCCRTN result);

}  // namespace harbrook::host
