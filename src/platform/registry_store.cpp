#include "platform/registry_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "platform/unique_fd.h"

namespace harbrook::platform {

namespace {

// What tells one version of a file from another without reading it.
struct FileId {
    // False means stat found no file; two default ids compare equal, so a file that stays missing
    // keeps matching its cache entry.
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{};
    timespec ctime{};

    // Nanoseconds are compared too, so on filesystems with fine timestamps any rewrite between two
    // stats shows up even when the size is the same.
    friend bool operator==(const FileId& a, const FileId& b) {
        return a.exists == b.exists && a.dev == b.dev && a.ino == b.ino && a.size == b.size &&
               a.mtime.tv_sec == b.mtime.tv_sec && a.mtime.tv_nsec == b.mtime.tv_nsec &&
               a.ctime.tv_sec == b.ctime.tv_sec && a.ctime.tv_nsec == b.ctime.tv_nsec;
    }
};

FileId IdOf(const struct stat& st) {
    return FileId{true, st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

// Real time, the clock file timestamps are taken from, so Settled can compare a read time with a
// file's ctime.
timespec Now() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now;
}

// File times advance in clock ticks, so a write in the same tick as our read
// can leave size and times unchanged. A copy read well after the file's last
// change cannot miss such a write; a younger one is read again.
constexpr long kSettleNs = 50'000'000;

// Example: ctime 10.000 s read at 10.030 s gives 10.050 > 10.030, so the copy is not settled and
// is read again; read at 10.060 s it is settled. A missing file is always settled.
bool Settled(const FileId& id, const timespec& readAt) {
    if (!id.exists) {
        return true;
    }
    const long long changed = id.ctime.tv_sec * 1'000'000'000LL + id.ctime.tv_nsec;
    const long long read = readAt.tv_sec * 1'000'000'000LL + readAt.tv_nsec;
    return changed + kSettleNs <= read;
}

// Reads to end of file in 64 KiB chunks, retrying EINTR; on an error `out` may hold a partial read
// and false is returned.
bool ReadAll(int fd, std::string& out) {
    out.clear();
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (n == 0) {
            return true;
        }
        out.append(buffer, static_cast<std::size_t>(n));
    }
}

// A short write drops the bytes already written and loops for the rest; EINTR retries, any other
// error returns false.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// "a/b" gives "a", "/a" gives "/", and a name without a slash gives ".".
std::string ParentOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Runs mkdir on each prefix ending before a '/' and on the whole parent; pos starts at 1 so "/"
// itself is skipped. For "/etc/harbrook/machine.reg" that is "/etc", then "/etc/harbrook". EEXIST
// is accepted for any kind of file, so the final stat is what checks that the parent is a
// directory.
bool MakeParents(const std::string& path, mode_t mode) {
    const std::string parent = ParentOf(path);
    for (std::size_t pos = 1; pos <= parent.size(); ++pos) {
        if (pos != parent.size() && parent[pos] != '/') {
            continue;
        }
        const std::string prefix = parent.substr(0, pos);
        if (::mkdir(prefix.c_str(), mode) != 0 && errno != EEXIST) {
            return false;
        }
    }
    struct stat st {};
    return ::stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Writes `data` to `path` and forces it to disk; the caller renames it into place.
bool WriteDurably(const std::string& path, std::string_view data, mode_t mode) {
    // O_TRUNC reuses a temporary left by an earlier writer instead of failing on it.
    UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode));
    if (!fd.Valid()) {
        return false;
    }
    // A leftover from an interrupted writer keeps its old mode otherwise.
    if (::fchmod(fd.Get(), mode) != 0 || !WriteAll(fd.Get(), data) || ::fsync(fd.Get()) != 0) {
        return false;
    }
    return fd.Close();
}

// Flushes the directory entry made by the rename in `path`'s parent, not the file itself.
void SyncFolder(const std::string& path) {
    UniqueFd dir(::open(ParentOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Valid()) {
        ::fsync(dir.Get());  // some filesystems refuse; the rename has happened either way
    }
}

// Prefers a non-empty $HOME, then the password entry of the real user id; sysconf may return -1,
// hence the 16384-byte fallback buffer. Empty when neither gives a folder.
std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return home;
    }
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::string buffer(size > 0 ? static_cast<std::size_t>(size) : 16384, '\0');
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr) {
        return found->pw_dir;
    }
    return {};
}

