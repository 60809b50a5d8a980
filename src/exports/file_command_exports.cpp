// The IDE's file commands: get, check out, check in, undo checkout, add,
// remove, rename and folder removal. Each prepares the IDE's arguments and
// hands the whole list to one provider operation; rename also puts the file
// where the working copy needs it and back where the caller expects it.

#include <stdio.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "exports/command_options.h"
#include "exports/ide_arguments.h"
#include "exports/log_flush_on_return.h"
#include "exports/operation_failure.h"
#include "exports/operation_frame.h"
#include "exports/pending_connection_question.h"
#include "harbrook/scc.h"
#include "infra/debug_log.h"
#include "infra/path_parts.h"
#include "infra/texts.h"
#include "platform/files.h"
#include "provider/event_tables.h"
#include "provider/last_error.h"
#include "provider/provider_lock.h"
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

std::string WithSlashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// Renames a file in the repository and in the working copy's record, and
// leaves the disk as the caller had it. Most IDEs move the file first and
// call afterwards; some call first and move the file themselves when the
// call returns. The working copy's move needs the file at its old name, and
// its commit needs it at the new one.
SCCRTN RenameInRepository(CSccProvider& provider, const std::string& oldName,
                          const std::string& newName) {
    const std::string oldPath = WithSlashes(oldName);
    const std::string newPath = WithSlashes(newName);
    const bool atOld = platform::IsOnDisk(oldPath);
    const bool atNew = platform::IsOnDisk(newPath);
    if (!atOld && !atNew) {
        exports::FailOperation(
            infra::Tr("Cannot rename the file: neither its old nor its new name exists: ") +
            oldPath + ", " + newPath);
    }
    if (atOld && atNew) {
        // Moving either onto the other would destroy a file.
        exports::FailOperation(
            infra::Tr("Cannot rename the file: both its old and its new name exist: ") + oldPath +
            ", " + newPath);
    }
    const bool callerMoved = atNew;
    if (callerMoved) {
        if (const int error = platform::MoveWithoutReplacing(newPath, oldPath); error != 0) {
            exports::FailOperation(infra::Tr("Cannot move the file back to its old name: ") +
                                   oldPath + " (" + std::generic_category().message(error) + ")");
        }
    }

    bool renamed = provider.RenameFile(oldPath, newPath);
    if (renamed) {
        {
            const std::lock_guard guard(provider::ProviderLock());
            provider::WatchedSet().erase(infra::PathParts(oldPath).Full());
            provider::WatchedSet().insert(infra::PathParts(newPath).Full());
        }
        renamed = provider.CheckinFiles({oldPath, newPath}, "", false, false);
    }

    // Back where the caller expects the file: at the new name when the
    // caller had moved it (the working copy's move put it there, unless the
    // move failed), at the old name when the caller is still to move it.
    const std::string& expected = callerMoved ? newPath : oldPath;
    const std::string& other = callerMoved ? oldPath : newPath;
    if (!platform::IsOnDisk(expected) && platform::IsOnDisk(other)) {
        if (const int error = platform::MoveWithoutReplacing(other, expected); error != 0) {
            std::string reason = renamed ? std::string() : provider::LastErrorText() + "\n";
            exports::FailOperation(reason + infra::Tr("The file stays at: ") + other + " (" +
                                   std::generic_category().message(error) + ")");
        }
    }
    exports::Require(renamed);
    return SCC_OK;
}

}  // namespace

extern "C" SCCRTN SccGet(LPVOID pContext, HWND hWnd, LONG nFiles, LPCSTR* lpFileNames,
                         LONG fOptions, LPCMDOPTS pvOptions) {
    const harbrook::exports::LogFlushOnReturn flushLogOnReturn;
    return exports::OperationFrame(exports::traits::kGet, pContext, hWnd,
                                   [&](CSccProvider& provider) {
                                       return GetLatest(provider, reinterpret_cast<ui::Hwnd>(hWnd),
                                                        nFiles, lpFileNames, fOptions, pvOptions);
                                   });
}

