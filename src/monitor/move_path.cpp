#include "monitor/move_path.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "infra/debug_log.h"
#include "monitor/monitor_tables.h"
#include "provider/provider_lock.h"

namespace harbrook::monitor {
namespace {

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

void LogRefusal(const std::string& from, const std::string& to, int error) {
    infra::WriteDebugLog(infra::FormatDebugText("MovePath: %s not moved to %s: %s", from.c_str(),
                                                to.c_str(), std::strerror(error))
                             .c_str());
}

// The names in `folder` but "." and "..".
bool ListEntries(const std::string& folder, std::vector<std::string>& names) {
    const std::unique_ptr<DIR, DirCloser> dir(opendir(folder.c_str()));
    if (!dir) {
        return false;
    }
    while (const dirent* entry = readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    return true;
}

bool Move(const std::string& from, const std::string& to) {
    {
        const std::lock_guard guard(provider::ProviderLock());
        MonitorIgnoreSet().insert(from);
        MonitorIgnoreSet().insert(to);
    }
    struct stat info {};
    if (lstat(from.c_str(), &info) != 0) {
        LogRefusal(from, to, errno);
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        // Never over a file that appeared at `to` meanwhile (an editor wrote
        // one there): that one is the user's newer work.
        if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
            LogRefusal(from, to, errno);
            return false;
        }
        return true;
    }
    // A folder is moved entry by entry, each name under the same guard.
    // Both folders stay writable by their owner while entries go from one to
    // the other; `to` gets the permission bits of `from` at the end.
    const mode_t mode = info.st_mode & 07777;
    if (mkdir(to.c_str(), S_IRWXU) != 0) {
        LogRefusal(from, to, errno);
        return false;
    }
    chmod(from.c_str(), mode | S_IRWXU);
    std::vector<std::string> names;
    bool all = ListEntries(from, names);
    for (const std::string& name : names) {
        all = Move(from + "/" + name, to + "/" + name) && all;
    }
    chmod(to.c_str(), mode);
    if (!all) {
        // What could not move stays under the old name, and so does the
        // folder that holds it, as it was.
        chmod(from.c_str(), mode);
        return false;
    }
    if (rmdir(from.c_str()) != 0) {
        LogRefusal(from, to, errno);
        return false;
    }
    return true;
}

}  // namespace

bool MovePath(const std::string& from, const std::string& to) {
    return Move(from, to);
}

}  // namespace harbrook::monitor
