// The IDE's status questions. Nothing is computed here: every answer comes
// from the provider's status engine and listings; this is where the answers
// are handed to the IDE's arrays and callbacks. The list of files a command
// applies to is in populate_list_export.cpp.
//
// Paths go back to the IDE with "/" between their parts: the IDE's own paths
// are POSIX paths on this platform.

#include <cstddef>
#include <string>
#include <vector>

#include "exports/command_options.h"
#include "exports/ide_arguments.h"
#include "exports/ide_buffers.h"
#include "exports/log_flush_on_return.h"
#include "exports/operation_failure.h"
#include "exports/operation_frame.h"
#include "harbrook/scc.h"
#include "infra/debug_log.h"
#include "provider/scc_provider.h"
#include "ui/command_ids.h"
#include "ui/desktop.h"

namespace {

using namespace harbrook;
using provider::CSccProvider;

// The extra text handed to the extended query's callback is cut to what the
// record's buffer always held.
constexpr size_t kExtraTextBuffer = 268;

// The callback records keep the interface's fields in its order and widths;
// with 8-byte pointers each pointer sits at its natural alignment, so the
// records are larger than on a 32-bit host, and their size field says so: a
// host compiled against this header compares it with its own sizeof.
static_assert(sizeof(void*) != 8 ||
              (offsetof(QUERYCHANGESDATA, lpFileName) == 8 &&
               offsetof(QUERYCHANGESDATA, dwChangeType) == 16 &&
               offsetof(QUERYCHANGESDATA, lpLatestName) == 24 && sizeof(QUERYCHANGESDATA) == 32));
static_assert(sizeof(void*) != 8 ||
              (offsetof(QUERYINFOEXDATA, dwOne) == 8 &&
               offsetof(QUERYINFOEXDATA, lpFileName) == 16 &&
               offsetof(QUERYINFOEXDATA, lpExtraText) == 24 && sizeof(QUERYINFOEXDATA) == 48));

// The status of each name into the IDE's array; the first failure ends the
// loop with the rest of the array as the IDE filled it. The arguments are
// checked as a whole first, so that invalid ones leave the array untouched.
template <class Query, class Before>
void StatusOfEach(LONG count, LPCSTR* names, LPLONG statuses, Query query, Before before) {
    const std::vector<std::string> list = exports::NameList(count, names);
    if (list.empty()) {
        return;
    }
    exports::Required(statuses);
    before(list);
    for (size_t i = 0; i < list.size(); ++i) {
        exports::Require(query(list[i], statuses[i]));
    }
}

template <class Query>
void StatusOfEach(LONG count, LPCSTR* names, LPLONG statuses, Query query) {
    StatusOfEach(count, names, statuses, query, [](const std::vector<std::string>&) {});
}

// One call naming many files is a burst: the provider hears the whole list
// first, so that it may read their folders together instead of one by one.
void FileStatusOfEach(CSccProvider& provider, LONG count, LPCSTR* names, LPLONG statuses) {
    StatusOfEach(
        count, names, statuses,
        [&](const std::string& name, LONG& status) { return provider.GetFileStatus(name, status); },
        [&](const std::vector<std::string>& list) { provider.PrepareStatusOf(list); });
}

std::string JoinFolderEntry(const std::string& folder, std::string entry) {
    if (!folder.empty() && folder.back() == '/') {
        return folder + entry;
    }
    return folder + "/" + entry;
}

}  // namespace

extern "C" SCCRTN SccQueryInfo(LPVOID pContext, LONG nFiles, LPCSTR* lpFileNames, LPLONG lpStatus) {
    const harbrook::exports::LogFlushOnReturn flushLogOnReturn;
    return exports::QueryFrame(exports::traits::kQueryInfo, pContext, [&](CSccProvider& provider) {
        FileStatusOfEach(provider, nFiles, lpFileNames, lpStatus);
        return SCC_OK;
    });
}

