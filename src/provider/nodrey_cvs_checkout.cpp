// Checking files out for editing. Subversion lets every file be edited at any
// time, so a checkout is either a repository lock (reserved) or only a name in
// the folder's checkout marker file (concurrent). Which one a file gets comes
// from the settings, its svn:needs-lock and whether it is binary; files that
// are locked or need the newest text are brought up to date first.

#include <sys/stat.h>

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "infra/path_parts.h"
#include "infra/setting_names.h"
#include "infra/settings.h"
#include "infra/texts.h"
#include "platform/com_factory.h"
#include "platform/files.h"
#include "platform/text_case.h"
#include "provider/client/client_ids.h"
#include "provider/client/svn_client.h"
#include "provider/com_error_convention.h"
#include "provider/folder_groups.h"
#include "provider/last_error.h"
#include "provider/nodrey_cvs.h"
#include "provider/offline_question.h"
#include "provider/provider_lock.h"
#include "provider/session_table.h"

namespace harbrook::provider {
namespace {

constexpr size_t kLockColumn = 5;

using NameSet = std::set<std::string, platform::LessIgnoringCase>;

char LockColumn(const std::string& code) {
    return code.size() > kLockColumn ? code[kLockColumn] : ' ';
}

// Settings read once per checkout; a setting is on only when it is "1".
struct CheckoutSettings {
    bool reservedAll = infra::SettingOn(infra::settings::kReservedCheckout);
    bool reservedBinary = infra::SettingOn(infra::settings::kReservedBinary);
    bool updateAll = infra::SettingOn(infra::settings::kUpdateCheckout);
    bool updateBinary = infra::SettingOn(infra::settings::kUpdateBinaryCheckout);

    // Whether binary files must be told from the others: only when binary
    // alone decides the lock or the update.
    bool NeedsBinaryTest() const {
        if (!reservedAll) {
            return reservedBinary;
        }
        return !updateAll && updateBinary;
    }
};

}  // namespace

bool CNodreyCvs::CheckoutFiles(const std::vector<std::string>& files,
                               const std::string& /*comment*/) {
    const CheckoutSettings settings;
    const FolderGroups groups = GroupByFolder(files);

    // Before anything changes: a file another user holds locked stops the
    // whole request. A lock this working copy holds ("K") is kept as it is;
    // asking for it again would be refused. Offline the status has no lock
    // data of others, and the lock itself reports them.
    std::map<std::string, NameSet> heldHere;
    for (const auto& [folder, names] : groups) {
        const std::string key = infra::PathParts(folder).Full();
        RefreshFolderStatus(folder, true, false);
        bool lockedElsewhere = false;
        {
            const std::lock_guard guard(ProviderLock());
            for (const std::string& name : names) {
                const auto cached = LookUpStatus(GroupFilePath(folder, name), key, name);
                if (!cached) {
                    continue;
                }
                const char lock = LockColumn(cached->code);
                // "T": the lock was taken over by someone else, who holds it now.
                if (lock == 'O' || lock == 'T') {
                    lockedElsewhere = true;
                    break;
                }
                if (lock == 'K') {
                    heldHere[folder].insert(name);
                }
            }
        }
        if (lockedElsewhere) {
            SetLastErrorText(infra::Tr("One or more files is locked!"));
            return false;
        }
    }

    platform::ComPtr<client::ISvnPathList> paths;
    if (!CallComponent([&] {
            paths = platform::CreateComponent<client::ISvnPathList>(client::kSvnPathListClass);
        })) {
        return false;
    }

    for (const auto& [folder, names] : groups) {
        ForgetCachedFolder(folder);
        if (!IsControlledFolder(folder)) {
            SetLastErrorText(infra::Tr("Trying to checkout files in not controlled folder"));
            return false;
        }

        std::vector<std::string> missing;
        for (const std::string& name : names) {
            if (!platform::IsOnDisk(GroupFilePath(folder, name))) {
                missing.push_back(GroupFilePath(folder, name));
            }
        }
        if (!missing.empty() && !CallComponent([&] {
                for (const std::string& path : missing) {
                    paths->Add(path);
                }
                Require(client_).Revert(paths.Get(), false);
                paths->Clear();
            })) {
            return false;
        }

        NameSet needsLock;
        NameSet binary;
        if (!(settings.reservedAll && settings.updateAll)) {
            const bool testBinary = settings.NeedsBinaryTest();
            const bool read = CallComponent([&] {
                for (const std::string& name : names) {
                    const std::string path = GroupFilePath(folder, name);
                    if (Require(client_).PropGet(path, "svn:needs-lock", "", "", false).find('*') !=
                        std::string::npos) {
                        needsLock.insert(name);
                    } else if (testBinary &&
                               client_->PropGet(path, "svn:mime-type", "", "", false)
                                       .find("application/octet-stream") != std::string::npos) {
                        binary.insert(name);
                    }
                }
            });
            if (!read) {
                return false;
            }
        }

        std::vector<std::string> lockNames;
        std::vector<std::string> updatePaths;
        for (const std::string& name : names) {
            const bool isBinary = binary.contains(name);
            const bool isNeedsLock = needsLock.contains(name);
            if (settings.reservedAll || isNeedsLock || (settings.reservedBinary && isBinary)) {
                lockNames.push_back(name);
            }
            const std::string path = GroupFilePath(folder, name);
            if (settings.updateAll || isNeedsLock || !platform::IsOnDisk(path) ||
                (settings.updateBinary && isBinary)) {
                updatePaths.push_back(path);
            }
        }

        if (!updatePaths.empty() || !lockNames.empty()) {
            SCCRTN ignored = SCC_OK;
            if (!OfflineCheck(*this, kOfflineCheckInOperation, ignored)) {
                SetLastErrorText(infra::Tr("Some files cannot be processed in offline mode"));
                return false;
            }
        }

        if (!updatePaths.empty()) {
            WriteStatusLine(infra::Tr("Updating files in: ") + folder);
            if (!SccGetLatest(updatePaths, nullptr)) {
                return false;
            }
        }

        if (!lockNames.empty()) {
            WriteStatusLine(infra::Tr("Reserved checkout files in: ") + folder);
            // A lock this working copy already holds counts as taken.
            std::vector<std::string> toLock;
            if (const auto held = heldHere.find(folder); held != heldHere.end()) {
                for (const std::string& name : lockNames) {
                    if (!held->second.contains(name)) {
                        toLock.push_back(GroupFilePath(folder, name));
                    }
                }
            } else {
                for (const std::string& name : lockNames) {
                    toLock.push_back(GroupFilePath(folder, name));
                }
            }
            if (!toLock.empty() && !CallComponent([&] {
                    for (const std::string& path : toLock) {
                        paths->Add(path);
                    }
                    Require(client_).Lock(paths.Get(), "", false);
                    paths->Clear();
                })) {
                return false;
            }
        }

        if (lockNames.size() != names.size()) {
            WriteStatusLine(infra::Tr("Concurrent checkout files in: ") + folder);
        }
        UpdateCheckoutMarker(folder, names, true, lockNames);
        ForgetCachedFolder(folder);
    }
    return true;
}

}  // namespace harbrook::provider
