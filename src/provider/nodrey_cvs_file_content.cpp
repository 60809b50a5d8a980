// A file's content at a revision: read into memory, written beside the
// working copy, or brought into the working copy itself; and the undo of
// local changes to a list of paths.

#include <string>
#include <vector>

#include "infra/path_parts.h"
#include "infra/texts.h"
#include "platform/com_factory.h"
#include "platform/files.h"
#include "provider/client/client_ids.h"
#include "provider/client/svn_client.h"
#include "provider/com_error_convention.h"
#include "provider/last_error.h"
#include "provider/nodrey_cvs.h"
#include "tools/file_bytes.h"

namespace harbrook::provider {
namespace {

platform::ComPtr<client::ISvnPathList> PathListOf(const std::vector<std::string>& paths) {
    auto list = platform::CreateComponent<client::ISvnPathList>(client::kSvnPathListClass);
    for (const std::string& path : paths) {
        Require(list).Add(path);
    }
    return list;
}

// "Get file : <path> for version : <revision>", the labels translated.
std::string GetFileLine(const std::string& path, const std::string& revision) {
    return std::string(infra::Tr("Get file :")) + " " + path + " " + infra::Tr("for version :") +
           " " + revision;
}

}  // namespace

bool CNodreyCvs::CatFile(const std::string& path, const std::string& revision,
                         std::string& content) {
    // No peg: a working-copy path is then looked up at its working revision
    // and followed back through its history, so a revision from before a
    // rename still finds the file under its old name (as `svn cat -r`).
    return CallComponent([&] { content = Require(client_).Cat(path, "", revision); });
}

bool CNodreyCvs::GetFileVersion(const std::string& path, const std::string& revision,
                                const std::string& destination) {
    if (!destination.empty()) {
        WriteStatusLine(GetFileLine(path, revision));
        // The working copy is only read, and the destination is replaced in
        // one rename: a failure leaves it as it was.
        std::string content;
        if (!CatFile(path, revision, content)) {
            return false;
        }
        if (!tools::ReplaceFileBytes(destination, content)) {
            SetLastErrorText(infra::Tr("Cannot write the file version to ") + destination);
            return false;
        }
        return true;
    }

    if (!platform::IsOnDisk(path)) {
        // A missing file comes back from the pristine text first; when that
        // fails the update below still fetches it.
        CallComponent([&] { Require(client_).Revert(PathListOf({path}).Get(), false); });
    }
    WriteStatusLine(GetFileLine(path, revision));
    const bool updated = CallComponent(
        [&] { Require(client_).Update(PathListOf({path}).Get(), revision, false, false); });
    ForgetCachedFolder(infra::PathParts(path).Folder());
    return updated;
}

bool CNodreyCvs::RevertPathList(const std::vector<std::string>& paths) {
    const bool reverted =
        CallComponent([&] { Require(client_).Revert(PathListOf(paths).Get(), false); });
    ForgetFoldersOf(paths);
    return reverted;
}

}  // namespace harbrook::provider