extern "C" SCCRTN SccDirQueryInfo(LPVOID pContext, LONG nDirs, LPCSTR* lpDirNames,
                                  LPLONG lpStatus) {
    const harbrook::exports::LogFlushOnReturn flushLogOnReturn;
    return exports::QueryFrame(
        exports::traits::kDirQueryInfo, pContext, [&](CSccProvider& provider) {
            StatusOfEach(nDirs, lpDirNames, lpStatus, [&](const std::string& name, LONG& status) {
                return provider.GetDirStatus(name, status);
            });
            return SCC_OK;
        });
}

extern "C" SCCRTN SccQueryInfoEx(LPVOID pContext, LONG nFiles, LPCSTR* lpFileNames, LPLONG lpStatus,
                                 QUERYINFOEXFUNC pfnCallback, LPVOID pvCallerData) {
    const harbrook::exports::LogFlushOnReturn flushLogOnReturn;
    return exports::QueryFrame(exports::traits::kQueryInfoEx, pContext,
                               [&](CSccProvider& provider) {
                                   FileStatusOfEach(provider, nFiles, lpFileNames, lpStatus);
                                   if (pfnCallback == nullptr) {
                                       return SCC_OK;
                                   }
                                   QUERYINFOEXDATA record{};
                                   record.dwSize = sizeof record;
                                   record.dwOne = 1;
                                   char text[kExtraTextBuffer];
                                   for (LONG i = 0; i < nFiles; ++i) {
                                       std::string extra;
                                       provider.GetFileExtraInfo(lpFileNames[i], extra);
                                       exports::CopyToIdeBuffer(text, sizeof text, extra);
                                       record.lpFileName = lpFileNames[i];
                                       record.lpExtraText = text;
                                       if (pfnCallback(pvCallerData, &record) == 0) {
                                           return SCC_I_OPERATIONCANCELED;
                                       }
                                   }
                                   return SCC_OK;
                               });
}

extern "C" SCCRTN SccGetEvents(LPVOID pContext, LPSTR lpFileName, LPLONG lpStatus,
                               LPLONG pnEventsRemaining) {
    const harbrook::exports::LogFlushOnReturn flushLogOnReturn;
    // Defined outputs whatever happens next, a null context included.
    if (lpStatus != nullptr) {
        *lpStatus = 0;
    }
    if (pnEventsRemaining != nullptr) {
        *pnEventsRemaining = 0;
    }
    return exports::QueryFrame(exports::traits::kGetEvents, pContext, [&](CSccProvider& provider) {
        // Checked before an event is taken, so that none is lost.
        exports::Required(lpFileName);
        exports::Required(lpStatus);
        exports::Required(pnEventsRemaining);
        std::string path;
        int32_t status = 0;
        int32_t remaining = 0;
        while (provider.GetNextEvent(path, status, remaining)) {
            // Cut to the buffer, the path would name another file: the IDE
            // cannot be told about this one, the next event may still fit.
            if (path.size() >= exports::kLocalPathBuffer) {
                infra::WriteDebugLog(
                    infra::FormatDebugText("SccGetEvents: dropped, path of %zu bytes: %s",
                                           path.size(), path.c_str())
                        .c_str());
                continue;
            }
            exports::CopyToIdeBuffer(lpFileName, exports::kLocalPathBuffer, path);
            *lpStatus = status;
            *pnEventsRemaining = remaining;
            break;
        }
        return SCC_OK;
    });
}