extern "C" SCCRTN SccBackgroundGet(LPVOID pContext, LONG nFiles, LPCSTR* lpFileNames, LONG dwFlags,
                                   LONG /*dwBackgroundOperationID*/) {
    const harbrook::exports::LogFlushOnReturn flushLogOnReturn;
    return exports::QueryFrame(
        exports::traits::kBackgroundGet, pContext, [&](CSccProvider& provider) {
            return GetLatest(provider, 0, nFiles, lpFileNames, dwFlags, nullptr);
        });
}

extern "C" SCCRTN SccCheckout(LPVOID pContext, HWND hWnd, LONG nFiles, LPCSTR* lpFileNames,
                              LPCSTR lpComment, LONG /*fOptions*/, LPCMDOPTS /*pvOptions*/) {
    const harbrook::exports::LogFlushOnReturn flushLogOnReturn;
    return exports::OperationFrame(
        exports::traits::kCheckout, pContext, hWnd, [&](CSccProvider& provider) {
            const auto files = exports::CaseCorrectedList(provider, nFiles, lpFileNames, false);
            exports::Require(provider.CheckoutFiles(files, exports::NormalizeComment(lpComment)));
            return SCC_OK;
        });
}

extern "C" SCCRTN SccCheckin(LPVOID pContext, HWND hWnd, LONG nFiles, LPCSTR* lpFileNames,
                             LPCSTR lpComment, LONG fOptions, LPCMDOPTS /*pvOptions*/) {
    const harbrook::exports::LogFlushOnReturn flushLogOnReturn;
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
    const harbrook::exports::LogFlushOnReturn flushLogOnReturn;
    return exports::OperationFrame(
        exports::traits::kUncheckout, pContext, hWnd, [&](CSccProvider& provider) {
            exports::Require(provider.RevertFiles(
                exports::CaseCorrectedList(provider, nFiles, lpFileNames, false)));
            return SCC_OK;
        });
}

extern "C" SCCRTN SccAdd(LPVOID pContext, HWND hWnd, LONG nFiles, LPCSTR* lpFileNames,
                         LPCSTR lpComment, LONG* pfOptions, LPCMDOPTS pvOptions) {
    const harbrook::exports::LogFlushOnReturn flushLogOnReturn;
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
    const harbrook::exports::LogFlushOnReturn flushLogOnReturn;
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
    const harbrook::exports::LogFlushOnReturn flushLogOnReturn;
    return exports::OperationFrame(
        exports::traits::kRemoveDir, pContext, hWnd, [&](CSccProvider& provider) {
            // A folder gone from disk under the IDE's name is not corrected
            // to a spelling that is there: that is the IDE's renamed folder,
            // which the correction would rename back, hiding the rename.
            std::vector<std::string> folders = exports::NameList(nDirs, lpDirNames);
            for (std::string& folder : folders) {
                struct stat info {};
                if (lstat(folder.c_str(), &info) == 0) {
                    provider.CorrectFileCase(folder, true);
                } else {
                    folder = infra::PathParts(folder).Full();
                }
            }
            for (const std::string& folder : folders) {
                infra::WriteDebugLog(folder.c_str());
            }
            exports::Require(provider.RemoveFolder(folders, exports::NormalizeComment(lpComment)));
            return SCC_OK;
        });
}

extern "C" SCCRTN SccRename(LPVOID pContext, HWND hWnd, LPCSTR lpFileName, LPCSTR lpNewName) {
    const harbrook::exports::LogFlushOnReturn flushLogOnReturn;
    return exports::OperationFrame(
        exports::traits::kRename, pContext, hWnd, [&](CSccProvider& provider) {
            return RenameInRepository(provider, exports::RequiredText(lpFileName),
                                      exports::RequiredText(lpNewName));
        });
}
