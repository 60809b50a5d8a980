// The list of files an IDE command applies to. The IDE shows a list of the
// files it has in mind; the provider adds the files the command could also
// apply to and takes away the ones it cannot, by their status.
//
// Paths go back to the IDE with "/" between their parts: the IDE's own paths
// are POSIX paths on this platform, and a sub-folder in a project listing
// ends with "/".

#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "exports/ide_arguments.h"
#include "exports/log_flush_on_return.h"
#include "exports/operation_failure.h"
#include "exports/operation_frame.h"
#include "exports/pending_connection_question.h"
#include "harbrook/scc.h"
#include "infra/caller_marks.h"
#include "infra/debug_log.h"
#include "infra/path_parts.h"
#include "provider/provider_types.h"
#include "provider/scc_provider.h"

namespace {

using namespace harbrook;
using provider::CSccProvider;

// Ordered by the bytes of the path, so two names that differ only in letter
// case are two entries (they are two files on this file system).
using ResultMap = std::map<std::string, LONG>;

// The command as a plain number: a host written in C may pass any int, and
// reading that through the enumeration type would be undefined here.
int CommandNumber(const enum SCCCOMMAND& command) {
    static_assert(sizeof command == sizeof(int));
    int number = 0;
    std::memcpy(&number, &command, sizeof number);
    return number;
}

bool Has(LONG status, LONG bits) {
    return (status & bits) == bits;
}

bool HasAny(LONG status, LONG bits) {
    return (status & bits) != 0;
}

// Whether a file with this status belongs in the command's list.
bool Qualifies(int command, LONG status) {
    const bool controlled = Has(status, SCC_STATUS_CONTROLLED);
    switch (command) {
        case SCC_COMMAND_CHECKOUT:
            return controlled && !HasAny(status, SCC_STATUS_OUTBYUSER | SCC_STATUS_OUTEXCLUSIVE);
        case SCC_COMMAND_CHECKIN:
            return controlled && Has(status, SCC_STATUS_OUTBYUSER) &&
                   !HasAny(status, SCC_STATUS_LOCKED | SCC_STATUS_PINNED);
        case SCC_COMMAND_UNCHECKOUT:
            return controlled && Has(status, SCC_STATUS_OUTBYUSER);
        case SCC_COMMAND_ADD:
            return !controlled;
        default:
            return command >= SCC_COMMAND_GET && command <= SCC_COMMAND_OPTIONS && controlled;
    }
}

bool IsExistingFolder(const infra::PathParts& path) {
    return path.Exists() && path.IsFolder();
}

std::string Below(const std::string& folder, const std::string& name) {
    return (!folder.empty() && folder.back() == '/' ? folder : folder + "/") + name;
}

bool EndsWithSlash(const std::string& text) {
    return !text.empty() && text.back() == '/';
}

// The files a project get applies to: the repository's listing of the given
// folders, or of the project folder when none was given (or none listed
// anything). The pending connection's revision applies when the IDE is still
// pulling a freshly bound project.
void AddProjectListing(CSccProvider& provider, const std::vector<std::string>& names,
                       const infra::CallerMarks& marks, ResultMap& result) {
    provider::AdvancedGetOptions pending;
    std::string revision = pending.revision;
    if (exports::PendingConnectionQuestion(0, provider, pending)) {
        revision = pending.revision;
    }
    exports::Require(provider.SetDefaultRevision(revision));

    std::string projectPath;
    provider.GetProjectPath(projectPath);
    std::vector<std::string> listing;
    if (names.empty()) {
        exports::Require(
            provider.ListFolderFiles(projectPath, listing, true, marks.plsqlDeveloper));
    } else {
        for (const std::string& name : names) {
            const infra::PathParts path(name);
            if (IsExistingFolder(path)) {
                exports::Require(
                    provider.ListFolderFiles(path.Full(), listing, true, marks.plsqlDeveloper));
            }
        }
    }
    if (listing.empty()) {
        // Nothing listed (the IDE named only files, say): the project folder
        // as this burst already knows it; hosts of the Basic family get it
        // fetched from the repository.
        exports::Require(provider.ListFolderFiles(projectPath, listing, marks.basicOrAccess,
                                                  marks.plsqlDeveloper));
    }
    for (const std::string& entry : listing) {
        if (EndsWithSlash(entry) && !marks.plsqlDeveloper) {
            continue;
        }
        result[entry] = SCC_STATUS_CONTROLLED;
    }
}

// The controlled files beside the given names (or in the given folders).
void AddControlledFilesOfFolders(CSccProvider& provider, const std::vector<std::string>& names,
                                 ResultMap& result) {
    std::set<std::string> scanned;
    for (const std::string& name : names) {
        const infra::PathParts path(name);
        const std::string folder = IsExistingFolder(path) ? path.Full() : path.Folder();
        if (folder.empty() || !scanned.insert(folder).second) {
            continue;
        }
        std::error_code error;
        std::filesystem::directory_iterator entries(folder, error);
        for (; !error && entries != std::filesystem::directory_iterator();
             entries.increment(error)) {
            std::error_code kindError;
            if (entries->is_directory(kindError)) {
                continue;
            }
            const std::string file = Below(folder, entries->path().filename().string());
            int32_t status = 0;
            exports::Require(provider.GetFileStatus(file, status));
            if (Has(status, SCC_STATUS_CONTROLLED)) {
                result[file] = status;
            }
        }
    }
}

}  // namespace

