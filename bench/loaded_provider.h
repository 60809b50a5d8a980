// The driver's side of a bench: a copy of libharbrook.so loaded with dlopen
// the way an IDE loads its provider, from a temporary folder of its own that
// also holds the component, the catalogues, the settings hives and the debug
// log, with one project open on a working copy.

#pragma once

#include <dlfcn.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "harbrook/scc.h"
#include "infra/settings_registry.h"
#include "platform/files.h"
#include "platform/registry_store.h"

namespace harbrook::bench {

class LoadedLibrary {
  public:
    explicit LoadedLibrary(const std::string& path)
        : handle_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
        if (handle_ == nullptr) throw std::runtime_error(dlerror());
    }
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;
    // Left loaded: a host unloads its provider only at its end, and the
    // library's threads and handlers are not meant to outlive its code.
    ~LoadedLibrary() = default;

    template <class Function>
    Function* Export(const char* name) const {
        auto* found = reinterpret_cast<Function*>(dlsym(handle_, name));
        if (found == nullptr) throw std::runtime_error(std::string("no export ") + name);
        return found;
    }

  private:
    void* handle_;
};

inline LONG DiscardOutput(LPCSTR /*text*/, DWORD /*kind*/) {
    return SCC_MSG_RTN_OK;
}

// Names as an IDE passes them: an array of C strings that stays valid while
// the texts do.
class NameList {
  public:
    explicit NameList(const std::vector<std::string>& texts) {
        for (const auto& text : texts) pointers_.push_back(text.c_str());
    }
    LONG Count() const { return static_cast<LONG>(pointers_.size()); }
    LPCSTR* Data() { return pointers_.data(); }

  private:
    std::vector<LPCSTR> pointers_;
};

// The library's folder, its settings ("/SVN/..." values written into the
// driver's own hive before the library is loaded) and one open project.
// Stdin is /dev/null, so the library chooses its null user interface, which
// cancels every dialog: what a bench calls must need none.
class LoadedProvider {
  public:
    LoadedProvider(const std::string& workingCopy, const std::string& url,
                   const std::map<std::string, std::string>& svnSettings,
                   const std::string& user = "") {
        folder_ = platform::TempFolder::Create("hb-bench-driver");
        if (!folder_) throw std::runtime_error("no temporary folder");
        const std::filesystem::path here = folder_->Path();
        std::filesystem::copy_file(HARBROOK_LIBRARY_PATH, here / "libharbrook.so");
        std::filesystem::copy_file(HARBROOK_COMPONENT_PATH, here / "libharbrook-svn.so");
        std::filesystem::copy(HARBROOK_CATALOGUES, here / "locale",
                              std::filesystem::copy_options::recursive);
        setenv("HARBROOK_USER_REG", (here / "user.reg").c_str(), 1);
        setenv("HARBROOK_MACHINE_REG", (here / "machine.reg").c_str(), 1);
        for (const auto& [name, value] : svnSettings) {
            if (!platform::RegSetText(platform::Hive::CurrentUser,
                                      std::string(infra::kSettingsRoot) + "\\SVN", name, value)) {
                throw std::runtime_error("cannot write the settings");
            }
        }
        library_.emplace((here / "libharbrook.so").string());

        char sccName[SCC_NAME_LEN + 1] = {};
        char auxLabel[SCC_AUXLABEL_LEN + 1] = {};
        LONG capabilities = 0;
        LONG commentLength = 0;
        if (Export<decltype(SccInitialize)>("SccInitialize")(
                &context_, nullptr, "Bench", sccName, &capabilities, auxLabel, &commentLength,
                &commentLength) != SCC_OK) {
            throw std::runtime_error("SccInitialize failed");
        }
        char userName[SCC_USER_LEN + 1] = {};
        user.copy(userName, sizeof userName - 1);
        char project[SCC_PRJPATH_LEN + 1] = "trunk";
        char aux[SCC_AUXPATH_LEN] = {};
        url.copy(aux, sizeof aux - 1);
        if (Export<decltype(SccOpenProject)>("SccOpenProject")(context_, nullptr, userName, project,
                                                               workingCopy.c_str(), aux, "",
                                                               DiscardOutput, 0) != SCC_OK) {
            throw std::runtime_error("SccOpenProject failed for " + workingCopy);
        }
    }
    LoadedProvider(const LoadedProvider&) = delete;
    LoadedProvider& operator=(const LoadedProvider&) = delete;
    ~LoadedProvider() {
        Export<decltype(SccCloseProject)>("SccCloseProject")(context_);
        Export<decltype(SccUninitialize)>("SccUninitialize")(context_);
    }

    template <class Function>
    Function* Export(const char* name) const {
        return library_->Export<Function>(name);
    }
    void* Context() const { return context_; }
    std::string DebugLogPath() const { return folder_->Path() + "/debuglog.txt"; }

    // The status bits of each file, from one SccQueryInfo call.
    std::vector<LONG> QueryInfo(NameList& names) const {
        std::vector<LONG> statuses(static_cast<size_t>(names.Count()), -1);
        if (Export<decltype(SccQueryInfo)>("SccQueryInfo")(context_, names.Count(), names.Data(),
                                                           statuses.data()) != SCC_OK) {
            throw std::runtime_error("SccQueryInfo failed");
        }
        return statuses;
    }

  private:
    std::optional<platform::TempFolder> folder_;
    std::optional<LoadedLibrary> library_;
    void* context_ = nullptr;
};

}  // namespace harbrook::bench
