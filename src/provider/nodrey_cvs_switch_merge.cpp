// Switching and merging working files between lines of development: each
// folder of the request is mapped to the same place in the other line as it
// has in its own, and the client switches or merges it (or its files) there.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "infra/path_text.h"
#include "infra/texts.h"
#include "platform/com_error.h"
#include "platform/hresult.h"
#include "provider/com_error_convention.h"
#include "provider/folder_groups.h"
#include "provider/last_error.h"
#include "provider/nodrey_cvs.h"
#include "provider/url_discovery.h"

namespace harbrook::provider {
namespace {

// The part of `url` below `base` ("" or starting with "/"), when `url` is
// `base` or below it by whole components.
std::optional<std::string> PartBelow(const std::string& url, std::string base) {
    // Trailing slashes are dropped first so that a base of "/r/trunk/" and one of "/r/trunk" are
    // matched the same way.
    while (base.ends_with('/')) {
        base.pop_back();
    }
    // The character after the base must be "/" so that whole components match: base "/r/trunk"
    // accepts "/r/trunk" and "/r/trunk/src" but rejects "/r/trunk2", whose next character is "2".
    if (!url.starts_with(base) || (url.size() > base.size() && url[base.size()] != '/')) {
        return std::nullopt;
    }
    // For url "/r/trunk/src/ui" and base "/r/trunk" this gives "/src/ui", and for url equal to the
    // base it gives "".
    return url.substr(base.size());
}

}  // namespace

// Gets the folder's place relative to its line. The common tree is tried first. If that fails, the
// module root found at HEAD is tried. Each fallback and each miss is reported on the status line,
// and a miss gives nullopt so the caller skips the folder.
std::optional<std::string> CNodreyCvs::PlaceInLine(const std::string& folderUrl,
                                                   const std::string& commonTreeUrl) {
    // Folder URLs come decoded from the working copy; the common tree is
    // compared in the same spelling, whatever way the caller wrote it.
    if (auto relative = PartBelow(folderUrl, StoredFolderUrl(commonTreeUrl))) {
        return relative;
    }
    std::string moduleRoot;
    std::string module;
    // Only a non-empty module root is tried as a second base.
    if (FindModuleRoot(folderUrl, "HEAD", moduleRoot, module) && !moduleRoot.empty()) {
        if (auto relative = PartBelow(folderUrl, moduleRoot)) {
            WriteStatusLine(
                infra::Tr("Folder URL outside of common tree, trying to use module root ") +
                moduleRoot);
            return relative;
        }
    }
    WriteStatusLine(infra::Tr("WARNING: Folder URL outside of common tree, skipping"));
    return std::nullopt;
}

// Groups the files by folder, then handles each folder in turn: forget its cached state, find its
// URL, map it to its place in the line, run the step, then review conflicts. Folders that cannot
// be mapped are skipped with a status line and do not fail the call. The first false from the step
// or from ReviewConflicts stops the loop, so later folders are left untouched.
bool CNodreyCvs::ForEachLineFolder(const std::vector<std::string>& files,
                                   const std::string& commonTreeUrl, bool folders,
                                   const std::string& heading, const std::string& headingEnd,
                                   const LineFolderStep& step) {
    std::vector<std::string> done;
    for (const auto& [folder, names] : GroupByFolder(files)) {
        // A recursive switch or merge changes every folder below.
        if (folders) {
            // In recursive mode the whole cached tree under the folder is dropped. In file mode
            // only the folder's own cached entries are dropped.
            ForgetCachedTree(folder);
        } else {
            ForgetCachedFolder(folder);
        }
        if (folders) {
            // A folder inside one already handled is skipped, because the recursive call on the
            // outer folder covered it. Only earlier folders are checked, so the outcome depends on
            // the order that GroupByFolder yields.
            bool inside = false;
            for (const std::string& earlier : done) {
                inside = inside || infra::IsPathInside(earlier, folder);
            }
            if (inside) {
                WriteStatusLine(infra::Tr("Skipping path: ") + folder);
                continue;
            }
            // Only folders that were actually handled are recorded as outer folders.
            done.push_back(folder);
        }
        std::string folderUrl;
        // A folder with no URL is only warned about, and the remaining folders still run.
        if (!GetURLForFolder(folder, folderUrl)) {
            WriteStatusLine(infra::Tr("WARNING: skipping folder ") + folder + " (" +
                            LastErrorText() + ")");
            continue;
        }
        WriteStatusLine(heading + folder + headingEnd);
        const std::optional<std::string> relative = PlaceInLine(folderUrl, commonTreeUrl);
        if (!relative) {
            continue;
        }
        // A failed step ends the whole call with false, and conflicts for this folder are not
        // reviewed.
        if (!step(folder, names, *relative)) {
            return false;
        }
        // Conflicts are reviewed folder by folder, right after each folder's own switch or merge.
        if (!ReviewConflicts(folder, folders)) {
            return false;
        }
    }
    return true;
}

// The extended client interface is required. Without it, E_NOINTERFACE is thrown inside
// CallComponent, which turns it into a false answer before any folder is touched.
bool CNodreyCvs::SwitchFiles(const std::vector<std::string>& files,
                             const std::string& commonTreeUrl, const std::string& targetUrl,
                             const std::string& revision, bool folders) {
    platform::ComPtr<client::ISvnClientEx> extended;
    if (!CallComponent([&] {
            Require(client_);
            extended = client_.As<client::ISvnClientEx>();
            if (!extended) {
                throw platform::ComError(platform::E_NOINTERFACE);
            }
        })) {
        return false;
    }
    const auto step = [&](const std::string& folder, const std::vector<std::string>& names,
                          const std::string& relative) {
        const std::string target = targetUrl + relative;
        if (folders) {
            return CallComponent([&] { extended->Switch(folder, target, revision, true); });
        }
        // In file mode each file is switched on its own, without recursion, to target + "/" +
        // name. The first file that fails stops the remaining files and folders.
        for (const std::string& name : names) {
            WriteStatusLine(infra::Tr("switching ") + name);
            if (!CallComponent([&] {
                    extended->Switch(GroupFilePath(folder, name), target + "/" + name, revision,
                                     false);
                })) {
                return false;
            }
        }
        return true;
    };
    return ForEachLineFolder(files, commonTreeUrl, folders, infra::Tr("Switching files in: "), {},
                             step);
}

// Merges the difference between startUrl at startRevision and endUrl at endRevision into each
// mapped folder, or into each of its files. Both URLs get the same relative place appended.
bool CNodreyCvs::MergeFiles(const std::vector<std::string>& files, const std::string& commonTreeUrl,
                            const MergeRequest& request) {
    const auto merge = [&](const std::string& start, const std::string& end,
                           const std::string& target, bool recurse) {
        // The false argument is passed unchanged on every call. Recursion follows whole-folder
        // mode, while ancestry and dry run come from the request.
        return CallComponent([&] {
            Require(client_).Merge(start, request.startRevision, end, request.endRevision, target,
                                   recurse, request.ignoreAncestry, false, request.dryRun);
        });
    };
    const auto step = [&](const std::string& folder, const std::vector<std::string>& names,
                          const std::string& relative) {
        const std::string start = request.startUrl + relative;
        const std::string end = request.endUrl + relative;
        if (request.folders) {
            return merge(start, end, folder, true);
        }
        for (const std::string& name : names) {
            WriteStatusLine(infra::Tr("merging ") + name);
            // For a file "a.c" with relative "/src", the merge runs from startUrl + "/src/a.c" to
            // endUrl + "/src/a.c" into the working file GroupFilePath(folder, "a.c").
            if (!merge(start + "/" + name, end + "/" + name, GroupFilePath(folder, name), false)) {
                return false;
            }
        }
        return true;
    };
    // The dry-run marker is used only as the end of each folder's heading line.
    std::string dryRun;
    if (request.dryRun) {
        dryRun = infra::Tr(" (Dry Run)");
    }
    return ForEachLineFolder(files, commonTreeUrl, request.folders, infra::Tr("Merging files in: "),
                             dryRun, step);
}

}  // namespace harbrook::provider
