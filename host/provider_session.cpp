/*
 * Wraps one provider context. Initialize must succeed before Open or Close is used: it fills the
 * context, records what the provider reports about itself, and turns on cancelling and the event
 * queue. Open copies the binding strings into fixed buffers, hands them to SccOpenProject, and
 * reads them back. The open binding lives in open_, which Close clears. The destructor closes and
 * uninitializes only when a context exists.
 */
#include "provider_session.h"

#include <cstring>
#include <vector>

#include "output_window.h"

namespace harbrook::host {

namespace {

// Its address is the window handle: unique in the process and far above the
// small numbers the provider gives its own windows.
const char mainWindow = 0;

}  // namespace

void CopyToBuffer(char* buffer, size_t size, const std::string& text) {
    if (size == 0) return;
    // Cuts to size - 1 bytes so the zero always fits; for example, size 5 and "abcdef" give "abcd"
    // and a zero.
    const size_t length = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(buffer, text.data(), length);
    buffer[length] = 0;
}

HWND ProviderSession::Window() {
    // Every call returns the address of the same static byte, so the provider always sees one
    // handle.
    return const_cast<char*>(&mainWindow);
}

ProviderSession::~ProviderSession() {
    // context_ is null when Initialize never ran or failed, so there is nothing to close or
    // uninitialize.
    if (context_ == nullptr) return;
    Close();
    exports_.Uninitialize(context_);
}

SCCRTN ProviderSession::Initialize() {
    char name[SCC_NAME_LEN + 1] = {};
    char label[SCC_AUXLABEL_LEN + 1] = {};
    LONG capabilities = 0;
    const SCCRTN result =
        exports_.Initialize(&context_, Window(), kCallerName, name, &capabilities, label,
                            &facts_.checkoutCommentLength, &facts_.commentLength);
    if (result != SCC_OK) {
        // Cleared so the destructor skips Uninitialize for a context the provider did not set up.
        context_ = nullptr;
        return result;
    }
    facts_.name = name;
    facts_.auxPathLabel = label;
    facts_.capabilities = static_cast<uint32_t>(capabilities);
    // Ctrl-C cancels, so the provider may offer cancelling; and the event
    // queue is what the events command drains.
    exports_.SetOption(context_, SCC_OPT_HASCANCELMODE, SCC_OPT_HCM_YES);
    exports_.SetOption(context_, SCC_OPT_EVENTQUEUE, SCC_OPT_EQ_ENABLE);
    return SCC_OK;
}

SCCRTN ProviderSession::Open(ProjectBinding& binding, LONG flags) {
    // Closes the earlier project first, so at most one is open.
    if (open_) Close();
    char user[SCC_USER_LEN + 1];
    // These sizes match the limits ReadProjectFile checks, so a value read from the project file
    // reaches the provider whole, with its zero.
    std::vector<char> project(SCC_PRJPATH_LEN + 1);
    std::vector<char> aux(SCC_AUXPATH_LEN);
    CopyToBuffer(user, sizeof user, binding.user);
    CopyToBuffer(project.data(), project.size(), binding.projectName);
    CopyToBuffer(aux.data(), aux.size(), binding.auxPath);
    const SCCRTN result =
        exports_.OpenProject(context_, Window(), user, project.data(), binding.localPath.c_str(),
                             aux.data(), "", TextOutCallback, flags);
    // On failure, neither binding nor open_ is touched.
    if (result != SCC_OK) return result;
    // The provider may rewrite its buffers, so the strings it left there are stored, not the ones
    // passed in.
    binding.user = user;
    binding.projectName = project.data();
    binding.auxPath = aux.data();
    open_ = binding;
    return SCC_OK;
}

SCCRTN ProviderSession::Close() {
    if (!open_) return SCC_OK;
    // Reset before SccCloseProject, so the session counts as closed even when that call returns an
    // error; the error is still passed on.
    open_.reset();
    return exports_.CloseProject(context_);
}

}  // namespace harbrook::host
