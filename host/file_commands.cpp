// The IDE's file commands that bring files from the repository, take them
// out for editing and put them back: get, check out, check in, add, undo
// check-out. Each passes every named file to one call, as an IDE does for a
// selection, and then prints the files' status as the status command does.

#include <string>
#include <vector>

#include "commands.h"
#include "file_walk.h"
#include "interrupt.h"
#include "output_window.h"
#include "scc_codes.h"

namespace harbrook::host {

namespace {

std::vector<LPCSTR> Names(const std::vector<NamedFile>& files) {
    std::vector<LPCSTR> names;
    names.reserve(files.size());
    for (const NamedFile& file : files) names.push_back(file.path.c_str());
    return names;
}

std::vector<NamedFile> AsFolders(const std::vector<std::string>& paths) {
    std::vector<NamedFile> folders;
    for (const std::string& path : paths) folders.push_back({AbsolutePath(path), false});
    return folders;
}

// Runs `command` over the named files (folders walked into theirs) and
// prints their status afterwards.
template <class Command>
int OnFiles(HostState& host, const ParsedArguments& arguments, const char* exportName,
            Command command) {
    if (arguments.operands.empty()) {
        PrintError(std::string(exportName) + ": name the files");
        return kExitUsage;
    }
    if (const int code = host.RequireProject(); code != kExitOk) return code;
    std::vector<NamedFile> files;
    if (const int code = CollectNamed(arguments.operands, files); code != kExitOk) return code;
    std::vector<LPCSTR> names = Names(files);
    const SCCRTN result = command(static_cast<LONG>(names.size()), names.data());
    if (result != SCC_OK) return ReportResult(exportName, result);
    return PrintStatuses(host, files, true);
}

}  // namespace

int RunCheckout(HostState& host, const ParsedArguments& arguments) {
    const std::string comment = arguments.Value("--comment");
    return OnFiles(host, arguments, "SccCheckout", [&](LONG count, LPCSTR* names) {
        return host.Api().Checkout(host.Session().Context(), ProviderSession::Window(), count,
                                   names, comment.c_str(), 0, nullptr);
    });
}

int RunCheckin(HostState& host, const ParsedArguments& arguments) {
    const std::string message = arguments.Value("--message");
    const LONG options = arguments.Has("--keep") ? SCC_KEEP_CHECKEDOUT : 0;
    // Without a message the provider asks for one in its commit message
    // dialog, as it does an IDE that passes none.
    return OnFiles(host, arguments, "SccCheckin", [&](LONG count, LPCSTR* names) {
        return host.Api().Checkin(host.Session().Context(), ProviderSession::Window(), count, names,
                                  message.c_str(), options, nullptr);
    });
}

int RunAdd(HostState& host, const ParsedArguments& arguments) {
    const std::string message = arguments.Value("--message");
    const LONG perFile = arguments.Has("--keep") ? SCC_KEEP_CHECKEDOUT : SCC_FILETYPE_AUTO;
    return OnFiles(host, arguments, "SccAdd", [&](LONG count, LPCSTR* names) {
        std::vector<LONG> options(static_cast<size_t>(count), perFile);
        return host.Api().Add(host.Session().Context(), ProviderSession::Window(), count, names,
                              message.c_str(), options.data(), nullptr);
    });
}

int RunUncheckout(HostState& host, const ParsedArguments& arguments) {
    return OnFiles(host, arguments, "SccUncheckout", [&](LONG count, LPCSTR* names) {
        return host.Api().Uncheckout(host.Session().Context(), ProviderSession::Window(), count,
                                     names, 0, nullptr);
    });
}

int RunGet(HostState& host, const ParsedArguments& arguments) {
    if (const int code = host.RequireProject(); code != kExitOk) return code;
    std::vector<std::string> paths = arguments.operands;
    if (paths.empty()) paths.push_back(host.Session().OpenProject()->localPath);
    LPVOID context = host.Session().Context();

    if (arguments.Has("--all") && arguments.Has("--options")) {
        PrintError("get: --options goes with files, not with --all");
        return kExitUsage;
    }
    if (arguments.Has("--all")) {
        // The names are folders: the provider brings what the repository
        // has in them, files the disk does not know yet included.
        const std::vector<NamedFile> folders = AsFolders(paths);
        std::vector<LPCSTR> names = Names(folders);
        LONG options = SCC_GET_ALL;
        if (arguments.Has("--recursive")) options |= SCC_GET_RECURSIVE;
        const SCCRTN result =
            host.Api().Get(context, ProviderSession::Window(), static_cast<LONG>(names.size()),
                           names.data(), options, nullptr);
        if (result != SCC_OK) return ReportResult("SccGet", result);
        std::vector<NamedFile> files;
        if (const int code = CollectNamed(paths, files); code != kExitOk) return code;
        return PrintStatuses(host, files, true);
    }
    if (arguments.Has("--recursive")) {
        PrintError("get: --recursive goes with --all");
        return kExitUsage;
    }
    LPCMDOPTS options = nullptr;
    if (arguments.Has("--options")) {
        const SCCRTN asked = host.Api().GetCommandOptions(context, ProviderSession::Window(),
                                                          SCC_COMMAND_GET, &options);
        if (asked != SCC_OK) return ReportResult("SccGetCommandOptions", asked);
        if (options == nullptr) {
            // As in an IDE: a cancelled dialog cancels the get.
            PrintError("get: the advanced options were cancelled; nothing got");
            return kExitOk;
        }
    }
    std::vector<NamedFile> files;
    if (const int code = CollectNamed(paths, files); code != kExitOk) return code;
    std::vector<LPCSTR> names = Names(files);
    const SCCRTN result = host.Api().Get(context, ProviderSession::Window(),
                                         static_cast<LONG>(names.size()), names.data(), 0, options);
    if (result != SCC_OK) return ReportResult("SccGet", result);
    return PrintStatuses(host, files, true);
}

}  // namespace harbrook::host
