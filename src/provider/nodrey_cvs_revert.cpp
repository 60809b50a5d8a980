// Undoing a checkout: local changes go, the locks this working copy holds on
// the files are released, and the names leave the checkout marker file.

#include <mutex>
#include <string>
#include <vector>

#include "infra/path_parts.h"
#include "infra/texts.h"
#include "platform/com_factory.h"
#include "provider/client/client_ids.h"
#include "provider/com_error_convention.h"
#include "provider/folder_groups.h"
#include "provider/last_error.h"
#include "provider/nodrey_cvs.h"
#include "provider/provider_lock.h"
#include "provider/session_table.h"

namespace harbrook::provider {
namespace {

// The lock column of a status code: "K" when this working copy holds the lock.
constexpr size_t kLockColumn = 5;

}  // namespace

bool CNodreyCvs::RevertFiles(const std::vector<std::string>& files) {
    for (const auto& [folder, names] : GroupByFolder(files)) {
        if (!IsControlledFolder(folder)) {
            SetLastErrorText(infra::Tr("Trying to undeit files in not controlled folder"));
            return false;
        }
        RefreshFolderStatus(folder, true, false);
        std::vector<std::string> paths;
        std::vector<std::string> locked;
        {
            const std::lock_guard guard(ProviderLock());
            CSessionCache* cache = ActiveCache(projectUrl_);
            for (const std::string& name : names) {
                paths.push_back(GroupFilePath(folder, name));
                // Only the requested files: another file's lock is not being undone.
                const auto item = cache == nullptr ? std::nullopt : cache->FindItem(folder, name);
                if (item && item->code.size() > kLockColumn && item->code[kLockColumn] == 'K') {
                    locked.push_back(paths.back());
                }
            }
            if (cache != nullptr) {
                cache->ForgetFolder(folder);
            }
        }
        WriteStatusLine(infra::Tr("Revert changes in: ") + folder);
        const bool reverted = CallComponent([&] {
            const auto list =
                platform::CreateComponent<client::ISvnPathList>(client::kSvnPathListClass);
            for (const std::string& path : paths) {
                list->Add(path);
            }
            Require(client_).RevertChanges(list.Get(), false);
            list->Clear();
            if (!locked.empty()) {
                for (const std::string& path : locked) {
                    list->Add(path);
                }
                Require(client_).Unlock(list.Get(), false);
                list->Clear();
            }
        });
        if (!reverted) {
            return false;
        }
        UpdateCheckoutMarker(folder, names, false);
    }
    return true;
}

}  // namespace harbrook::provider
