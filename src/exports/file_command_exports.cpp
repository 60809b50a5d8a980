// The IDE's file commands: get, check out, check in, undo checkout, add,
// remove, rename and folder removal. Each prepares the IDE's arguments and
// hands the whole list to one provider operation.

#include <string>
#include <vector>

#include "exports/command_options.h"
#include "exports/ide_arguments.h"
#include "exports/operation_failure.h"
#include "exports/operation_frame.h"
#include "exports/pending_connection_question.h"
#include "harbrook/scc.h"
#include "infra/debug_log.h"
#include "provider/provider_types.h"
#include "provider/scc_provider.h"

namespace {

using namespace harbrook;
using provider::CSccProvider;

// The get of SccGet and SccBackgroundGet (which has no window, so a stale
// pending connection is not asked about and does not apply).
SCCRTN GetLatest(CSccProvider& provider, ui::Hwnd window, LONG nFiles, LPCSTR* lpFileNames,
                 LONG fOptions, const void* commandOptions) {
    provider::AdvancedGetOptions pending;
    std::string revision = "HEAD";
    const bool pendingApplies = exports::PendingConnectionQuestion(window, provider, pending);
    if (pendingApplies) {
        revision = pending.revision;
    }
    exports::Require(provider.SetDefaultRevision(revision));

    if ((fOptions & SCC_GET_ALL) != 0) {
        // Every name is a folder; the ones after a failure are left alone.
        const bool recursive = (fOptions & SCC_GET_RECURSIVE) != 0;
        for (const std::string& folder : exports::NameList(nFiles, lpFileNames)) {
            exports::Require(provider.UpdateFolder(folder, recursive));
        }
        return SCC_OK;
    }

    const std::vector<std::string> files =
        exports::CaseCorrectedList(provider, nFiles, lpFileNames, true);
    for (const std::string& file : files) {
        infra::WriteDebugLog(file.c_str());
    }
    const provider::AdvancedGetOptions* options = nullptr;
    if (commandOptions != nullptr && commandOptions == &exports::GetOptionsRecord()) {
        options = &exports::GetOptionsRecord();
    } else if (pendingApplies) {
        options = &pending;
    }
    exports::Require(provider.SccGetLatest(files, options));
    return SCC_OK;
}

}  // namespace

extern "C" SCCRTN SccGet(LPVOID pContext, HWND hWnd, LONG nFiles, LPCSTR* lpFileNames,
                         LONG fOptions, LPCMDOPTS pvOptions) {
    return exports::OperationFrame(exports::traits::kGet, pContext, hWnd,
                                   [&](CSccProvider& provider) {
                                       return GetLatest(provider, reinterpret_cast<ui::Hwnd>(hWnd),
                                                        nFiles, lpFileNames, fOptions, pvOptions);
                                   });
}

extern "C" SCCRTN SccBackgroundGet(LPVOID pContext, LONG nFiles, LPCSTR* lpFileNames, LONG dwFlags,
                                   LONG /*dwBackgroundOperationID*/) {
    return exports::QueryFrame(
        exports::traits::kBackgroundGet, pContext, [&](CSccProvider& provider) {
            return GetLatest(provider, 0, nFiles, lpFileNames, dwFlags, nullptr);
        });
}

extern "C" SCCRTN SccCheckout(LPVOID pContext, HWND hWnd, LONG nFiles, LPCSTR* lpFileNames,
                              LPCSTR lpComment, LONG /*fOptions*/, LPCMDOPTS /*pvOptions*/) {
    return exports::OperationFrame(
        exports::traits::kCheckout, pContext, hWnd, [&](CSccProvider& provider) {
            const auto files = exports::CaseCorrectedList(provider, nFiles, lpFileNames, false);
            exports::Require(provider.CheckoutFiles(files, exports::NormalizeComment(lpComment)));
            return SCC_OK;
        });
}

