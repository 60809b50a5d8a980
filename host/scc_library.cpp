/*
 * Loads the source-control provider's shared library and exposes its exports to the rest of the
 * host through SccExports. Load opens the library and looks up every export by name, failing when
 * any is absent. It then calls the provider's version export and rejects versions below the
 * minimum. The returned SccLibrary owns the handle and closes it on destruction, which also
 * releases it on each failure after the object is built. FindLibrary only decides which path to
 * hand to Load.
 */
#include "scc_library.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace harbrook::host {

namespace {

namespace fs = std::filesystem;

// The file name searched for beside the executable and in ../lib when neither an explicit path nor
// the environment gives one.
constexpr char kLibraryName[] = "libharbrook.so";

// Stores the looked-up symbol into the matching SccExports slot, whose type fixes the function
// signature. An absent symbol leaves the slot null and records its name rather than stopping, so
// one error can list every missing export.
template <class Function>
void Bind(void* handle, const char* name, Function& slot, std::vector<std::string>& missing) {
    // POSIX guarantees that a data pointer from dlsym converts to a function pointer.
    slot = reinterpret_cast<Function>(dlsym(handle, name));
    if (slot == nullptr) missing.emplace_back(name);
}

// Reads the running executable's path through the Linux /proc link. Any failure gives an empty
// string, which makes FindLibrary give up on the folder-based guesses.
std::string OwnFolder() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.parent_path().string();
}

// The error_code overload keeps a failing check, for example an unreadable folder, from throwing;
// it simply counts as "not a file".
bool IsFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

}  // namespace

