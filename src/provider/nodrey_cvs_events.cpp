// The client's events: cancelling on idle, notification lines and transfer
// progress.

#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>

#include "infra/texts.h"
#include "provider/client/svn_values.h"
#include "provider/com_error_convention.h"
#include "provider/nodrey_cvs.h"

namespace harbrook::provider {
namespace {

// The label of an action's line; null for actions that write nothing.
const char* ActionLabel(int32_t action) {
    // Commit and working-copy variants of add and delete share one label. Any action not listed,
    // including update-update, falls to null.
    switch (action) {
        case client::kNotifyAdd:
        case client::kNotifyCommitAdded:
            return infra::Tr("Added :");
        case client::kNotifyDelete:
        case client::kNotifyCommitDeleted:
            return infra::Tr("Deleted :");
        case client::kNotifyRestore:
            return infra::Tr("Restored :");
        case client::kNotifyRevert:
            return infra::Tr("Reverted :");
        case client::kNotifyResolved:
            return infra::Tr("Resolved :");
        case client::kNotifyUpdateDelete:
            return infra::Tr("Erased :");
        case client::kNotifyUpdateAdd:
            return infra::Tr("Received :");
        case client::kNotifyCommitModified:
            return infra::Tr("Checked in :");
        case client::kNotifyCommitReplaced:
            return infra::Tr("Replaced :");
        case client::kNotifyLocked:
            return infra::Tr("Locked :");
        case client::kNotifyUnlocked:
            return infra::Tr("Unlocked :");
        default:
            return nullptr;
    }
}

// An unknown state counts as unchanged, so a notification that reports no state writes no line.
bool Unchanged(int32_t state) {
    return state == client::kStateUnknown || state == client::kStateUnchanged;
}

// The label of an update's line; null when nothing changed worth a line.
const char* UpdateLabel(int32_t kind, int32_t contentState, int32_t propState) {
    // For a folder only a property change earns a line, and its content state is ignored. A folder
    // whose property state is inapplicable, unknown or unchanged is skipped.
    if (kind == client::kNodeFolder &&
        (propState == client::kStateInapplicable || Unchanged(propState))) {
        return nullptr;
    }
    if (Unchanged(contentState) && Unchanged(propState)) {
        return nullptr;
    }
    // Conflicted outranks merged and merged outranks updated. For example, content merged with
    // properties conflicted gives "Conflicted".
    if (contentState == client::kStateConflicted || propState == client::kStateConflicted) {
        return infra::Tr("Conflicted");
    }
    if (contentState == client::kStateMerged || propState == client::kStateMerged) {
        return infra::Tr("Merged");
    }
    return infra::Tr("Updated");
}

// The error_code overload is used, so a path that cannot be queried counts as not a folder instead
// of throwing.
bool IsFolder(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

}  // namespace

// Pumps pending messages first, and only when the pump reports cancel is the client asked for
// ISvnClient and told to cancel. Adopt takes over the reference QueryInterface added. Any failure
// goes through CallComponent instead of escaping the event.
void CNodreyCvs::OnIdle(platform::IUnknown* client) {
    bool cancel = false;
    PumpMessages(cancel);
    if (!cancel) {
        return;
    }
    CallComponent([&] {
        void* object = nullptr;
        if (client == nullptr) {
            throw platform::ComError(platform::E_POINTER);
        }
        const platform::HResult code = client->QueryInterface(client::ISvnClient::kIid, &object);
        if (platform::Failed(code)) {
            throw platform::ComError(code);
        }
        const auto svnClient =
            platform::ComPtr<client::ISvnClient>::Adopt(static_cast<client::ISvnClient*>(object));
        svnClient->Cancel();
    });
}

// Shortens a path against notifyBase_, the folder remembered from earlier lines. With base
// "/work/a", "/work/a/src/x.c" gives "src/x.c". Then "/work/b/y.c" is not below the base, so the
// base becomes "/work/b" and "y.c" is returned. A path whose parent is not a folder on disk is
// returned whole and leaves the base alone.
std::string CNodreyCvs::NotificationDisplayPath(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return path;
    }
    // A path directly under the root, such as "/x", has "/" as its folder.
    const std::string folder = slash == 0 ? std::string("/") : path.substr(0, slash);
    if (!IsFolder(folder)) {
        return path;
    }
    // notifyBase_ carries over between notifications and is only read or changed under
    // instanceLock_.
    const std::lock_guard guard(instanceLock_);
    // A folder "below" the base is one whose path goes on after the base with
    // a separator: "/work/ab" is not below "/work/a".
    const bool baseEndsWithSlash = !notifyBase_.empty() && notifyBase_.back() == '/';
    // With base "/", cut is 1, so "/etc/x" becomes "etc/x". With base "/work/a", cut is 8,
    // skipping the separator after the base.
    const std::size_t cut = notifyBase_.size() + (baseEndsWithSlash ? 0 : 1);
    const bool below = !notifyBase_.empty() &&
                       folder.compare(0, notifyBase_.size(), notifyBase_) == 0 &&
                       (folder.size() == notifyBase_.size() || baseEndsWithSlash ||
                        folder[notifyBase_.size()] == '/');
    if (!below) {
        notifyBase_ = folder;
        return path.substr(slash + 1);
    }
    // When the folder is the base itself, the cut leaves just the file name.
    return path.substr(cut);
}

// All five fields are read inside one CallComponent, and any failure drops the notification
// without a line. Update lines are labelled by state and joined with " : ", other actions by
// ActionLabel and joined with a single space.
void CNodreyCvs::OnWcNotify(client::ISvnNotify* notification) {
    std::string path;
    int32_t action = 0;
    int32_t kind = 0;
    int32_t contentState = 0;
    int32_t propState = 0;
    const bool read = CallComponent([&] {
        if (notification == nullptr) {
            throw platform::ComError(platform::E_POINTER);
        }
        path = notification->Path();
        action = notification->Action();
        kind = notification->NodeKind();
        contentState = notification->ContentState();
        propState = notification->PropState();
    });
    if (!read) {
        return;
    }
    std::string line;
    if (action == client::kNotifyUpdateUpdate) {
        const char* label = UpdateLabel(kind, contentState, propState);
        if (label == nullptr) {
            return;
        }
        line = std::string(label) + " : " + NotificationDisplayPath(path);
    } else {
        const char* label = ActionLabel(action);
        if (label == nullptr) {
            return;
        }
        line = std::string(label) + " " + NotificationDisplayPath(path);
    }
    WriteStatusLine(line);
}

void CNodreyCvs::OnWcProgress(int32_t done, int32_t total) {
    // libsvn's "not known" is a negative total: the sink's is 0.
    if (output_) {
        // Zero or negative values of either count are sent as 0; for example -1 of -1 reports 0 of
        // 0. Without an output sink nothing is reported.
        output_->UpdateProgress(done > 0 ? static_cast<uint32_t>(done) : 0,
                                total > 0 ? static_cast<uint32_t>(total) : 0);
    }
}

}  // namespace harbrook::provider
