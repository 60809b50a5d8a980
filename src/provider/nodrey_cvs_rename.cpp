// Renaming a file in the working copy: the move is scheduled with the file's
// history, and nothing is committed here; the caller commits the old and the
// new path together.

#include <string>

#include "infra/path_parts.h"
#include "infra/texts.h"
#include "platform/com_factory.h"
#include "provider/client/client_ids.h"
#include "provider/client/svn_client.h"
#include "provider/com_error_convention.h"
#include "provider/last_error.h"
#include "provider/nodrey_cvs.h"

namespace harbrook::provider {

bool CNodreyCvs::RenameFile(const std::string& oldPath, const std::string& newPath) {
    WriteStatusLine(std::string(infra::Tr("Renamed")) + "  " + oldPath + "  " + infra::Tr("to") +
                    "  " + newPath);

    // No repository folder is made for either folder here, nor is the user
    // asked for one: a rename must not put new folders into the repository
    // behind the user's back.
    const std::string oldFolder = infra::PathParts(oldPath).Folder();
    const std::string newFolder = infra::PathParts(newPath).Folder();
    if (!CorrectPathCase(oldFolder, false, false)) {
        SetLastErrorText(infra::Tr("Trying to rename files in not controlled folder"));
        return false;
    }
    if (!CorrectPathCase(newFolder, false, false)) {
        SetLastErrorText(infra::Tr("Target directory is not source controlled"));
        return false;
    }

    // The message is asked for now, while the user still sees the rename,
    // and kept as the project's last message for the commit that follows;
    // the move itself is not committed and takes none.
    std::string message;
    PrepareCommitMessage(message);

    platform::ComPtr<client::ISvnPathList> sources;
    platform::ComPtr<client::ISvnPathList> destinations;
    const bool moved = CallComponent([&] {
        sources = platform::CreateComponent<client::ISvnPathList>(client::kSvnPathListClass);
        destinations = platform::CreateComponent<client::ISvnPathList>(client::kSvnPathListClass);
        sources->Add(oldPath);
        destinations->Add(newPath);
        Require(client_).Move(sources.Get(), destinations.Get(), true, "");
    });
    // Even a failed move may have changed one of the folders.
    ForgetCachedFolder(oldFolder);
    ForgetCachedFolder(newFolder);
    return moved;
}

}  // namespace harbrook::provider