extern "C" SCCRTN SccCheckin(LPVOID pContext, HWND hWnd, LONG nFiles, LPCSTR* lpFileNames,
                             LPCSTR lpComment, LONG fOptions, LPCMDOPTS /*pvOptions*/) {
    return exports::OperationFrame(
        exports::traits::kCheckin, pContext, hWnd, [&](CSccProvider& provider) {
            const auto files = exports::CaseCorrectedList(provider, nFiles, lpFileNames, false);
            const bool keepCheckedOut = (fOptions & SCC_KEEP_CHECKEDOUT) != 0;
            exports::Require(provider.CheckinFiles(files, exports::NormalizeComment(lpComment),
                                                   keepCheckedOut, /*updateFirst=*/true));
            return SCC_OK;
        });
}

extern "C" SCCRTN SccUncheckout(LPVOID pContext, HWND hWnd, LONG nFiles, LPCSTR* lpFileNames,
                                LONG /*fOptions*/, LPCMDOPTS /*pvOptions*/) {
    return exports::OperationFrame(
        exports::traits::kUncheckout, pContext, hWnd, [&](CSccProvider& provider) {
            exports::Require(provider.RevertFiles(
                exports::CaseCorrectedList(provider, nFiles, lpFileNames, false)));
            return SCC_OK;
        });
}

extern "C" SCCRTN SccAdd(LPVOID pContext, HWND hWnd, LONG nFiles, LPCSTR* lpFileNames,
                         LPCSTR lpComment, LONG* pfOptions, LPCMDOPTS pvOptions) {
    return exports::OperationFrame(
        exports::traits::kAdd, pContext, hWnd, [&](CSccProvider& provider) {
            const auto files = exports::CaseCorrectedList(provider, nFiles, lpFileNames, false);
            // Without per-file options every file is added as the IDE's
            // automatic file type.
            std::vector<int32_t> options(files.size(), SCC_FILETYPE_AUTO);
            if (pfOptions != nullptr) {
                options.assign(pfOptions, pfOptions + files.size());
            }
            exports::Require(
                provider.AddFiles(files, options, exports::NormalizeComment(lpComment), pvOptions));
            return SCC_OK;
        });
}

extern "C" SCCRTN SccRemove(LPVOID pContext, HWND hWnd, LONG nFiles, LPCSTR* lpFileNames,
                            LPCSTR lpComment, LONG fOptions, LPCMDOPTS /*pvOptions*/) {
    return exports::OperationFrame(
        exports::traits::kRemove, pContext, hWnd, [&](CSccProvider& provider) {
            const auto files = exports::CaseCorrectedList(provider, nFiles, lpFileNames, true);
            exports::Require(provider.RemoveFiles(files, exports::NormalizeComment(lpComment),
                                                  /*deleteLocal=*/(fOptions & 0x1) != 0));
            return SCC_OK;
        });
}

extern "C" SCCRTN SccRemoveDir(LPVOID pContext, HWND hWnd, LONG nDirs, LPCSTR* lpDirNames,
                               LPCSTR lpComment, LONG /*fOptions*/, LPCMDOPTS /*pvOptions*/) {
    return exports::OperationFrame(
        exports::traits::kRemoveDir, pContext, hWnd, [&](CSccProvider& provider) {
            const auto folders = exports::CaseCorrectedList(provider, nDirs, lpDirNames, true);
            for (const std::string& folder : folders) {
                infra::WriteDebugLog(folder.c_str());
            }
            exports::Require(provider.RemoveFolder(folders, exports::NormalizeComment(lpComment)));
            return SCC_OK;
        });
}

// The IDE has already renamed the file on disk. Putting it back under its
// old name, renaming it in the working copy and committing both paths waits
// for the status engine's watched set; until then nothing on disk is
// touched, so the user's file stays where the IDE put it.
extern "C" SCCRTN SccRename(LPVOID pContext, HWND hWnd, LPCSTR lpFileName, LPCSTR lpNewName) {
    return exports::OperationFrame(exports::traits::kRename, pContext, hWnd,
                                   [&](CSccProvider&) -> SCCRTN {
                                       exports::RequiredText(lpFileName);
                                       exports::RequiredText(lpNewName);
                                       exports::FailNotImplemented();
                                   });
}
