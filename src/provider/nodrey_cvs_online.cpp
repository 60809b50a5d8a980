// Whether the project's repository answers: the real check and the answer
// remembered per burst of operations.

#include <mutex>
#include <new>

#include "infra/debug_log.h"
#include "infra/test_mode.h"
#include "infra/texts.h"
#include "platform/com_error.h"
#include "provider/com_error_convention.h"
#include "provider/last_error.h"
#include "provider/nodrey_cvs.h"
#include "provider/provider_lock.h"
#include "provider/session_table.h"

namespace harbrook::provider {
namespace {

// The record that may hold a remembered answer: only one inside an operation
// (with a cache and a positive nesting); null otherwise. ProviderLock().
CProjectSession* RememberingSession(const std::string& root) {
    CProjectSession* session = FindSession(root);
    if (session == nullptr || !session->cache || session->nesting <= 0) {
        return nullptr;
    }
    return session;
}

}  // namespace

bool CNodreyCvs::IsRootOnline(const std::string& root) {
    infra::WriteDebugLog(infra::FormatDebugText("IsRootOnline: Root = %s", root.c_str()).c_str());
    bool valid = false;
    std::string reason;
    try {
        client::ISvnClient& client = Require(client_);
        try {
            client.Probe(root, "HEAD");
            valid = true;
        } catch (const platform::ComError& error) {
            reason = ComErrorDescription(error.Code(), error.Description());
            infra::WriteDebugLog(
                infra::FormatDebugText("IsRootOnline: Error >>> %s (%s)",
                                       platform::ResultCodeText(error.Code()).c_str(),
                                       error.Description().c_str())
                    .c_str());
        }
    } catch (const platform::ComError& error) {
        return ReportComError(error.Code(), error.Description());
    } catch (const std::bad_alloc&) {
        return ReportComError(platform::E_OUTOFMEMORY, {});
    }
    infra::WriteDebugLog(infra::FormatDebugText("IsRootOnline: URL <%s> = %s", root.c_str(),
                                                valid ? "Valid" : "No Valid")
                             .c_str());
    if (!valid) {
        SetLastErrorText(reason);
    }
    return valid;
}

bool CNodreyCvs::IsProjectsOnline(bool forceRealCheck, const std::string& root) {
    infra::WriteDebugLog(infra::FormatDebugText("IsProjectsOnline: ForceRealCheck = %d, Root = %s",
                                                forceRealCheck ? 1 : 0, root.c_str())
                             .c_str());
    std::string url = root;
    if (url.empty()) {
        {
            const std::lock_guard guard(ProviderLock());
            url = projectUrl_.empty() ? LastProjectStrings().url : projectUrl_;
        }
        infra::WriteDebugLog(
            infra::FormatDebugText("IsProjectsOnline: using SVNROOT = %s", url.c_str()).c_str());
    }
    bool checked = false;
    bool online = true;
    bool failedInBurst = false;
    {
        const std::lock_guard guard(ProviderLock());
        if (const CProjectSession* session = RememberingSession(url)) {
            checked = session->checked;
            online = session->online;
            failedInBurst = session->cache->repositoryFailed;
        }
    }
    if (failedInBurst && !forceRealCheck) {
        // The repository failed a call of this burst: asking it again in the
        // same burst would cost the user another failing connection.
        infra::WriteDebugLog("IsProjectsOnline: repository failed in this burst, Result = 0");
        SetLastErrorText(infra::Tr("Invalid or offline SVNURL"));
        return false;
    }
    if (!checked || forceRealCheck || infra::IsTestMode()) {
        // The client is asked without the lock; the record may have gone or
        // left its operation meanwhile, and is looked up again.
        const bool result = IsRootOnline(url);
        infra::WriteDebugLog(
            infra::FormatDebugText("IsProjectsOnline: real check performed, Result = %d",
                                   result ? 1 : 0)
                .c_str());
        const std::lock_guard guard(ProviderLock());
        if (CProjectSession* session = RememberingSession(url)) {
            session->online = result;
            session->checked = true;
        }
        return result;
    }
    infra::WriteDebugLog(
        infra::FormatDebugText("IsProjectsOnline: using session cache, Result = %d", online ? 1 : 0)
            .c_str());
    if (!online) {
        SetLastErrorText(infra::Tr("Invalid or offline SVNURL"));
    }
    return online;
}

}  // namespace harbrook::provider
