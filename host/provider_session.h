#pragma once

// One provider context as an IDE holds it: SccInitialize with the host's own
// window and caller name, at most one open project, and SccCloseProject and
// SccUninitialize on the way out whatever happened in between.

#include <cstdint>
#include <optional>
#include <string>

#include "harbrook/scc.h"
#include "project_file.h"
#include "scc_library.h"

namespace harbrook::host {

inline constexpr char kCallerName[] = "Harbrook Host";
// Local path buffers: the size IDEs pass for a file system path.
inline constexpr size_t kLocalPathBuffer = 260;

struct ProviderFacts {
    std::string name;
    std::string auxPathLabel;
    uint32_t capabilities = 0;
    LONG checkoutCommentLength = 0;
    LONG commentLength = 0;
};

class ProviderSession {
  public:
    explicit ProviderSession(const SccExports& exports) : exports_(exports) {}
    ~ProviderSession();
    ProviderSession(const ProviderSession&) = delete;
    ProviderSession& operator=(const ProviderSession&) = delete;

    SCCRTN Initialize();
    LPVOID Context() const { return context_; }
    // The host's main window as the provider sees it: an opaque value no
    // window of the provider's own can have.
    static HWND Window();
    const ProviderFacts& Facts() const { return facts_; }

    // SccOpenProject with the stored strings and the output window's
    // callback; on success `binding` holds the strings as the provider left
    // them in its buffers.
    SCCRTN Open(ProjectBinding& binding, LONG flags);
    SCCRTN Close();
    const std::optional<ProjectBinding>& OpenProject() const { return open_; }

  private:
    const SccExports& exports_;
    LPVOID context_ = nullptr;
    ProviderFacts facts_;
    std::optional<ProjectBinding> open_;
};

// Copies `text` into a buffer of `size` bytes, cut to fit with its zero.
void CopyToBuffer(char* buffer, size_t size, const std::string& text);

}  // namespace harbrook::host
