/*
 * Loads component libraries with dlopen and creates objects through their one exported entry
 * point. The resolved entry point is cached by library path in a process-wide map under a mutex,
 * so each path is opened once and its handle never closed. Creation then calls the cached function
 * and turns any failure into a readable reason. The library path comes from an environment
 * variable naming a file or a folder, or else from this module's own folder.
 */
#include "platform/com_factory.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/module_info.h"

namespace harbrook::platform {

namespace {

struct LoadedLibraries {
    std::mutex mutex;
    std::map<std::string, ComponentCreateFn> entries;  // by path; handles never closed
};

LoadedLibraries& Libraries() {
    static LoadedLibraries libraries;
    return libraries;
}

bool IsFolder(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

HResult LoadEntry(const std::string& libraryPath, ComponentCreateFn* entry, std::string* failure) {
    auto& libraries = Libraries();
    std::lock_guard guard(libraries.mutex);
    if (auto found = libraries.entries.find(libraryPath); found != libraries.entries.end()) {
        *entry = found->second;
        return S_OK;
    }
    // RTLD_NOW resolves every symbol at load, so a library with missing dependencies fails here
    // rather than at first use.
    void* handle = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = dlerror();
        if (failure) *failure = reason ? reason : "cannot load " + libraryPath;
        return CO_E_DLLNOTFOUND;
    }
    auto create = reinterpret_cast<ComponentCreateFn>(dlsym(handle, kComponentEntryPoint));
    if (create == nullptr) {
        if (failure) *failure = libraryPath + " has no " + kComponentEntryPoint;
        // Only a library without the entry point is closed, and nothing is cached for it, so a
        // later call tries to load it again.
        dlclose(handle);
        return CO_E_ERRORINDLL;
    }
    libraries.entries.emplace(libraryPath, create);
    *entry = create;
    return S_OK;
}

}  // namespace

std::string ComponentLibraryPath() {
    // An unset or empty variable falls back to the module folder.
    if (const char* named = std::getenv(kComponentPathVariable); named != nullptr && *named) {
        std::string path = named;
        if (IsFolder(path)) path += std::string("/") + kComponentLibraryName;
        return path;
    }
    return OwnModuleFolder() + "/" + kComponentLibraryName;
}

HResult CreateComponentObject(const std::string& libraryPath, const Guid& clsid, const Guid& iid,
                              void** object, std::string* failure) {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    ComponentCreateFn create = nullptr;
    if (const HResult loaded = LoadEntry(libraryPath, &create, failure); Failed(loaded)) {
        return loaded;
    }
    const HResult created = create(&clsid, &iid, object);
    if (Failed(created)) {
        *object = nullptr;
        if (failure) *failure = "class " + clsid.ToString() + ": " + ResultCodeText(created);
    }
    return created;
}

}  // namespace harbrook::platform
