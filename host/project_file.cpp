#include "project_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "harbrook/scc.h"
#include "provider_session.h"

namespace harbrook::host {

namespace {

constexpr char kLocal[] = "local";
constexpr char kProject[] = "project";
constexpr char kAux[] = "aux";
constexpr char kUser[] = "user";
constexpr char kSeparator[] = " = ";

// What each buffer the provider is given holds, without its zero; a longer
// value would reach it cut.
struct Field {
    const char* key;
    std::string ProjectBinding::*value;
    size_t longest;
    const char* what;
};
const Field kFields[] = {
    {kLocal, &ProjectBinding::localPath, kLocalPathBuffer - 1, "the local path"},
    {kProject, &ProjectBinding::projectName, SCC_PRJPATH_LEN, "the project name"},
    {kAux, &ProjectBinding::auxPath, SCC_AUXPATH_LEN - 1, "the auxiliary path"},
    {kUser, &ProjectBinding::user, SCC_USER_LEN, "the user name"},
};

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t") == std::string::npos;
}

bool HasLineBreak(const std::string& value) {
    return value.find_first_of("\r\n") != std::string::npos;
}

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }
    // Closes now, for the error close reports (a delayed write may fail there).
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return close(fd) == 0;
    }

  private:
    int fd_;
};

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// What open(..., 0666) would give a new file. The umask is read, not set
// and put back: umask() would change it for the provider's threads too.
mode_t NewFileMode() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0) {
            return 0666 & ~static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
        }
    }
    return 0600;  // mkstemp's own
}

std::string Folder(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

}  // namespace

std::optional<ProjectBinding> ReadProjectFile(const std::string& path, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        *error = "cannot read the project file " + path + " (bind a project first)";
        return std::nullopt;
    }
    ProjectBinding binding;
    bool seen[std::size(kFields)] = {};
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const auto refuse = [&](const std::string& why) {
            *error = "the project file " + path + ", line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        // Only what the writer adds is layout: the line ending (a "\r" too,
        // after an edit elsewhere) and the blanks around "="; a value keeps
        // every other character, trailing blanks included.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (IsBlank(line) || line[line.find_first_not_of(" \t")] == '#') continue;
        size_t separator = line.find(kSeparator);
        // "key =" with nothing after it: an editor took the blank after "="
        // from an empty value.
        if (separator == std::string::npos && line.size() >= 2 &&
            line.compare(line.size() - 2, 2, " =") == 0) {
            separator = line.size() - 2;
        }
        if (separator == std::string::npos) return refuse("no \"key = value\" in it");
        std::string key = line.substr(0, separator);
        key.erase(0, key.find_first_not_of(" \t"));
        key.erase(key.find_last_not_of(" \t") + 1);
        const std::string value = line.substr(std::min(separator + 3, line.size()));
        for (size_t i = 0; i < std::size(kFields); ++i) {
            const Field& field = kFields[i];
            if (key != field.key) continue;
            if (seen[i]) return refuse(std::string(field.what) + " is given twice");
            if (value.size() > field.longest) {
                return refuse(std::string(field.what) + " is longer than " +
                              std::to_string(field.longest) + " characters");
            }
            seen[i] = true;
            binding.*field.value = value;
        }
    }
    if (binding.localPath.empty() || binding.projectName.empty()) {
        *error = "the project file " + path + " lacks the local path or the project name";
        return std::nullopt;
    }
    return binding;
}

bool WriteProjectFile(const std::string& path, const ProjectBinding& binding, std::string* error) {
    for (const std::string* value :
         {&binding.localPath, &binding.projectName, &binding.auxPath, &binding.user}) {
        if (HasLineBreak(*value)) {
            *error = "a binding string holds a line break; the project file is not written";
            return false;
        }
    }
    std::string text =
        "# Project binding written by scchost; the provider reads these back on open.\n";
    for (const Field& field : kFields) {
        text += std::string(field.key) + kSeparator + binding.*field.value + '\n';
    }
    // A fresh name of mkstemp's beside the target, so the rename stays in
    // one file system and nothing planted under a name known in advance is
    // written through; synced before the rename and the folder after it, so
    // a crash leaves either the old binding or the new one.
    std::string temporary = path + ".XXXXXX";
    FileDescriptor out(mkstemp(temporary.data()));
    if (out.Get() < 0) {
        *error = "cannot write the project file " + path + ": " + std::strerror(errno);
        return false;
    }
    const bool written = fchmod(out.Get(), NewFileMode()) == 0 && WriteAll(out.Get(), text) &&
                         fsync(out.Get()) == 0 && out.Close();
    const int writeErrno = errno;
    if (!written) {
        std::remove(temporary.c_str());
        *error = "cannot write " + temporary + ": " + std::strerror(writeErrno);
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int renameErrno = errno;
        std::remove(temporary.c_str());
        *error = "cannot write the project file " + path + ": " + std::strerror(renameErrno);
        return false;
    }
    // A folder this user may write but not read cannot be opened to sync;
    // the rename is all there is then.
    const FileDescriptor folder(open(Folder(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() >= 0 && fsync(folder.Get()) != 0) {
        *error = "the project file " + path +
                 " is written but its folder could not be synced: " + std::strerror(errno);
        return false;
    }
    return true;
}

std::string ProjectFilePath(const std::string& explicitPath) {
    if (!explicitPath.empty()) return explicitPath;
    if (const char* fromEnvironment = std::getenv("HARBROOK_PROJECT");
        fromEnvironment != nullptr && *fromEnvironment != 0) {
        return fromEnvironment;
    }
    return "scchost.project";
}

}  // namespace harbrook::host
