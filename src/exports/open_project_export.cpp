// SccOpenProject: binds the IDE's project folder to its repository location
// and opens it on the provider. Its frame differs from the common one: every
// failure of the binding makes the IDE treat the project as not opened
// (SCC_E_UNKNOWNPROJECT), and its messages show even in test mode.

#include <string>

#include "dialogs/connect_dialog.h"
#include "exports/aux_path.h"
#include "exports/ide_buffers.h"
#include "exports/log_flush_on_return.h"
#include "exports/operation_failure.h"
#include "exports/operation_frame.h"
#include "exports/pending_connection_question.h"
#include "exports/text_out_target.h"
#include "harbrook/scc.h"
#include "infra/caller_marks.h"
#include "infra/debug_log.h"
#include "provider/provider_types.h"
#include "provider/scc_provider.h"
#include "ui/command_ids.h"

namespace {

using namespace harbrook;
using provider::CSccProvider;

void Log(const char* label, const std::string& text) {
    infra::WriteDebugLog((std::string(label) + text).c_str());
}

// The IDE's buffers the open may rewrite when the user chooses another
// location.
struct IdeStrings {
    LPSTR user;
    LPSTR projectName;
    LPSTR auxPath;
};

// The project's URL does not answer: the user chooses the location. False
// on cancel.
bool ChooseLocation(CSccProvider& provider, const std::string& localPath, std::string& root,
                    std::string& projectUrl, const IdeStrings& ide) {
    ui::Hwnd parent = 0;
    provider.GetParentWindow(parent);
    dialogs::CConnectDialog dialog(provider);
    dialog.localPath = localPath;
    dialog.url = root;
    dialog.module.clear();
    dialog.allowChangeLocalPath = false;
    if (dialog.DoModal(parent) != ui::IDOK) {
        return false;
    }
    std::string user;
    provider.GetUserName(user);
    const std::string& revision = dialog.options.revision;
    // Nothing is kept, here or by the IDE, unless every string fits.
    using exports::IdeValue;
    exports::IdeStringWrites()
        .Add(ide.projectName, exports::kProjectPathBuffer, dialog.module,
             IdeValue::RepositoryLocation)
        .Add(ide.auxPath, exports::kAuxPathBuffer,
             exports::MakeAuxPath(dialog.url, user, &revision), IdeValue::RepositoryLocation)
        .Add(ide.user, exports::kUserBuffer, user, IdeValue::UserName)
        .Write();
    root = dialog.url;
    projectUrl = dialog.url + "/" + dialog.module;
    if (!revision.empty()) {
        provider.StorePendingConnection(dialog.options);
    } else {
        provider.ClearPendingConnection();
    }
    return true;
}

// A folder that is not a working copy yet becomes one of the project's URL.
void JoinFolderToRepository(CSccProvider& provider, ui::Hwnd window, std::string localPath,
                            std::string root, std::string projectUrl, const IdeStrings& ide) {
    Log("Path not controlled : ", localPath);
    provider.SetProject(&localPath, root);
    provider.BeginOperation();
    const bool online = provider.IsProjectsOnline(true, projectUrl);
    provider.EndOperation();
    provider.SetProject(nullptr, std::string());
    if (!online) {
        Log("SVN url invalid : ", projectUrl);
        // A cancel shows the reason the URL did not answer.
        exports::Require(ChooseLocation(provider, localPath, root, projectUrl, ide));
    }

    provider.BeginOperation();
    provider.CorrectFileCase(localPath, true);
    provider.EndOperation();
    provider.SetProject(&localPath, root);
    // Makes the project's session cache.
    provider.BeginOperation();
    provider.EndOperation();

    std::string revision = "HEAD";
    provider::AdvancedGetOptions pending;
    if (exports::PendingConnectionQuestion(window, provider, pending)) {
        revision = pending.revision;
    }
    exports::Require(provider.SetDefaultRevision(revision));
    exports::Require(provider.MakeFolderControlled(projectUrl, localPath));
}

// `auxPath` is the IDE's, or the remembered one when the IDE's was empty;
// the remembered one goes into the IDE's buffer when it fits.
SCCRTN OpenProject(CSccProvider& provider, ui::Hwnd window, LPSTR lpUser, LPSTR lpProjName,
                   const std::string& localPath, LPSTR lpAuxProjPath, const std::string& auxPath,
                   bool remembered) {
    if (remembered) {
        exports::IdeStringWrites()
            .Add(lpAuxProjPath, exports::kAuxPathBuffer, auxPath,
                 exports::IdeValue::RepositoryLocation)
            .Write();
    }
    const exports::AuxPathValues values = exports::ParseAuxPath(auxPath);
    const auto user = values.find("user");
    // SlickEdit passes the operating system's user, not the repository's.
    if (lpUser != nullptr && *lpUser != '\0' && !infra::CurrentCallerMarks().slickEdit) {
        provider.SetUserName(lpUser);
    } else if (user != values.end() && !user->second.empty()) {
        provider.SetUserName(user->second);
    }
    const std::string root = values.at(exports::kAuxProjectKey);
    const std::string projectUrl = root + "/" + lpProjName;

    if (provider.IsControlledFolder(localPath)) {
        // A working copy knows its own URL; the IDE's strings are not needed.
        Log("Path controlled : ", localPath);
        std::string url;
        std::string repositoryRoot;
        provider.GetSVNURL2(localPath, url, repositoryRoot);
        provider.SetProject(&localPath, repositoryRoot);
    } else {
        JoinFolderToRepository(provider, window, localPath, root, projectUrl,
                               IdeStrings{lpUser, lpProjName, lpAuxProjPath});
    }
    return SCC_OK;
}

}  // namespace

