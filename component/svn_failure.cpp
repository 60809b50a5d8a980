#include "svn_failure.h"

#include <utility>

#include "provider/client/client_ids.h"

namespace harbrook::component {

namespace {

std::string ChainText(const svn_error_t* error) {
    std::string text;
    std::string previous;
    for (const svn_error_t* link = error; link != nullptr; link = link->child) {
        char buffer[512];
        const char* message = svn_err_best_message(link, buffer, sizeof buffer);
        if (message == nullptr || *message == '\0' || previous == message) continue;
        previous = message;
        if (!text.empty()) text += '\n';
        text += message;
    }
    return text;
}

}  // namespace

platform::ComError ToComError(const svn_error_t* error, std::initializer_list<int> causes) {
    int code = error->apr_err;
    auto* mutableError = const_cast<svn_error_t*>(error);  // the lookup does not change it
    const auto found = [&](int cause) {
        if (svn_error_find_cause(mutableError, cause) == nullptr) return false;
        code = cause;
        return true;
    };
    // A cancellation, and a refused login, are what the caller must learn,
    // however deep in the chain the library reports them.
    static constexpr int kAlwaysWin[] = {SVN_ERR_CANCELLED, SVN_ERR_RA_NOT_AUTHORIZED,
                                         SVN_ERR_AUTHN_FAILED, SVN_ERR_AUTHN_CREDS_UNAVAILABLE};
    bool settled = false;
    for (const int cause : kAlwaysWin) {
        if ((settled = found(cause))) break;
    }
    for (const int cause : causes) {
        if (settled || (settled = found(cause))) break;
    }
    const platform::HResult result = code > 0 ? client::SvnErrorCode(code) : platform::E_FAIL;
    return platform::ComError(result, ChainText(error));
}

void ThrowSvnError(svn_error_t* error, std::initializer_list<int> causes) {
    ErrorHolder holder(error);
    // The purged chain is a view of the original, freed with it.
    throw ToComError(svn_error_purge_tracing(error), causes);
}

bool ErrorHolder::Has(int code) const {
    return error_ != nullptr && svn_error_find_cause(error_, code) != nullptr;
}

void CallbackFailure::Check(svn_error_t* error, std::initializer_list<int> causes) {
    if (kept_) {
        svn_error_clear(error);
        std::rethrow_exception(std::exchange(kept_, nullptr));
    }
    if (error != nullptr) ThrowSvnError(error, causes);
}

}  // namespace harbrook::component
