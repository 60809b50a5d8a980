#include "provider/checkout_marker.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "infra/debug_log.h"
#include "platform/files.h"
#include "platform/unique_fd.h"
#include "provider/folder_groups.h"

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

// The new file beside `file`, removed again unless it was renamed into place.
class TempFile {
  public:
    explicit TempFile(const std::string& file) {
        static std::atomic<unsigned> counter{0};
        for (int attempt = 0; attempt < 100 && !fd_.Valid(); ++attempt) {
            path_ =
                file + "." + std::to_string(::getpid()) + "." + std::to_string(++counter) + ".tmp";
            fd_.Reset(::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
            if (!fd_.Valid() && errno != EEXIST) {
                break;
            }
        }
        if (!fd_.Valid()) {
            path_.clear();
        }
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() {
        fd_.Close();
        if (!path_.empty()) {
            ::unlink(path_.c_str());
        }
    }

    bool Valid() const { return fd_.Valid(); }

    bool WriteAll(const std::string& text) {
        for (size_t done = 0; done < text.size();) {
            const ssize_t written = ::write(fd_.Get(), text.data() + done, text.size() - done);
            if (written < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return false;
            }
            done += static_cast<size_t>(written);
        }
        return true;
    }

    // Flushed, closed and renamed over `file`; afterwards nothing is removed.
    bool ReplaceFile(const std::string& file) {
        if (::fsync(fd_.Get()) != 0 || !fd_.Close() || ::rename(path_.c_str(), file.c_str()) != 0) {
            return false;
        }
        path_.clear();
        return true;
    }

  private:
    platform::UniqueFd fd_;
    std::string path_;
};

}  // namespace

MarkerNames ReadCheckoutMarker(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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
    TempFile temp(file);
    if (temp.Valid() && temp.WriteAll(content) && temp.ReplaceFile(file)) {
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
