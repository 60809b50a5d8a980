// Closing a project, choosing its repository location, and the repository
// sub-folders of IDEs that nest projects.

#include <string>

#include "exports/aux_path.h"
#include "exports/ide_arguments.h"
#include "exports/ide_buffers.h"
#include "exports/log_flush_on_return.h"
#include "exports/operation_failure.h"
#include "exports/operation_frame.h"
#include "exports/text_out_target.h"
#include "harbrook/scc.h"
#include "provider/scc_provider.h"

namespace {

using namespace harbrook;
using provider::CSccProvider;

// Without an auxiliary path from the IDE: the repository location of the
// open project, else the one the process saw last.
std::string AuxPathForSubProject(CSccProvider& provider, const std::string& parent) {
    std::string projectPath;
    provider.GetProjectPath(projectPath);
    if (projectPath.empty()) {
        return exports::RememberedAuxPath();
    }
    // A project whose folder has no repository (a failed open leaves the path
    // set) has no base: "|user:name" handed to the IDE would be kept by it as
    // the project's location.
    std::string url;
    std::string root;
    if (!provider.GetURLForFolder(projectPath, url) || !provider.GetRepositoryRoot(url, root) ||
        root.empty()) {
        return {};
    }
    // The parent project's own path is not part of the base: cut it and the
    // separator before it.
    const size_t position = root.find(parent);
    if (!parent.empty() && position != std::string::npos && position > 0) {
        root.resize(position - 1);
    }
    std::string user;
    provider.GetUserName(user);
    return exports::MakeAuxPath(root, user, nullptr);
}

// An empty tail ends every text: an IDE asking for an unnamed sub-project
// gets the parent itself, not a new "<parent>/_1".
bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

SCCRTN CreateSubProject(CSccProvider& provider, LPSTR lpUser, const std::string& parent,
                        const std::string& subProject, LPSTR lpAuxProjPath, LPSTR lpSubProjPath) {
    using exports::IdeValue;
    // Written at the end, all or none: a sub-project the IDE cannot be told
    // about is not created either.
    exports::IdeStringWrites writes;
    std::string auxPath = lpAuxProjPath;
    if (auxPath.empty()) {
        auxPath = AuxPathForSubProject(provider, parent);
        if (!auxPath.empty()) {
            writes.Add(lpAuxProjPath, exports::kAuxPathBuffer, auxPath,
                       IdeValue::RepositoryLocation);
        }
    }
    const exports::AuxPathValues values = exports::ParseAuxPath(auxPath);
    const auto user = values.find("user");
    if (*lpUser == '\0' && user != values.end() && !user->second.empty()) {
        writes.Add(lpUser, exports::kUserBuffer, user->second, IdeValue::UserName);
    }
    const std::string base = values.at(exports::kAuxProjectKey);
    if (base.empty()) {
        return SCC_E_COULDNOTCREATEPROJECT;
    }
    // The IDE may ask for the folder it is already in.
    const bool existing = EndsWith(parent, subProject);
    std::string finalPath = parent;
    if (!existing) {
        const std::string stem = parent + "/" + subProject;
        finalPath = stem;
        for (int n = 1; provider.CheckURL(base + "/" + finalPath, nullptr); ++n) {
            finalPath = stem + "_" + std::to_string(n);
        }
    }
    writes.Add(lpSubProjPath, exports::kProjectPathBuffer, finalPath, IdeValue::RepositoryLocation);
    writes.CheckFit();
    if (!existing) {
        exports::Require(provider.CreateModule(base, finalPath));
    }
    writes.Write();
    return SCC_OK;
}

}  // namespace

extern "C" SCCRTN SccCloseProject(LPVOID pContext) {
    const harbrook::exports::LogFlushOnReturn flushLogOnReturn;
    if (pContext == nullptr) {
        return SCC_E_NONSPECIFICERROR;
    }
    try {
        auto& provider = *static_cast<CSccProvider*>(pContext);
        provider.SetProject(nullptr, std::string());
        return exports::SetIdeTextOut(provider, nullptr) ? SCC_OK : SCC_E_NONSPECIFICERROR;
    } catch (...) {
        return SCC_E_NONSPECIFICERROR;
    }
}

extern "C" SCCRTN SccCreateSubProject(LPVOID pContext, HWND hWnd, LPSTR lpUser,
                                      LPCSTR lpParentProjPath, LPCSTR lpSubProjName,
                                      LPSTR lpAuxProjPath, LPSTR lpSubProjPath) {
    const harbrook::exports::LogFlushOnReturn flushLogOnReturn;
    return exports::OperationFrame(
        exports::traits::kCreateSubProject, pContext, hWnd, [&](CSccProvider& provider) {
            return CreateSubProject(
                provider, exports::Required(lpUser), exports::RequiredText(lpParentProjPath),
                exports::RequiredText(lpSubProjName), exports::Required(lpAuxProjPath),
                exports::Required(lpSubProjPath));
        });
}

// The parent of a/b/c is a/b; a path without a separator is its own parent.
// The auxiliary path plays no part.
extern "C" SCCRTN SccGetParentProjectPath(LPVOID pContext, HWND hWnd, LPSTR /*lpUser*/,
                                          LPCSTR lpProjPath, LPSTR /*lpAuxProjPath*/,
                                          LPSTR lpParentProjPath) {
    const harbrook::exports::LogFlushOnReturn flushLogOnReturn;
    return exports::OperationFrame(
        exports::traits::kGetParentProjectPath, pContext, hWnd, [&](CSccProvider&) {
            std::string parent = exports::WithForwardSlashes(exports::RequiredText(lpProjPath));
            exports::Required(lpParentProjPath);
            const size_t last = parent.rfind('/');
            if (last != std::string::npos) {
                parent.resize(last);
            }
            exports::IdeStringWrites()
                .Add(lpParentProjPath, exports::kProjectPathBuffer, parent,
                     exports::IdeValue::RepositoryLocation)
                .Write();
            return SCC_OK;
        });
}