extern "C" SCCRTN SccOpenProject(LPVOID pContext, HWND hWnd, LPSTR lpUser, LPSTR lpProjName,
                                 LPCSTR lpLocalProjPath, LPSTR lpAuxProjPath, LPCSTR /*lpComment*/,
                                 LPTEXTOUTPROC lpTextOutProc, LONG /*dwFlags*/) {
    const harbrook::exports::LogFlushOnReturn flushLogOnReturn;
    try {
        if (pContext == nullptr || lpAuxProjPath == nullptr || lpLocalProjPath == nullptr ||
            lpProjName == nullptr) {
            return SCC_E_NONSPECIFICERROR;
        }
        infra::WriteDebugLog(exports::traits::kOpenProject.nameLine);
        if (*lpLocalProjPath == '\0') {
            return SCC_E_UNKNOWNPROJECT;
        }
        const std::string localPath = lpLocalProjPath;
        Log("Local proj = ", localPath);
        std::string auxPath = lpAuxProjPath;
        const bool remembered = auxPath.empty();
        if (!remembered) {
            exports::RememberAuxPath(auxPath);
        } else {
            auxPath = exports::RememberedAuxPath();
        }
        Log("Aux proj = ", auxPath);
        Log("Projject = ", lpProjName);

        auto& provider = *static_cast<CSccProvider*>(pContext);
        // The IDE's output window gets the open's own lines too ("Open
        // project: ", the join's progress), so the callback replaces any
        // earlier one before the work rather than after it.
        if (!exports::SetIdeTextOut(provider, lpTextOutProc)) {
            return SCC_E_NONSPECIFICERROR;
        }
        const auto window = reinterpret_cast<ui::Hwnd>(hWnd);
        provider.SetParentWindow(window);
        ui::Hwnd parent = 0;
        provider.GetParentWindow(parent);
        provider.BeginModal();
        exports::ComSession com;
        const SCCRTN result = exports::RunGuardedWork(
            exports::traits::kOpenProject, provider,
            [&](CSccProvider& context) {
                return OpenProject(context, window, lpUser, lpProjName, localPath, lpAuxProjPath,
                                   auxPath, remembered);
            },
            {/*operationFailureBox=*/true, /*honourTestMode=*/false}, SCC_E_UNKNOWNPROJECT);
        if (result == SCC_OK) {
            infra::WriteDebugLog("SccOpenProject: finalize");
        }
        provider.EndModal();
        provider.SetParentWindow(0);
        if (result == SCC_OK) {
            infra::WriteDebugLog("SccOpenProject: success");
        }
        com.Uninitialize();
        return result;
    } catch (...) {
        return SCC_E_NONSPECIFICERROR;
    }
}