// Any hive other than CurrentUser maps to the machine root; the name is matched against the
// children of RegDocument::top.
const char* RootName(Hive hive) {
    return hive == Hive::CurrentUser ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE";
}

// One parsed copy per hive file, shared by every thread of the process.
struct CachedFile {
    // readAt is taken before the file is opened, so Settled measures from a moment no later than
    // the actual read.
    FileId id;
    timespec readAt{};
    std::shared_ptr<const RegDocument> document;
};

// Keyed by file path rather than by hive, so two hives overridden to the same path share one
// entry.
struct Cache {
    std::mutex mutex;
    std::map<std::string, CachedFile> files;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// One shared empty document stands for a missing or unreadable file.
std::shared_ptr<const RegDocument> EmptyDocument() {
    static const auto empty = std::make_shared<const RegDocument>();
    return empty;
}

// Caller holds the cache mutex.
std::shared_ptr<const RegDocument> CurrentDocument(Cache& cache, const std::string& path) {
    // Only ENOENT and ENOTDIR are cached as a missing file; other stat errors return the empty
    // document and leave the cache as it was.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            cache.files[path] = CachedFile{FileId{}, Now(), EmptyDocument()};
        }
        return EmptyDocument();
    }
    const auto cached = cache.files.find(path);
    // A hit needs both an unchanged id and a copy read long enough after the last change.
    if (cached != cache.files.end() && cached->second.id == IdOf(st) &&
        Settled(cached->second.id, cached->second.readAt)) {
        return cached->second.document;
    }
    const timespec readAt = Now();
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    std::string bytes;
    // fstat on the opened descriptor replaces the earlier stat, so the stored id describes the
    // bytes actually read even if a rename swapped the file in between.
    if (!fd.Valid() || ::fstat(fd.Get(), &st) != 0 || !ReadAll(fd.Get(), bytes)) {
        return EmptyDocument();
    }
    // The parse's recognised flag and skipped-line count are dropped; text that is not a registry
    // file reads as an empty document.
    auto document = std::make_shared<const RegDocument>(std::move(ParseRegFile(bytes).document));
    cache.files[path] = CachedFile{IdOf(st), readAt, document};
    return document;
}

// Returns null for an invalid path or a missing key. When the hive root has no section, "" still
// resolves to a shared empty node so the root always exists, while any deeper path does not.
const RegKeyNode* FindKey(const RegDocument& document, Hive hive, std::string_view path) {
    std::vector<std::string_view> parts;
    if (!SplitRegPath(path, parts)) {
        return nullptr;
    }
    const RegKeyNode* node = document.top.FindSubkey(RootName(hive));
    if (node == nullptr) {
        static const RegKeyNode emptyRoot;
        return parts.empty() ? &emptyRoot : nullptr;
    }
    for (const std::string_view part : parts) {
        node = node->FindSubkey(part);
        if (node == nullptr) {
            return nullptr;
        }
    }
    return node;
}

// Runs `read` on the key at `path`, or returns empty when it is missing.
template <typename Result>
std::optional<Result> ReadKey(Hive hive, std::string_view path,
                              const std::function<std::optional<Result>(const RegKeyNode&)>& read) {
    // The mutex is held through the callback, so `read` sees the document without a concurrent
    // Modify replacing the cache entry.
    Cache& cache = TheCache();
    std::lock_guard guard(cache.mutex);
    const std::string file = RegHiveFile(hive);
    if (file.empty()) {
        return std::nullopt;
    }
    const std::shared_ptr<const RegDocument> document = CurrentDocument(cache, file);
    const RegKeyNode* key = FindKey(*document, hive, path);
    if (key == nullptr) {
        return std::nullopt;
    }
    return read(*key);
}

// ok false fails the call; ok true with changed false succeeds without rewriting the file.
struct Change {
    bool ok = false;
    bool changed = false;
};

using Mutation = std::function<Change(RegKeyNode& hiveRoot)>;