extern "C" SCCRTN SccPopulateList(LPVOID pContext, enum SCCCOMMAND nCommand, LONG nFiles,
                                  LPCSTR* lpFileNames, POPLISTFUNC pfnPopulate, LPVOID pvCallerData,
                                  LPLONG lpStatus, LONG /*fOptions*/) {
    const harbrook::exports::LogFlushOnReturn flushLogOnReturn;
    return exports::QueryFrame(
        exports::traits::kPopulateList, pContext, [&](CSccProvider& provider) {
            const std::vector<std::string> names = exports::NameList(nFiles, lpFileNames);
            exports::Required(pfnPopulate);

            // Refreshes the remembered answer that the listings below rely on.
            provider.IsProjectsOnline(true, "");

            const infra::CallerMarks marks = infra::CurrentCallerMarks();
            int command = CommandNumber(nCommand);
            // This host asks for the project's files under the history command.
            if (marks.plsqlDeveloper && command == SCC_COMMAND_HISTORY) {
                command = SCC_COMMAND_GET;
            }

            ResultMap result;
            if (command == SCC_COMMAND_GET) {
                AddProjectListing(provider, names, marks, result);
            }
            if (command == SCC_COMMAND_GET || command == SCC_COMMAND_CHECKOUT) {
                AddControlledFilesOfFolders(provider, names, result);
            }
            if (lpStatus != nullptr) {
                for (size_t j = 0; j < names.size(); ++j) {
                    exports::Require(provider.GetFileStatus(names[j], lpStatus[j]));
                    result.erase(names[j]);
                    if (Qualifies(command, lpStatus[j])) {
                        result[names[j]] = lpStatus[j];
                    }
                }
            }

            for (const auto& [path, status] : result) {
                pfnPopulate(pvCallerData, 1, status, path.c_str());
                infra::WriteDebugLog(infra::FormatDebugText("+>> %s", path.c_str()).c_str());
            }
            if (lpStatus != nullptr) {
                for (size_t j = 0; j < names.size(); ++j) {
                    if (IsExistingFolder(infra::PathParts(names[j])) ||
                        result.count(names[j]) != 0) {
                        continue;
                    }
                    pfnPopulate(pvCallerData, 0, lpStatus[j], names[j].c_str());
                    infra::WriteDebugLog(
                        infra::FormatDebugText("-<< %s", names[j].c_str()).c_str());
                }
            }
            return SCC_OK;
        });
}
