#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace harbrook::platform {

// The module (shared library or executable) that holds the platform code: the
// provider library when the IDE loads it, the test binary in the tests. The
// provider finds its own settings and helpers next to itself, so the path is
// absolute and canonical whatever the loader was given.
std::string OwnModulePath();
// The folder of OwnModulePath(), without a trailing slash.
std::string OwnModuleFolder();

// Where an address lives: the module's absolute canonical path and the address
// it is loaded at, so that an address can be reported as module + offset,
// which stays the same from run to run.
struct ModuleLocation {
    std::string path;
    uintptr_t base = 0;
};
// The module whose mapping holds the address; nullopt for addresses outside
// every loaded module (heap, stack, anonymous mappings, null).
std::optional<ModuleLocation> ModuleOfAddress(const void* address);

// Keeps the module whose mapping holds `address` in memory for the rest of the
// process, whoever closes it later: for code a thread may still return into
// after the module's last user let it go. The main program always stays.
// False when the address lies in no loaded module.
bool KeepModuleLoaded(const void* address);

// The file version compiled into this build, the four parts and the flags the
// release script sets.
struct VersionBlock {
    uint16_t major = 0;
    uint16_t minor = 0;
    uint16_t patch = 0;
    uint16_t build = 0;
    bool prerelease = false;
    bool specialBuild = false;
    bool privateBuild = false;
};
VersionBlock CompiledVersion();

}  // namespace harbrook::platform