// Applies `mutate` to the file's current state under the cross-process lock
// and replaces the file atomically when something changed.
bool Modify(Hive hive, const Mutation& mutate) {
    // The process mutex is taken before the flock and held throughout, so threads of this process
    // queue on the mutex and other processes on the lock file.
    Cache& cache = TheCache();
    std::lock_guard guard(cache.mutex);
    const std::string file = RegHiveFile(hive);
    const bool user = hive == Hive::CurrentUser;
    // Parents get 0700 for the user hive and 0755 for the machine hive.
    if (file.empty() || !MakeParents(file, user ? 0700 : 0755)) {
        return false;
    }
    const std::string lockFile = file + ".lock";
    UniqueFd lock(::open(lockFile.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644));
    if (!lock.Valid()) {
        return false;
    }
    // flock on a read-only descriptor is enough for an exclusive lock; only EINTR is retried.
    while (::flock(lock.Get(), LOCK_EX) != 0) {
        if (errno != EINTR) {
            return false;
        }
    }

    // Another process may have written since our last read: start from the file.
    const timespec readAt = Now();
    std::string bytes;
    FileId id;
    // A new file gets 0600 or 0644; an existing file keeps its permission bits, set-id and sticky
    // bits included.
    mode_t mode = user ? 0600 : 0644;
    {
        UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
        if (fd.Valid()) {
            struct stat st {};
            if (::fstat(fd.Get(), &st) != 0 || !ReadAll(fd.Get(), bytes)) {
                return false;
            }
            id = IdOf(st);
            mode = st.st_mode & 07777;
        } else if (errno != ENOENT) {
            return false;  // never replace a file we could not read
        }
    }
    RegParseResult parsed = ParseRegFile(bytes);
    RegDocument& document = parsed.document;
    // A hive root absent from the file is appended as a new top-level section, so the mutation
    // always gets a node.
    RegKeyNode* root = document.top.FindSubkey(RootName(hive));
    if (root == nullptr) {
        root = &document.top.subkeys.emplace_back();
        root->name = RootName(hive);
    }
    const Change change = mutate(*root);
    if (!change.ok || !change.changed) {
        // Even without a write, the fresh parse is cached under the read's id and time so a
        // following read need not open the file again.
        cache.files[file] =
            CachedFile{id, readAt, std::make_shared<const RegDocument>(std::move(document))};
        return change.ok;
    }

    // What we could not understand is lost by the rewrite, so keep the old
    // file beside the new one.
    if (id.exists && parsed.Lossy() && !WriteDurably(file + ".bad", bytes, mode)) {
        return false;
    }
    // The temporary sits beside the file, in the same directory, so rename replaces the file in
    // one step and readers see either the old or the new content.
    const std::string temporary = file + ".tmp";
    if (!WriteDurably(temporary, WriteRegFile(document), mode)) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(file);
    struct stat st {};
    auto written = std::make_shared<const RegDocument>(std::move(document));
    // The new id comes from a fresh stat and readAt from after the rename; if stat fails the entry
    // is erased so the next read opens the file.
    if (::stat(file.c_str(), &st) == 0) {
        cache.files[file] = CachedFile{IdOf(st), Now(), std::move(written)};
    } else {
        cache.files.erase(file);
    }
    return true;
}

// Out of memory is the only exception our own code can meet; callers were
// written against calls that report it as a failure. The file is only ever
// replaced by the final rename, so it is intact after an exception.
template <typename Body>
auto Guarded(Body&& body) -> decltype(body()) {
    // decltype(body()){} is false, an empty string or nullopt depending on the caller; only
    // std::exception and its subclasses are caught.
    try {
        return body();
    } catch (const std::exception&) {
        return decltype(body()){};
    }
}

// Walks to the key, creating what is missing; `created` tells whether any was.
RegKeyNode& EnsureKey(RegKeyNode& root, const std::vector<std::string_view>& parts, bool& created) {
    // `created` is only ever set to true, so the caller must start it at false; with no parts the
    // root itself is returned.
    RegKeyNode* node = &root;
    for (const std::string_view part : parts) {
        RegKeyNode* child = node->FindSubkey(part);
        if (child == nullptr) {
            child = &node->subkeys.emplace_back();
            child->name = std::string(part);
            created = true;
        }
        node = child;
    }
    return *node;
}

// Like EnsureKey but creates nothing: null as soon as one part is missing.
RegKeyNode* WalkTo(RegKeyNode& root, const std::vector<std::string_view>& parts) {
    RegKeyNode* node = &root;
    for (const std::string_view part : parts) {
        node = node->FindSubkey(part);
        if (node == nullptr) {
            return nullptr;
        }
    }
    return node;
}

