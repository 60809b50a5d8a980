// The status queries: what an IDE asks to draw its file lists.

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "commands.h"
#include "file_walk.h"
#include "interrupt.h"
#include "output_window.h"
#include "scc_codes.h"

namespace harbrook::host {

namespace {

// Files go to the provider in slices this long, so that Ctrl-C is honoured
// between calls even where the provider gives no chance to cancel.
constexpr size_t kSlice = 100;

// The dereference needs an open project; each caller runs RequireProject first.
std::vector<std::string> PathsOrProject(HostState& host, const ParsedArguments& arguments) {
    if (!arguments.operands.empty()) return arguments.operands;
    return {host.Session().OpenProject()->localPath};
}

// The pointers point into the strings in files, so they hold only while files lives unchanged;
// first + count must not pass its end.
std::vector<LPCSTR> Names(const std::vector<NamedFile>& files, size_t first, size_t count) {
    std::vector<LPCSTR> names;
    names.reserve(count);
    for (size_t i = first; i < first + count; ++i) names.push_back(files[i].path.c_str());
    return names;
}

std::string StatusLine(LONG status, const std::string& path) {
    char hex[16];
    // Only the low 16 bits are shown; a status of 0x12345 prints as "0x2345".
    std::snprintf(hex, sizeof hex, "0x%04x", static_cast<unsigned>(status) & 0xffffu);
    // The invalid status is padded to the six characters of "0x0000", so the path column stays
    // aligned.
    return StatusLetters(status) + " " + (status == SCC_STATUS_INVALID ? "-1    " : hex) + " " +
           DisplayPath(path) + " [" + StatusNames(status) + "]";
}

int Cancelled() {
    PrintError("cancelled");
    return kExitInterrupted;
}

// Runs `query` over the files slice by slice; an exit code.
template <class Query>
int InSlices(const std::vector<NamedFile>& files, const char* exportName, Query query) {
    for (size_t first = 0; first < files.size(); first += kSlice) {
        // Checked before each slice; 250 files go out as 100, 100 and 50.
        if (Interrupted()) return Cancelled();
        const size_t count = std::min(kSlice, files.size() - first);
        std::vector<LPCSTR> names = Names(files, first, count);
        const SCCRTN result = query(first, count, names);
        // The first failing slice ends the run and its result is reported; later slices are not
        // sent.
        if (result != SCC_OK) return ReportResult(exportName, result);
    }
    // A Ctrl-C seen during the last slice still reports "cancelled" rather than success.
    return Interrupted() ? Cancelled() : kExitOk;
}

// The extra text of each file the provider reported, by name.
BOOL OnInfoEx(LPVOID data, QUERYINFOEXDATA* record) {
    // A record with no name is skipped, and 1 is returned so the provider goes on.
    if (record == nullptr || record->lpFileName == nullptr) return 1;
    auto& texts = *static_cast<std::map<std::string, std::string>*>(data);
    // Keyed by the name the provider reports; RunInfo looks up the path it passed, so a text shows
    // only when the names match. A repeated name keeps the later text.
    texts[record->lpFileName] = record->lpExtraText != nullptr ? record->lpExtraText : "";
    // Returns 0 once Ctrl-C is seen, and 1 otherwise.
    return Interrupted() ? 0 : 1;
}

BOOL OnChange(LPVOID data, QUERYCHANGESDATA* record) {
    (void)data;
    if (record == nullptr || record->lpFileName == nullptr) return 1;
    std::string line = ChangeKindName(record->dwChangeType) + " " + DisplayPath(record->lpFileName);
    // The latest name is appended only when the provider gives a non-empty one.
    if (record->lpLatestName != nullptr && *record->lpLatestName != 0) {
        line += " -> " + DisplayPath(record->lpLatestName);
    }
    PrintLine(stdout, line);
    return Interrupted() ? 0 : 1;
}

BOOL OnListEntry(LPVOID data, BOOL addKeep, LONG status, LPCSTR file) {
    (void)data;
    if (file == nullptr) return 1;
    PrintLine(stdout, (addKeep != 0 ? "+ " : "- ") + StatusLine(status, file));
    // Always returns 1; Ctrl-C is checked only after SccPopulateList returns.
    return 1;
}

BOOL OnDirEntry(LPVOID data, BOOL isFolder, LPCSTR path) {
    (void)data;
    if (path == nullptr) return 1;
    PrintLine(stdout, std::string(isFolder != 0 ? "d " : "f ") + path);
    return Interrupted() ? 0 : 1;
}

}  // namespace

int CollectNamed(const std::vector<std::string>& paths, std::vector<NamedFile>& files) {
    std::string error;
    // files is replaced only on success; on failure, the walk's error is printed.
    std::optional<std::vector<NamedFile>> found = CollectFiles(paths, &error);
    if (!found) {
        PrintError(error);
        return kExitHost;
    }
    files = std::move(*found);
    return kExitOk;
}

int PrintStatuses(HostState& host, const std::vector<NamedFile>& files, bool verbose) {
    LPVOID context = host.Session().Context();
    return InSlices(files, "SccQueryInfo",
                    [&](size_t first, size_t count, std::vector<LPCSTR>& names) {
                        // Zeroed for each slice, so a status the provider leaves unset reads as 0.
                        std::vector<LONG> statuses(count, 0);
                        const SCCRTN result = host.Api().QueryInfo(
                            context, static_cast<LONG>(count), names.data(), statuses.data());
                        if (result != SCC_OK) return result;
                        for (size_t i = 0; i < count; ++i) {
                            const NamedFile& file = files[first + i];
                            // Files found by walking a folder that are plainly controlled are
                            // hidden unless --verbose is given; files named directly always print.
                            if (file.walked && !verbose && statuses[i] == SCC_STATUS_CONTROLLED)
                                continue;
                            PrintLine(stdout, StatusLine(statuses[i], file.path));
                        }
                        return result;
                    });
}

int RunStatus(HostState& host, const ParsedArguments& arguments) {
    if (const int code = host.RequireProject(); code != kExitOk) return code;
    std::vector<NamedFile> files;
    if (const int code = CollectNamed(PathsOrProject(host, arguments), files); code != kExitOk) {
        return code;
    }
    return PrintStatuses(host, files, arguments.Has("--verbose"));
}

int RunInfo(HostState& host, const ParsedArguments& arguments) {
    if (const int code = host.RequireProject(); code != kExitOk) return code;
    std::vector<NamedFile> files;
    if (const int code = CollectNamed(PathsOrProject(host, arguments), files); code != kExitOk) {
        return code;
    }
    LPVOID context = host.Session().Context();
    return InSlices(
        files, "SccQueryInfoEx", [&](size_t first, size_t count, std::vector<LPCSTR>& names) {
            std::vector<LONG> statuses(count, 0);
            // A fresh map for each slice keeps texts from one slice out of the next.
            std::map<std::string, std::string> texts;
            const SCCRTN result = host.Api().QueryInfoEx(
                context, static_cast<LONG>(count), names.data(), statuses.data(), OnInfoEx, &texts);
            if (result != SCC_OK) return result;
            for (size_t i = 0; i < count; ++i) {
                const std::string& path = files[first + i].path;
                const auto text = texts.find(path);
                PrintLine(stdout, StatusLine(statuses[i], path) +
                                      (text != texts.end() ? "  " + text->second : std::string()));
            }
            return result;
        });
}

int RunChanges(HostState& host, const ParsedArguments& arguments) {
    if (const int code = host.RequireProject(); code != kExitOk) return code;
    std::vector<NamedFile> files;
    if (const int code = CollectNamed(PathsOrProject(host, arguments), files); code != kExitOk) {
        return code;
    }
    LPVOID context = host.Session().Context();
    return InSlices(files, "SccQueryChanges",
                    [&](size_t /*first*/, size_t count, std::vector<LPCSTR>& names) {
                        // first is unused because OnChange prints each change as it arrives.
                        return host.Api().QueryChanges(context, static_cast<LONG>(count),
                                                       names.data(), OnChange, nullptr);
                    });
}

int RunList(HostState& host, const ParsedArguments& arguments) {
    std::vector<std::string> operands = arguments.operands;
    LONG command = SCC_COMMAND_GET;
    // The first operand is a command only when CommandNumber knows it; otherwise it is a path and
    // SCC_COMMAND_GET is used.
    if (!operands.empty() && CommandNumber(operands.front()) >= 0) {
        command = CommandNumber(operands.front());
        operands.erase(operands.begin());
    }
    if (const int code = host.RequireProject(); code != kExitOk) return code;
    // With no paths given, the open project's local path is listed.
    if (operands.empty()) operands.push_back(host.Session().OpenProject()->localPath);
    // One call: the provider reports additions before removals over the
    // whole list, which slices would interleave.
    std::vector<NamedFile> files;
    if (const int code = CollectNamed(operands, files); code != kExitOk) return code;
    std::vector<LPCSTR> names = Names(files, 0, files.size());
    // One zeroed status for each file, passed to the provider with the names.
    std::vector<LONG> statuses(files.size(), 0);
    const std::string name = CommandName(command);
    PrintLine(stdout, "list for " + (name.empty() ? std::to_string(command) : name) + ":");
    const SCCRTN result = host.Api().PopulateList(
        host.Session().Context(), static_cast<SCCCOMMAND>(command), static_cast<LONG>(names.size()),
        names.data(), OnListEntry, nullptr, statuses.data(), 0);
    // Checked after the call, so a Ctrl-C is reported as cancelled even when the call succeeded.
    if (Interrupted()) return Cancelled();
    return ReportResult("SccPopulateList", result);
}

int RunDirs(HostState& host, const ParsedArguments& arguments) {
    if (const int code = host.RequireProject(); code != kExitOk) return code;
    std::vector<std::string> folders;
    for (const std::string& path : PathsOrProject(host, arguments)) {
        // Every folder is made absolute before any pointer is taken. Pushing into folders after
        // taking c_str pointers could move the strings and leave names dangling.
        folders.push_back(AbsolutePath(path));
    }
    std::vector<LPCSTR> names;
    for (const std::string& folder : folders) names.push_back(folder.c_str());
    // Always one level; --recursive and --files add to it.
    LONG flags = SCC_PDL_ONELEVEL;
    if (arguments.Has("--recursive")) flags |= SCC_PDL_RECURSIVE;
    if (arguments.Has("--files")) flags |= SCC_PDL_INCLUDEFILES;
    const SCCRTN result =
        host.Api().PopulateDirList(host.Session().Context(), static_cast<LONG>(names.size()),
                                   names.data(), OnDirEntry, nullptr, flags);
    if (Interrupted()) return Cancelled();
    return ReportResult("SccPopulateDirList", result);
}

int PrintEvents(HostState& host, size_t& drained) {
    drained = 0;
    // Bounded so that a provider that never says "none left" cannot hold the
    // host for ever.
    for (int round = 0; round < 1000000; ++round) {
        if (Interrupted()) return Cancelled();
        // Zeroed each round, so a provider that writes no name leaves it empty and ends the loop.
        char file[kLocalPathBuffer] = {};
        LONG status = 0;
        LONG remaining = 0;
        const SCCRTN result =
            host.Api().GetEvents(host.Session().Context(), file, &status, &remaining);
        if (result != SCC_OK) return ReportResult("SccGetEvents", result);
        // An empty name means the queue is empty; nothing is counted or printed.
        if (file[0] == 0) break;
        ++drained;
        PrintLine(stdout, StatusLine(status, file));
        // Stops once the provider says none remain, without one more call.
        if (remaining <= 0) break;
    }
    return kExitOk;
}

int RunEvents(HostState& host, const ParsedArguments& /*arguments*/) {
    if (const int code = host.RequireProject(); code != kExitOk) return code;
    size_t drained = 0;
    if (const int code = PrintEvents(host, drained); code != kExitOk) return code;
    // drained counts only printed events, so an empty queue prints "no events".
    if (drained == 0) PrintLine(stdout, "no events");
    return kExitOk;
}

}  // namespace harbrook::host
