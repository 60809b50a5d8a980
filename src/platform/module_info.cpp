#include "platform/module_info.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/version_block.h"

namespace harbrook::platform {
namespace {

struct FreeDeleter {
    void operator()(char* p) const { std::free(p); }
};

// The loader keeps the name it was given (relative when the library was opened
// by a relative path); the main program has no name of its own in its link map
// and dladdr reports argv[0] for it, which the kernel's link resolves.
std::string CanonicalModulePath(const char* loaderName, const link_map* map) {
    const bool mainProgram = map != nullptr && (map->l_name == nullptr || map->l_name[0] == '\0');
    if (mainProgram || loaderName == nullptr || loaderName[0] == '\0') {
        std::error_code ec;
        auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (!ec) {
            return exe.string();
        }
        if (loaderName == nullptr || loaderName[0] == '\0') {
            return {};
        }
    }
    std::unique_ptr<char, FreeDeleter> resolved(realpath(loaderName, nullptr));
    if (resolved) {
        return resolved.get();
    }
    // Gone from disk since it was loaded (replaced by an update): still name it.
    std::error_code ec;
    auto absolute = std::filesystem::absolute(loaderName, ec);
    return ec ? std::string(loaderName) : absolute.lexically_normal().string();
}

std::optional<ModuleLocation> Locate(const void* address) {
    Dl_info info{};
    link_map* map = nullptr;
    if (dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0) {
        return std::nullopt;
    }
    return ModuleLocation{CanonicalModulePath(info.dli_fname, map),
                          reinterpret_cast<uintptr_t>(info.dli_fbase)};
}

// Any code of this file will do: what matters is which module it was linked into.
void Anchor() {}

}  // namespace

std::string OwnModulePath() {
    auto location = Locate(reinterpret_cast<const void*>(&Anchor));
    return location ? location->path : std::string();
}

std::string OwnModuleFolder() {
    return std::filesystem::path(OwnModulePath()).parent_path().string();
}

std::optional<ModuleLocation> ModuleOfAddress(const void* address) {
    return Locate(address);
}

bool KeepModuleLoaded(const void* address) {
    Dl_info info{};
    link_map* map = nullptr;
    if (dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0 ||
        map == nullptr) {
        return false;
    }
    if (map->l_name == nullptr || map->l_name[0] == '\0') {
        return true;  // the main program
    }
    // Opening it again by the name the loader knows marks it never to be
    // unloaded; the flag outlives this handle.
    void* handle = dlopen(map->l_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    if (handle == nullptr) {
        return false;
    }
    dlclose(handle);
    return true;
}

VersionBlock CompiledVersion() {
    return VersionBlock{
        HARBROOK_VERSION_MAJOR,      HARBROOK_VERSION_MINOR,   HARBROOK_VERSION_PATCH,
        HARBROOK_VERSION_BUILD,      HARBROOK_PRERELEASE != 0, HARBROOK_SPECIAL_BUILD != 0,
        HARBROOK_PRIVATE_BUILD != 0,
    };
}

}  // namespace harbrook::platform