bool RemoveKey(Hive hive, std::string_view path, bool withSubkeys) {
    std::vector<std::string_view> parts;
    // "" is rejected because the hive root cannot be deleted; `parts` views point into `path`,
    // which outlives the Modify call.
    if (!SplitRegPath(path, parts) || parts.empty()) {
        return false;
    }
    const std::string_view leaf = parts.back();
    parts.pop_back();
    return Modify(hive, [&](RegKeyNode& root) -> Change {
        RegKeyNode* parent = WalkTo(root, parts);
        if (parent == nullptr) {
            return {};
        }
        auto& kids = parent->subkeys;
        for (auto it = kids.begin(); it != kids.end(); ++it) {
            if (RegNamesEqual(it->name, leaf)) {
                // Only subkeys block a non-tree delete; values are removed with the key.
                if (!withSubkeys && !it->subkeys.empty()) {
                    return {};
                }
                kids.erase(it);
                return {true, true};
            }
        }
        return {};
    });
}

bool SetValue(Hive hive, std::string_view path, std::string_view name, RegValue value) {
    std::vector<std::string_view> parts;
    // The name is checked here; text content is checked by RegSetText before it gets this far.
    if (!SplitRegPath(path, parts) || !RegTextStorable(name)) {
        return false;
    }
    return Modify(hive, [&](RegKeyNode& root) -> Change {
        bool created = false;
        RegKeyNode& key = EnsureKey(root, parts, created);
        if (RegValueEntry* entry = key.FindValue(name)) {
            if (entry->value == value) {
                // Setting a value to what it already holds writes nothing unless a missing key was
                // created on the way, e.g. setting 5 over 5 in an existing key leaves the file
                // untouched.
                return {true, created};
            }
            entry->value = std::move(value);  // keeps its place and the case it was created with
            return {true, true};
        }
        key.values.push_back({std::string(name), std::move(value), {}});
        return {true, true};
    });
}

}  // namespace

std::string RegHiveFile(Hive hive) {
    return Guarded([&]() -> std::string {
        // A set override wins even when it is a relative path.
        const char* override =
            std::getenv(hive == Hive::CurrentUser ? "HARBROOK_USER_REG" : "HARBROOK_MACHINE_REG");
        if (override != nullptr && *override != '\0') {
            return override;
        }
        if (hive == Hive::LocalMachine) {
            return "/etc/harbrook/machine.reg";
        }
        const char* config = std::getenv("XDG_CONFIG_HOME");
        // XDG_CONFIG_HOME counts only when absolute; otherwise $HOME/.config is used.
        if (config != nullptr && config[0] == '/') {
            return std::string(config) + "/harbrook/user.reg";
        }
        const std::string home = HomeFolder();
        if (home.empty()) {
            return {};
        }
        return home + "/.config/harbrook/user.reg";
    });
}

bool RegKeyExists(Hive hive, std::string_view path) {
    return Guarded([&] {
        // The callback's value is irrelevant: ReadKey returns nullopt only when the file path is
        // empty or the key is missing.
        return ReadKey<bool>(hive, path, [](const RegKeyNode&) { return true; }).has_value();
    });
}

bool RegCreateKey(Hive hive, std::string_view path) {
    return Guarded([&] {
        std::vector<std::string_view> parts;
        if (!SplitRegPath(path, parts)) {
            return false;
        }
        return Modify(hive, [&](RegKeyNode& root) -> Change {
            bool created = false;
            EnsureKey(root, parts, created);
            // An existing key succeeds without a rewrite because nothing was created.
            return {true, created};
        });
    });
}

bool RegDeleteKey(Hive hive, std::string_view path) {
    return Guarded([&] { return RemoveKey(hive, path, false); });
}

bool RegDeleteTree(Hive hive, std::string_view path) {
    return Guarded([&] { return RemoveKey(hive, path, true); });
}

std::optional<RegValue> RegGetValue(Hive hive, std::string_view path, std::string_view name) {
    return Guarded([&] {
        return ReadKey<RegValue>(hive, path, [&](const RegKeyNode& key) -> std::optional<RegValue> {
            if (const RegValueEntry* entry = key.FindValue(name)) {
                return entry->value;
            }
            return std::nullopt;
        });
    });
}

std::optional<std::string> RegGetText(Hive hive, std::string_view path, std::string_view name) {
    // No Guarded here; RegGetValue already has one. A raw value or a number yields nullopt.
    std::optional<RegValue> value = RegGetValue(hive, path, name);
    if (value && std::holds_alternative<std::string>(*value)) {
        return std::get<std::string>(std::move(*value));
    }
    return std::nullopt;
}

