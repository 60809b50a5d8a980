// The IDE's commands that take files out of the repository or rename them:
// remove, folder removal, rename. As an IDE does, the host renames the file
// on disk itself and then tells the provider.

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "commands.h"
#include "file_walk.h"
#include "output_window.h"
#include "scc_codes.h"

namespace harbrook::host {

namespace {

// Uses lstat, so a symbolic link counts as present even when its target is gone. Any failing
// lstat, not only a missing path, reads as absent.
bool Present(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

}  // namespace

// Checks in a fixed order: the operands first, then the open project, then file collection. A bad
// command line therefore reports usage without touching the provider. A CollectFiles failure
// returns kExitHost with the error text it filled in.
int RunRemove(HostState& host, const ParsedArguments& arguments) {
    if (arguments.operands.empty()) {
        PrintError("remove: name the files");
        return kExitUsage;
    }
    if (const int code = host.RequireProject(); code != kExitOk) return code;
    std::string error;
    const auto files = CollectFiles(arguments.operands, &error);
    if (!files) {
        PrintError(error);
        return kExitHost;
    }
    // The pointers borrow the strings held in *files, so files must stay unchanged until Remove
    // returns.
    std::vector<LPCSTR> names;
    for (const NamedFile& file : *files) names.push_back(file.path.c_str());
    const std::string comment = arguments.Value("--message");
    // Without --delete-local the provider receives zero options.
    const LONG options = arguments.Has("--delete-local") ? 0x1 : 0;
    const SCCRTN result = host.Api().Remove(host.Session().Context(), ProviderSession::Window(),
                                            static_cast<LONG>(names.size()), names.data(),
                                            comment.c_str(), options, nullptr);
    if (result != SCC_OK) return ReportResult("SccRemove", result);
    // Runs only after the provider succeeds, so the listing shows each removed file's state as the
    // provider now reports it.
    return PrintStatuses(host, *files, true);
}

int RunRemoveDir(HostState& host, const ParsedArguments& arguments) {
    if (arguments.operands.empty()) {
        PrintError("rmdir: name the folders");
        return kExitUsage;
    }
    if (const int code = host.RequireProject(); code != kExitOk) return code;
    // The folders vector is filled completely before any pointer is taken from it. Taking c_str
    // while it still grew could let a reallocation leave earlier pointers dangling.
    std::vector<std::string> folders;
    std::vector<LPCSTR> names;
    // The paths are made absolute without any check that the folders exist. The provider decides
    // what a missing folder means.
    for (const std::string& operand : arguments.operands) folders.push_back(AbsolutePath(operand));
    for (const std::string& folder : folders) names.push_back(folder.c_str());
    const std::string comment = arguments.Value("--message");
    const SCCRTN result = host.Api().RemoveDir(host.Session().Context(), ProviderSession::Window(),
                                               static_cast<LONG>(names.size()), names.data(),
                                               comment.c_str(), 0, nullptr);
    if (result != SCC_OK) return ReportResult("SccRemoveDir", result);
    // The note is added only when the folder still exists after the provider's success. For
    // example, a provider that drops a folder from the repository but leaves it on disk prints
    // "removed src (its files stay on disk)".
    for (const std::string& folder : folders) {
        PrintLine(stdout, "removed " + DisplayPath(folder) +
                              (Present(folder) ? " (its files stay on disk)" : ""));
    }
    return kExitOk;
}

int RunRename(HostState& host, const ParsedArguments& arguments) {
    // Needs exactly two operands, the old name and the new one. One or three operands give usage.
    if (arguments.operands.size() != 2) {
        PrintError("rename: name the file and its new name");
        return kExitUsage;
    }
    if (const int code = host.RequireProject(); code != kExitOk) return code;
    const std::string from = AbsolutePath(arguments.operands[0]);
    const std::string to = AbsolutePath(arguments.operands[1]);
    // The IDE renames the file first; a file already at its new name (moved
    // by hand) is taken as renamed. Nothing at the new name is replaced.
    if (Present(from) &&
        renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
        // errno comes from renameat2. A file already at the new name fails here with EEXIST
        // because of RENAME_NOREPLACE, and the provider is never told.
        PrintError("rename: cannot move " + DisplayPath(from) + " to " + DisplayPath(to) + ": " +
                   std::strerror(errno));
        return kExitHost;
    }
    const SCCRTN result = host.Api().Rename(host.Session().Context(), ProviderSession::Window(),
                                            from.c_str(), to.c_str());
    if (result != SCC_OK) return ReportResult("SccRename", result);
    // Only the new name is listed, since the old path no longer exists after the move.
    return PrintStatuses(host, {NamedFile{to, false}}, true);
}

}  // namespace harbrook::host