extern "C" SCCRTN SccQueryChanges(LPVOID pContext, LONG nFiles, LPCSTR* lpFileNames,
                                  QUERYCHANGESFUNC pfnCallback, LPVOID pvCallerData) {
    const harbrook::exports::LogFlushOnReturn flushLogOnReturn;
    return exports::QueryFrame(
        exports::traits::kQueryChanges, pContext, [&](CSccProvider& provider) {
            const std::vector<std::string> names = exports::NameList(nFiles, lpFileNames);
            if (!names.empty()) {
                exports::Required(pfnCallback);
            }
            for (const std::string& name : names) {
                const std::string path = exports::NormalizedPath(name);
                int32_t kind = SCC_CHANGE_UNKNOWN;
                exports::Require(provider.GetChangeStatus(path, kind));
                QUERYCHANGESDATA record{};
                record.dwSize = sizeof record;
                record.lpFileName = path.c_str();
                record.dwChangeType = static_cast<DWORD>(kind);
                record.lpLatestName = nullptr;
                infra::WriteDebugLog(infra::FormatDebugText("Changes %s,%d,%d,%s", path.c_str(),
                                                            static_cast<int>(record.dwSize), kind,
                                                            "(null)")
                                         .c_str());
                pfnCallback(pvCallerData, &record);
            }
            return SCC_OK;
        });
}

extern "C" SCCRTN SccPopulateDirList(LPVOID pContext, LONG nDirs, LPCSTR* lpDirPaths,
                                     POPDIRLISTFUNC pfnPopulate, LPVOID pvCallerData,
                                     LONG dwFlags) {
    const harbrook::exports::LogFlushOnReturn flushLogOnReturn;
    return exports::QueryFrame(
        exports::traits::kPopulateDirList, pContext, [&](CSccProvider& provider) {
            const std::vector<std::string> folders = exports::NameList(nDirs, lpDirPaths);
            if (!folders.empty()) {
                exports::Required(pfnPopulate);
            }
            const bool recursive = (dwFlags & SCC_PDL_RECURSIVE) != 0;
            const bool withFiles = (dwFlags & SCC_PDL_INCLUDEFILES) != 0;
            for (const std::string& folder : folders) {
                std::vector<std::string> entries;
                exports::Require(provider.PopulateDirList(folder, entries, recursive));
                for (std::string entry : entries) {
                    const bool isFolder = !entry.empty() && entry.back() == '/';
                    if (isFolder) {
                        entry.pop_back();
                    } else if (!withFiles) {
                        continue;
                    }
                    const std::string path = JoinFolderEntry(folder, entry);
                    infra::WriteDebugLog(
                        infra::FormatDebugText("(%s) %s", isFolder ? "Dir " : "File", path.c_str())
                            .c_str());
                    pfnPopulate(pvCallerData, isFolder ? 1 : 0, path.c_str());
                }
            }
            return SCC_OK;
        });
}

extern "C" SCCRTN SccEnumChangedFiles(LPVOID pContext, HWND hWnd, LONG nFiles, LPCSTR* lpFileNames,
                                      LPLONG plFileStatus) {
    const harbrook::exports::LogFlushOnReturn flushLogOnReturn;
    return exports::OperationFrame(
        exports::traits::kEnumChangedFiles, pContext, hWnd, [&](CSccProvider& provider) {
            exports::NoteEnumChangedFilesCalled();
            const std::vector<std::string> names = exports::NameList(nFiles, lpFileNames);
            if (!names.empty()) {
                exports::Required(plFileStatus);
            }
            // A workaround for hosts that ask this for every file of a big
            // solution: every file counts as changed and nothing is asked.
            // Ctrl held down turns it the other way for one call.
            std::string fakeStatus;
            provider.GetSetting("/SVN/FAKESTATUS", fakeStatus);
            bool everyFileChanged = fakeStatus == "1";
            if (ui::IsKeyDown(ui::VK_CONTROL)) {
                everyFileChanged = !everyFileChanged;
            }
            for (size_t i = 0; i < names.size(); ++i) {
                if (everyFileChanged) {
                    plFileStatus[i] = 1;
                    continue;
                }
                std::string statusText;
                plFileStatus[i] =
                    provider.FetchFolderStatus(exports::NormalizedPath(names[i]), true, statusText)
                        ? 1
                        : 0;
            }
            return SCC_OK;
        });
}