std::optional<uint32_t> RegGetNumber(Hive hive, std::string_view path, std::string_view name) {
    const std::optional<RegValue> value = RegGetValue(hive, path, name);
    if (value && std::holds_alternative<uint32_t>(*value)) {
        return std::get<uint32_t>(*value);
    }
    return std::nullopt;
}

bool RegSetText(Hive hive, std::string_view path, std::string_view name, std::string_view text) {
    return Guarded(
        [&] { return RegTextStorable(text) && SetValue(hive, path, name, std::string(text)); });
}

bool RegSetNumber(Hive hive, std::string_view path, std::string_view name, uint32_t number) {
    return Guarded([&] { return SetValue(hive, path, name, number); });
}

bool RegDeleteValue(Hive hive, std::string_view path, std::string_view name) {
    return Guarded([&] {
        std::vector<std::string_view> parts;
        if (!SplitRegPath(path, parts)) {
            return false;
        }
        return Modify(hive, [&](RegKeyNode& root) -> Change {
            RegKeyNode* key = WalkTo(root, parts);
            if (key == nullptr) {
                return {};
            }
            auto& values = key->values;
            for (auto it = values.begin(); it != values.end(); ++it) {
                // The first value whose name matches ignoring case is removed; an empty name
                // matches the default value.
                if (RegNamesEqual(it->name, name)) {
                    values.erase(it);
                    return {true, true};
                }
            }
            return {};
        });
    });
}

std::optional<std::vector<std::string>> RegEnumSubkeys(Hive hive, std::string_view path) {
    using Names = std::vector<std::string>;
    return Guarded([&] {
        // Names come back in the case they were stored with; a key without subkeys gives an empty
        // vector, a missing key nullopt.
        return ReadKey<Names>(hive, path, [](const RegKeyNode& key) -> std::optional<Names> {
            Names names;
            names.reserve(key.subkeys.size());
            for (const RegKeyNode& child : key.subkeys) {
                names.push_back(child.name);
            }
            return names;
        });
    });
}

std::optional<std::vector<std::pair<std::string, RegValue>>> RegEnumValues(Hive hive,
                                                                           std::string_view path) {
    using Values = std::vector<std::pair<std::string, RegValue>>;
    return Guarded([&] {
        return ReadKey<Values>(hive, path, [](const RegKeyNode& key) -> std::optional<Values> {
            Values values;
            values.reserve(key.values.size());
            for (const RegValueEntry& entry : key.values) {
                values.emplace_back(entry.name, entry.value);
            }
            return values;
        });
    });
}

std::optional<RegKey> RegKey::Open(Hive hive, std::string_view path) {
    return Guarded([&]() -> std::optional<RegKey> {
        // Existence is checked only here; each later method resolves the path again.
        if (!RegKeyExists(hive, path)) {
            return std::nullopt;
        }
        return RegKey(hive, std::string(path));
    });
}

std::optional<RegKey> RegKey::Create(Hive hive, std::string_view path) {
    return Guarded([&]() -> std::optional<RegKey> {
        if (!RegCreateKey(hive, path)) {
            return std::nullopt;
        }
        return RegKey(hive, std::string(path));
    });
}

std::optional<RegValue> RegKey::GetValue(std::string_view name) const {
    return RegGetValue(hive_, path_, name);
}

std::optional<std::string> RegKey::GetText(std::string_view name) const {
    return RegGetText(hive_, path_, name);
}

std::optional<uint32_t> RegKey::GetNumber(std::string_view name) const {
    return RegGetNumber(hive_, path_, name);
}

bool RegKey::SetText(std::string_view name, std::string_view text) const {
    return RegSetText(hive_, path_, name, text);
}

bool RegKey::SetNumber(std::string_view name, uint32_t number) const {
    return RegSetNumber(hive_, path_, name, number);
}

bool RegKey::DeleteValue(std::string_view name) const {
    return RegDeleteValue(hive_, path_, name);
}

std::optional<std::vector<std::string>> RegKey::EnumSubkeys() const {
    return RegEnumSubkeys(hive_, path_);
}

std::optional<std::vector<std::pair<std::string, RegValue>>> RegKey::EnumValues() const {
    return RegEnumValues(hive_, path_);
}

}  // namespace harbrook::platform
