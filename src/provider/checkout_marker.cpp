#include "provider/checkout_marker.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "infra/debug_log.h"
#include "platform/files.h"
#include "provider/folder_groups.h"
#include "tools/file_bytes.h"

namespace harbrook::provider {
namespace {

constexpr char kNameEnd[] = "\n\r";

void Log(const std::string& line) {
    infra::WriteDebugLog(line.c_str());
}

// Asked of the path itself: a symbolic link is not a regular file, whatever
// it points to.
bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// A name as one log line: its line ends spelled out.
std::string Printable(const std::string& name) {
    std::string text;
    for (const char c : name) {
        if (c == '\n') {
            text += "\\n";
        } else if (c == '\r') {
            text += "\\r";
        } else {
            text += c;
        }
    }
    return text;
}

}  // namespace

MarkerNames ReadCheckoutMarker(const std::string& file) {
    // A missing or unreadable file marks nothing.
    std::string content;
    tools::ReadFileBytes(file, content);
    MarkerNames names;
    size_t start = 0;
    while (start < content.size()) {
        const size_t end = std::min(content.find_first_of(kNameEnd, start), content.size());
        if (end > start) {
            names.insert(content.substr(start, end - start));
        }
        start = end + 1;
    }
    return names;
}

bool WriteCheckoutMarker(const std::string& file, const MarkerNames& names) {
    std::string content;
    for (const std::string& name : names) {
        content += name;
        content += kNameEnd;
    }
    // Written beside the file and renamed over it: a failed write keeps the
    // folder's old marks whole.
    if (tools::ReplaceFileBytes(file, content)) {
        return true;
    }
    Log(infra::FormatDebugText("Checkout marker not written >> %s : %s", file.c_str(),
                               std::strerror(errno)));
    return false;
}

bool IsMarkableName(const std::string& name) {
    return !name.empty() && name.find_first_of(kNameEnd) == std::string::npos;
}

void UpdateCheckoutMarkerFile(const std::optional<std::string>& file, const std::string& folder,
                              const std::vector<std::string>& names, bool checkout,
                              const std::vector<std::string>& lockedNames, bool recordLocked) {
    if (folder.empty() || names.empty()) {
        return;
    }
    MarkerNames marked;
    if (file) {
        marked = ReadCheckoutMarker(*file);
    }
    for (const std::string& name : names) {
        if (name.empty()) {
            // No file: its "path" would be the folder itself.
            continue;
        }
        if (!checkout) {
            marked.erase(name);
            continue;
        }
        if (IsMarkableName(name)) {
            marked.insert(name);
        } else {
            // Written out it would read back as other names, or none.
            Log(infra::FormatDebugText("Checkout marker: name left out >> %s/%s", folder.c_str(),
                                       Printable(name).c_str()));
        }
        // Only the mark is refused: the file itself is checked out.
        // A versioned symbolic link may point anywhere, outside the working
        // copy too: only a regular file itself is made writable.
        const std::string path = GroupFilePath(folder, name);
        if (IsRegularFile(path) && platform::IsReadOnly(path) == true) {
            platform::SetReadOnly(path, false);
        }
    }
    if (!file) {
        return;
    }
    if (!recordLocked) {
        for (const std::string& name : lockedNames) {
            marked.erase(name);
        }
    }
    WriteCheckoutMarker(*file, marked);
}

}  // namespace harbrook::provider
