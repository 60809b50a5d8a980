// SccGetProjPath: the user chooses (or creates) the repository location of a
// project in the connect dialog; the IDE keeps the two strings it gets back
// (the project name and the auxiliary path) in its project file and hands
// them to SccOpenProject on every later load.

#include <string>
#include <vector>

#include "dialogs/connect_dialog.h"
#include "exports/aux_path.h"
#include "exports/ide_arguments.h"
#include "exports/ide_buffers.h"
#include "exports/log_flush_on_return.h"
#include "exports/operation_frame.h"
#include "harbrook/scc.h"
#include "infra/caller_marks.h"
#include "infra/debug_log.h"
#include "infra/setting_names.h"
#include "infra/test_mode.h"
#include "provider/provider_types.h"
#include "provider/scc_provider.h"
#include "ui/command_ids.h"

namespace {

using namespace harbrook;
using provider::CSccProvider;

void Log(const char* label, const std::string& text) {
    infra::WriteDebugLog((std::string(label) + text).c_str());
}

// Test runs bind without a user: the auxiliary path names the repository,
// which is created when missing, with the project below a "trunc" folder.
// False when the repository or the module cannot be made.
bool ChooseWithoutDialog(CSccProvider& provider, dialogs::CConnectDialog& dialog,
                         const std::string& auxPath, const std::string& projectName) {
    const std::string url = provider.NormalizeURL(exports::WithForwardSlashes(auxPath));
    provider.IsProjectsOnline(true, url);
    std::string root;
    if (!provider.CheckURL(url, &root)) {
        if (!provider.CreateRepository(url)) {
            return false;
        }
        root = url;
    }
    if (!provider.CheckURL(root + "/trunc", nullptr)) {
        provider.CreateModule(root, "trunc");
    }
    root += "/trunc";

    std::string module = projectName;
    std::string canonical;
    if (provider.CheckURL(root + "/" + projectName, &canonical)) {
        // The repository's spelling of the name.
        if (canonical.size() >= projectName.size()) {
            module = canonical.substr(canonical.size() - projectName.size());
        }
    } else if (!provider.CreateModule(root, projectName)) {
        return false;
    }

    dialog.url = root;
    dialog.module = module;
    return true;
}

// Test runs list every root they bound to, once per binding.
void AddKnownRoot(CSccProvider& provider, const std::string& root) {
    std::vector<std::string> roots;
    const std::string knownRoots(infra::settings::kKnownRoots.name);
    provider.GetSettingList(knownRoots, roots);
    roots.push_back(root);
    provider.SetSettingList(knownRoots, roots);
}

SCCRTN GetProjPath(CSccProvider& provider, LPSTR lpUser, LPSTR lpProjName, LPSTR lpLocalPath,
                   LPSTR lpAuxProjPath, BOOL bAllowChangePath, LPBOOL pbNew) {
    const std::string auxPath = lpAuxProjPath;
    const std::string localPath = lpLocalPath;
    const std::string projectName = lpProjName;

    std::string revision = "HEAD";
    const exports::AuxPathValues values = exports::ParseAuxPath(auxPath);
    if (const auto rev = values.find("rev"); rev != values.end()) {
        revision = rev->second;
    }

    ui::Hwnd parent = 0;
    provider.GetParentWindow(parent);
    dialogs::CConnectDialog dialog(provider);
    if (provider.IsControlledFolder(localPath)) {
        provider.GetURLForFolder(localPath, dialog.url);
        dialog.module.clear();
    } else {
        dialog.module = projectName;
    }
    // SlickEdit passes the operating system's user, not the repository's.
    if (!infra::CurrentCallerMarks().slickEdit) {
        provider.SetUserName(lpUser);
    }
    dialog.localPath = localPath;
    dialog.options = provider::AdvancedGetOptions{};
    infra::WriteDebugLog(infra::FormatDebugText("Allow change is %d", bAllowChangePath).c_str());
    dialog.allowChangeLocalPath = bAllowChangePath != 0;
    infra::WriteDebugLog("CVSConnect: almost launched");
    // A new project has nothing to pull yet.
    if (pbNew != nullptr && *pbNew != 0) {
        dialog.revisionChoiceEnabled = false;
    } else {
        dialog.options.revision = revision;
    }

    bool confirmed = false;
    if (!infra::IsTestMode()) {
        confirmed = dialog.DoModal(parent) == ui::IDOK;
    } else if (ChooseWithoutDialog(provider, dialog, auxPath,
                                   exports::WithForwardSlashes(projectName))) {
        confirmed = true;
    } else {
        return SCC_E_UNKNOWNPROJECT;
    }

    infra::WriteDebugLog("CVSConnect: returned");
    if (!confirmed) {
        infra::WriteDebugLog("CVSConnect: return cancel, nothing to do");
        return SCC_E_UNKNOWNPROJECT;
    }
    infra::WriteDebugLog("CVSConnect: return ok");
    std::string user;
    provider.GetUserName(user);
    const std::string chosenRevision = dialog.options.revision;
    const std::string chosenAuxPath = exports::MakeAuxPath(dialog.url, user, &chosenRevision);
    // Nothing is kept, here or by the IDE, unless every string fits.
    using exports::IdeValue;
    exports::IdeStringWrites writes;
    writes.Add(lpUser, exports::kUserBuffer, user, IdeValue::UserName)
        .Add(lpAuxProjPath, exports::kAuxPathBuffer, chosenAuxPath, IdeValue::RepositoryLocation)
        .Add(lpProjName, exports::kProjectPathBuffer, dialog.module, IdeValue::RepositoryLocation);
    if (bAllowChangePath) {
        writes.Add(lpLocalPath, exports::kLocalPathBuffer, dialog.localPath, IdeValue::LocalPath);
    }
    writes.Write();
    if (infra::IsTestMode()) {
        AddKnownRoot(provider, dialog.url);
    }
    if (chosenRevision != "HEAD") {
        provider.StorePendingConnection(dialog.options);
    } else {
        provider.ClearPendingConnection();
    }
    exports::RememberAuxPath(chosenAuxPath);
    Log("Selected ROOT : ", dialog.url);
    Log("Selected project : ", dialog.module);
    if (bAllowChangePath) {
        Log("Selected local : ", dialog.localPath);
    }
    return SCC_OK;
}

}  // namespace

extern "C" SCCRTN SccGetProjPath(LPVOID pContext, HWND hWnd, LPSTR lpUser, LPSTR lpProjName,
                                 LPSTR lpLocalPath, LPSTR lpAuxProjPath, BOOL bAllowChangePath,
                                 LPBOOL pbNew) {
    const harbrook::exports::LogFlushOnReturn flushLogOnReturn;
    return exports::OperationFrame(
        exports::traits::kGetProjPath, pContext, hWnd, [&](CSccProvider& provider) {
            return GetProjPath(provider, exports::Required(lpUser), exports::Required(lpProjName),
                               exports::Required(lpLocalPath), exports::Required(lpAuxProjPath),
                               bAllowChangePath, pbNew);
        });
}