std::unique_ptr<SccLibrary> SccLibrary::Load(const std::string& path, std::string* error) {
    // RTLD_LOCAL: the provider's symbols never resolve anything of ours, as
    // with a plug-in loaded by any IDE.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    // RTLD_NOW makes an unresolved symbol inside the provider fail here at load rather than later
    // at its first call.
    if (handle == nullptr) {
        const char* why = dlerror();
        *error = "cannot load " + path + ": " + (why != nullptr ? why : "unknown reason");
        return nullptr;
    }
    // Built before the lookups so that each later return of nullptr destroys it and closes the
    // handle.
    std::unique_ptr<SccLibrary> library(new SccLibrary(handle, path));
    SccExports& e = library->exports_;
    std::vector<std::string> missing;
    Bind(handle, "SccGetVersion", e.GetVersion, missing);
    Bind(handle, "SccInitialize", e.Initialize, missing);
    Bind(handle, "SccUninitialize", e.Uninitialize, missing);
    Bind(handle, "SccGetExtendedCapabilities", e.GetExtendedCapabilities, missing);
    Bind(handle, "SccSetOption", e.SetOption, missing);
    Bind(handle, "SccGetUserOption", e.GetUserOption, missing);
    Bind(handle, "SccIsMultiCheckoutEnabled", e.IsMultiCheckoutEnabled, missing);
    Bind(handle, "SccWillCreateSccFile", e.WillCreateSccFile, missing);
    Bind(handle, "SccBeginBatch", e.BeginBatch, missing);
    Bind(handle, "SccEndBatch", e.EndBatch, missing);
    Bind(handle, "SccAddFromScc", e.AddFromScc, missing);
    Bind(handle, "SccAddFilesFromSCC", e.AddFilesFromSCC, missing);
    Bind(handle, "SccDirDiff", e.DirDiff, missing);
    Bind(handle, "SccOpenProject", e.OpenProject, missing);
    Bind(handle, "SccCloseProject", e.CloseProject, missing);
    Bind(handle, "SccGetProjPath", e.GetProjPath, missing);
    Bind(handle, "SccCreateSubProject", e.CreateSubProject, missing);
    Bind(handle, "SccGetParentProjectPath", e.GetParentProjectPath, missing);
    Bind(handle, "SccGet", e.Get, missing);
    Bind(handle, "SccCheckout", e.Checkout, missing);
    Bind(handle, "SccCheckin", e.Checkin, missing);
    Bind(handle, "SccUncheckout", e.Uncheckout, missing);
    Bind(handle, "SccAdd", e.Add, missing);
    Bind(handle, "SccRemove", e.Remove, missing);
    Bind(handle, "SccRename", e.Rename, missing);
    Bind(handle, "SccRemoveDir", e.RemoveDir, missing);
    Bind(handle, "SccBackgroundGet", e.BackgroundGet, missing);
    Bind(handle, "SccDiff", e.Diff, missing);
    Bind(handle, "SccHistory", e.History, missing);
    Bind(handle, "SccProperties", e.Properties, missing);
    Bind(handle, "SccRunScc", e.RunScc, missing);
    Bind(handle, "SccGetCommandOptions", e.GetCommandOptions, missing);
    Bind(handle, "SccQueryInfo", e.QueryInfo, missing);
    Bind(handle, "SccQueryInfoEx", e.QueryInfoEx, missing);
    Bind(handle, "SccDirQueryInfo", e.DirQueryInfo, missing);
    Bind(handle, "SccGetEvents", e.GetEvents, missing);
    Bind(handle, "SccQueryChanges", e.QueryChanges, missing);
    Bind(handle, "SccPopulateList", e.PopulateList, missing);
    Bind(handle, "SccPopulateDirList", e.PopulateDirList, missing);
    Bind(handle, "SccEnumChangedFiles", e.EnumChangedFiles, missing);
    Bind(handle, "TestSetTestMode", e.TestSetTestMode, missing);
    Bind(handle, "TestClearGlobSettings", e.TestClearGlobSettings, missing);
    Bind(handle, "TestSetOptions", e.TestSetOptions, missing);
    Bind(handle, "PSccProperties", e.PSccPropertiesSheet, missing);
    Bind(handle, "HbRunVerb", e.RunVerb, missing);
    // Any missing export rejects the library, even ones the host may never call. For example, a
    // provider lacking SccRename and HbRunVerb fails with "... lacks the exports SccRename,
    // HbRunVerb".
    if (!missing.empty()) {
        std::string names;
        for (const std::string& name : missing) names += (names.empty() ? "" : ", ") + name;
        *error = path + " lacks the exports " + names;
        return nullptr;
    }
    // The version is asked only after all exports are bound, since GetVersion itself is one of
    // them.
    library->version_ = e.GetVersion();
    if (library->version_ < kMinimumInterfaceVersion) {
        // The fixed text plus two eight-digit hex numbers fits well within 96 bytes; snprintf
        // truncates instead of overflowing if it ever did not.
        char text[96];
        std::snprintf(text, sizeof text, " answers interface version 0x%08x, older than 0x%08x",
                      static_cast<unsigned>(library->version_),
                      static_cast<unsigned>(kMinimumInterfaceVersion));
        *error = path + text;
        return nullptr;
    }
    return library;
}

SccLibrary::~SccLibrary() {
    // The exports become dangling after this, so nothing may keep a function pointer from
    // Exports() beyond the library's lifetime.
    dlclose(handle_);
}

std::string FindLibrary(const std::string& explicitPath) {
    // An explicit path is returned unchecked; Load reports if it cannot be opened. An empty or
    // unset environment variable is skipped.
    if (!explicitPath.empty()) return explicitPath;
    if (const char* fromEnvironment = std::getenv("HARBROOK_LIBRARY");
        fromEnvironment != nullptr && *fromEnvironment != 0) {
        return fromEnvironment;
    }
    const std::string own = OwnFolder();
    if (own.empty()) return {};
    for (const fs::path& candidate :
         {fs::path(own) / kLibraryName, fs::path(own) / ".." / "lib" / kLibraryName}) {
        // lexically_normal collapses the "..", so a program in build/bin yields
        // build/lib/libharbrook.so. The first candidate that is a regular file wins.
        if (IsFile(candidate)) return candidate.lexically_normal().string();
    }
    return {};
}

}  // namespace harbrook::host
